#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need; does nothing when all are present.
# Usage: deps.sh [play|web]   (play: only what building and playing the game needs; web: the browser
# build's toolchain and the browser its test drives; nothing: everything building and testing need)
set -euo pipefail
play=(
  build-essential cmake pkg-config gettext
  liblua5.1-0-dev libsdl2-dev libgl-dev libgl1-mesa-dri libpng-dev libgif-dev
  zlib1g-dev libminizip-dev libogg-dev libvorbis-dev librtaudio-dev libasound2-dev
)
if [ "${1:-}" = play ]; then
  packages=("${play[@]}")
elif [ "${1:-}" = web ]; then
  packages=(
    cmake ninja-build pkg-config gettext python3 dpkg-dev xz-utils emscripten nodejs chromium python3-websocket gzip
  )
else
  packages=(
    "${play[@]}"
    libgtest-dev libgmock-dev libbenchmark-dev
    python3 python3-numpy xvfb xauth xdotool x11-utils vorbis-tools imagemagick
    libegl-dev libegl-mesa0
    pulseaudio pulseaudio-utils openbox
    clang-15 libfuzzer-15-dev llvm-15
  )
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
