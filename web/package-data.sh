#!/usr/bin/env bash
# Packs the game's data into two preloaded packages with their loaders: OUT/veldrane.data
# (veldrane-data.js), which the page runs before the game, holds what the first picture needs: the
# images, the font and the chapters; OUT/veldrane-late.data (veldrane-late-data.js), fetched after
# the first picture, holds the music (the title's too: the game starts a piece once it has arrived)
# and the sound effects, so that they do not hold it up.
# Usage: package-data.sh OUT GFX_DIR MUSIC_DIR LEVEL_DIR [SOUND_DIR]
set -euo pipefail
out=$1
gfx=$(readlink -f "$2") music=$(readlink -f "$3") level=$(readlink -f "$4")
sound=$(readlink -f "${5:-$(dirname "$music")/sound}")
mkdir -p "$out"
packager=$(dirname "$(readlink -f "$(command -v emcc)")")/tools/file_packager.py
[ -f "$packager" ] || packager=/usr/share/emscripten/tools/file_packager.py
late=("$sound@/sound" "$music@/music")
cd "$out"
# Only what the game reads: the chapters' reference plans stay out of the download, and so does the
# zipped font, which only the tools read (the game reads the glyph file made from it).
"${EMSDK_PYTHON:-python3}" "$packager" veldrane.data --js-output=veldrane-data.js \
  --preload "$gfx@/gfx" "$level@/level" --exclude '*.plan' --exclude '*.zip' > /dev/null 2>&1
"${EMSDK_PYTHON:-python3}" "$packager" veldrane-late.data --js-output=veldrane-late-data.js \
  --preload "${late[@]}" > /dev/null 2>&1
