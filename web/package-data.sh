#!/usr/bin/env bash
# Packs the game's data folders into OUT/veldrane.data with its loader OUT/veldrane-data.js, which
# the page runs before the game so the files are in place when it starts.
# Usage: package-data.sh OUT GFX_DIR MUSIC_DIR LEVEL_DIR
set -euo pipefail
out=$1
gfx=$(readlink -f "$2") music=$(readlink -f "$3") level=$(readlink -f "$4")
mkdir -p "$out"
packager=$(dirname "$(readlink -f "$(command -v emcc)")")/tools/file_packager.py
[ -f "$packager" ] || packager=/usr/share/emscripten/tools/file_packager.py
cd "$out"
# Only what the game reads: the chapters' reference plans stay out of the download.
"${EMSDK_PYTHON:-python3}" "$packager" veldrane.data --js-output=veldrane-data.js \
  --preload "$gfx@/gfx" "$music@/music" "$level@/level" --exclude '*.plan' > /dev/null 2>&1
