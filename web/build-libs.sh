#!/usr/bin/env bash
# Builds the C libraries the browser build links (SDL2, zlib+minizip, Lua 5.1, libpng, libogg,
# libvorbis, giflib) for WebAssembly from Debian's own source packages, installing into PREFIX.
# Usage: build-libs.sh PREFIX WORKDIR
set -euo pipefail
prefix=$1
work=$2
jobs=${VELDRANE_JOBS:-$(nproc)}  # a shared machine asks for fewer
mkdir -p "$prefix"/{lib/pkgconfig,include} "$work"
here=$(cd "$(dirname "$0")" && pwd)
cd "$work"

# Debian's source packages: the newest each archive the machine uses serves.
if [ ! -e sources.done ]; then
  bash "$here/debian-sources.sh" fetch "$work" > versions
  touch sources.done
fi
src() { find . -maxdepth 1 -type d -name "$1-*" | head -n 1; }

export NODE_PATH=/usr/share/nodejs
# Without the emulator flag emcmake runs node with an option node 20 rejects, and configure checks go wrong.
cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch"
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix")

cmake_lib() {  # name, source folder, extra options...
  local name=$1 dir=$2; shift 2
  [ -e "$prefix/.$name" ] && return
  echo "web libraries: $name"
  emcmake cmake -S "$dir" -B "build-$name" "${cmake_common[@]}" "$@" > "build-$name.log" 2>&1 \
    || { tail -n 40 "build-$name.log"; exit 1; }
  cmake --build "build-$name" -j "$jobs" >> "build-$name.log" 2>&1 || { tail -n 40 "build-$name.log"; exit 1; }
  cmake --install "build-$name" >> "build-$name.log" 2>&1
  touch "$prefix/.$name"
}

archive() {  # library name, object folder, C flags, sources...
  local name=$1 objs=$work/obj-$1 flags=$3; shift 3
  rm -rf "$objs"; mkdir -p "$objs"
  local pids=() f
  for f in "$@"; do
    emcc -O2 $flags -c "$f" -o "$objs/$(f=${f#./}; echo "${f%.c}" | tr / _).o" & pids+=($!)
    if ((${#pids[@]} >= jobs)); then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
  done
  for f in "${pids[@]}"; do wait "$f"; done  # each one, so a failed compile stops the build
  emar rcs "$prefix/lib/lib$name.a" "$objs"/*.o
}

pc() {  # name, version, libs, requires
  cat > "$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $1
Description: $1 for WebAssembly
Version: $2
Requires: $4
Libs: -L\${libdir} $3
Cflags: -I\${includedir}
PC
}

if [ ! -e "$prefix/.zlib" ]; then
  echo "web libraries: zlib, minizip"
  z=$(src zlib)
  archive z "" "-DZ_HAVE_UNISTD_H -DZ_HAVE_STDARG_H" "$z"/*.c
  cp "$z"/zlib.h "$z"/zconf.h "$prefix/include/"
  archive minizip "" "-DZ_HAVE_UNISTD_H -DZ_HAVE_STDARG_H -I$z" \
    "$z"/contrib/minizip/{ioapi,unzip,zip,mztools}.c
  mkdir -p "$prefix/include/minizip"
  cp "$z"/contrib/minizip/{ioapi,unzip,zip,mztools}.h "$prefix/include/minizip/"
  pc zlib 1.2.13 -lz ""
  pc minizip 1.2.13 -lminizip zlib
  # Our sources include <unzip.h>, as Debian's minizip.pc allows.
  sed -i 's|^Cflags: .*|Cflags: -I${includedir}/minizip|' "$prefix/lib/pkgconfig/minizip.pc"
  touch "$prefix/.zlib"
fi

if [ ! -e "$prefix/.lua" ]; then
  echo "web libraries: lua5.1"
  l=$(src lua5.1)
  printf '#define DEB_HOST_MULTIARCH "wasm32-emscripten"\n' > "$l/src/lua5.1-deb-multiarch.h"
  mapfile -t lua_sources < <(ls "$l"/src/*.c | grep -v -e '/lua\.c$' -e '/luac\.c$' -e '/print\.c$')
  archive lua5.1 "" "-DLUA_USE_POSIX" "${lua_sources[@]}"
  mkdir -p "$prefix/include/lua5.1"
  cp "$l"/src/{lua.h,luaconf.h,lualib.h,lauxlib.h,lua5.1-deb-multiarch.h} "$l"/etc/lua.hpp "$prefix/include/lua5.1/" 2>/dev/null \
    || cp "$l"/src/{lua.h,luaconf.h,lualib.h,lauxlib.h,lua5.1-deb-multiarch.h} "$prefix/include/lua5.1/"
  cat > "$prefix/lib/pkgconfig/lua5.1.pc" <<PC
prefix=$prefix
Name: lua5.1
Description: Lua 5.1 for WebAssembly
Version: 5.1.5
Libs: -L\${prefix}/lib -llua5.1
Cflags: -I\${prefix}/include/lua5.1
PC
  touch "$prefix/.lua"
fi

cmake_lib libogg "$(src libogg)"
cmake_lib libpng "$(src libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cmake_lib libvorbis "$(src libvorbis)" -DOGG_ROOT="$prefix"
# SDL2 from its own Emscripten configuration header (include/SDL_config_emscripten.h): its CMake
# configure alone runs some 300 compile checks through emcc, which takes far longer than building.
if [ ! -e "$prefix/.sdl2" ]; then
  echo "web libraries: sdl2"
  s=$(src libsdl2)
  sdl_sources=("$s"/src/*.c "$s"/src/dynapi/*.c "$s"/src/libm/*.c "$s"/src/stdlib/*.c "$s"/src/atomic/*.c
    "$s"/src/audio/*.c "$s"/src/audio/{emscripten,disk,dummy}/*.c "$s"/src/cpuinfo/*.c "$s"/src/events/*.c
    "$s"/src/file/*.c "$s"/src/filesystem/emscripten/*.c "$s"/src/haptic/*.c "$s"/src/haptic/dummy/*.c
    "$s"/src/joystick/*.c "$s"/src/joystick/emscripten/*.c "$s"/src/loadso/dlopen/*.c
    "$s"/src/locale/*.c "$s"/src/locale/emscripten/*.c "$s"/src/misc/*.c "$s"/src/misc/emscripten/*.c
    "$s"/src/power/*.c "$s"/src/power/emscripten/*.c "$s"/src/render/*.c "$s"/src/render/software/*.c
    "$s"/src/render/opengles2/*.c "$s"/src/sensor/*.c "$s"/src/sensor/dummy/*.c "$s"/src/thread/*.c
    "$s"/src/thread/generic/*.c "$s"/src/timer/*.c "$s"/src/timer/unix/*.c "$s"/src/video/*.c
    "$s"/src/video/emscripten/*.c "$s"/src/video/yuv2rgb/*.c)
  archive SDL2 "" "-I$s/include -I$s/src" "${sdl_sources[@]}"
  mkdir -p "$prefix/include/SDL2"
  cp "$s"/include/*.h "$prefix/include/SDL2/"
  pc sdl2 2.26.5 -lSDL2 ""
  sed -i 's|^Cflags: .*|Cflags: -I${includedir}/SDL2 -D_REENTRANT|' "$prefix/lib/pkgconfig/sdl2.pc"
  touch "$prefix/.sdl2"
fi
if [ ! -e "$prefix/.giflib" ]; then
  echo "web libraries: giflib"
  g=$(src giflib)
  archive gif "" "" "$g"/{dgif_lib,egif_lib,gifalloc,gif_err,gif_hash,openbsd-reallocarray,quantize}.c
  cp "$g"/gif_lib.h "$prefix/include/"
  pc giflib 5.2 -lgif ""
  touch "$prefix/.giflib"
fi
echo "web libraries: ready in $prefix"
