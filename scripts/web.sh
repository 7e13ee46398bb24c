#!/usr/bin/env bash
# Builds the browser version into build-web/ (index.html, veldrane.js, .wasm, .data): installs the
# toolchain, builds the libraries from Debian's sources once into a cache outside the source tree,
# then the game. Serve build-web/ with any static web server.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/deps.sh web

# Debian's emscripten runs its linker steps on node and needs node's modules from Debian's path.
export NODE_PATH=/usr/share/nodejs
export EMSDK_PYTHON=/usr/bin/python3

# The libraries depend on their recipe and on the Debian source versions the archive lists: one
# folder per pair, kept between runs in build-web-cache/ (ignored by git, so a checkout's later runs
# and CI's reruns reuse it), or in VELDRANE_WEB_CACHE. A security update of a library's source
# makes a new folder, built from it.
cache=${VELDRANE_WEB_CACHE:-$root/build-web-cache}
mkdir -p "$cache/apt-state"
versions=$(bash web/debian-sources.sh versions "$cache/apt-state")
recipe=$( (cat web/build-libs.sh web/debian-sources.sh; echo "$versions") | sha256sum | cut -c1-12)
libs=$cache/libs-$recipe
if [ ! -e "$libs/.complete" ]; then
  started=$(date +%s)
  bash web/build-libs.sh "$libs" "$cache/work-$recipe"
  touch "$libs/.complete"
  rm -rf "$cache/work-$recipe"
  echo "web libraries built in $(($(date +%s) - started)) s"
fi

export PKG_CONFIG_LIBDIR=$libs/lib/pkgconfig
export PKG_CONFIG_PATH=
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
mkdir -p build-web
emcmake cmake -S . -B build-web/cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELDRANE_WERROR=$werror \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch" \
  -DCMAKE_FIND_ROOT_PATH="$libs" -DCMAKE_PREFIX_PATH="$libs" -DVELDRANE_SITE_DIR="$root/build-web" \
  > build-web/configure.log 2>&1 || { cat build-web/configure.log; exit 1; }
if ! cmake --build build-web/cmake -j "${VELDRANE_JOBS:-$(nproc)}" > build-web/build-output.log 2>&1; then
  echo "== the first error (the whole output is in build-web/build-output.log)"
  grep -n -m 1 -B 3 -A 15 -E '(error|Error)[: ]' build-web/build-output.log || true
  echo "== the last lines"
  tail -n 25 build-web/build-output.log
  exit 1
fi
test -f build-web/veldrane.wasm
echo "browser build ready: serve $root/build-web (for example: python3 -m http.server -d build-web)"
