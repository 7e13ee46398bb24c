#!/usr/bin/env bash
# Builds the game's code and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (the game executable too, kept there rather than beside the data) and runs the suite
# there (the Xvfb runs of the real game excepted: they test the window, not memory). Any report
# fails the run. Warnings are not errors here: the sanitizers make GCC warn falsely inside its own
# headers, and the plain build already holds the code to warnings-as-errors in CI.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DVELDRANE_GAME_OUTPUT_DIR="$PWD/build-asan" > build-asan.log 2>&1 || { cat build-asan.log; exit 1; }
cmake --build build-asan -j "$(nproc)" 2>&1 | tail -n 20
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-asan
ctest --output-on-failure -j "$(nproc)" --timeout 900 -LE '^(e2e|desktop|web)$'
