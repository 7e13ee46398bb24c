#!/usr/bin/env bash
# Regenerates every resource file the game loads, from the sources beside this script:
#   gfx/*.png        draw_images.py   (drawn in code, labels set in Noto Serif CJK;
#                                      gfx/en/*.png, the English lettering: buttons on the pixel grid, titles in EB Garamond)
#   gfx/song10.glyphs veldrane-lab glyphs (the font above as the compact glyph file; build first)
#   gfx/song10.zip   make_font.py     (WenQuanYi Bitmap Song 10 pt, PCF -> BDF)
#   music/*.ogg      compose_music.py (scores as note lists, FluidSynth, oggenc)
#   sound/*.ogg      make_sounds.py   (the effects: gestures on the same sound font, two synthesised)
#   dist/icons/      draw_icon.py     (the desktop icon, drawn in code at the hicolor sizes)
#   web/words/       draw_page_words.py (the browser page's words, set in the font above)
# then checks the results.  Every step uses fixed seeds and dates, so running it
# again gives the same files.  Needs root (or sudo) only when a package is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
here="$root/tools/assets"

packages=(python3 python3-pil fonts-noto-cjk fonts-ebgaramond xfonts-wqy pcf2bdf fluidsynth fluid-soundfont-gm vorbis-tools python3-numpy)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Debian's interpreter: python3-pil is installed for it, whatever python3 is first on PATH.
py=/usr/bin/python3

# The lab of the build in build/, or of another build of the same sources (a second work tree's).
lab="${VELDRANE_LAB:-$root/build/veldrane-lab}"

"$py" "$here/draw_images.py" "$root/gfx"
"$py" "$here/make_font.py" /usr/share/fonts/X11/misc/wenquanyi_10pt.pcf "$root/gfx/song10.zip"
# The glyphs the game reads at start-up, by the game's own font reader; it finds the font from the
# repository's root.
(cd "$root" && "$lab" glyphs gfx/song10.glyphs)
"$py" "$here/compose_music.py" "$root/music"
"$py" "$here/make_sounds.py" "$root/sound"
"$py" "$here/draw_icon.py" "$root/dist/icons"
"$py" "$here/draw_page_words.py" "$root/gfx/song10.zip" "$root/web/words"
"$py" "$here/check_assets.py" "$root" "$lab"
