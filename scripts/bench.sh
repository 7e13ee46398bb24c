#!/usr/bin/env bash
# The performance figures in one run: the game's frame cost, start-up and memory under Xvfb beside
# a bare SDL+OpenGL window built here, then the simulation's figures.
# Usage: scripts/bench.sh [OTHER_CHECKOUT]  (an older checkout with its game and lab built, measured
# in the same run for a before-and-after table)
set -euo pipefail
cd "$(dirname "$0")/.."
other=${1:-}
bash scripts/deps.sh
[ -f build/CMakeCache.txt ] || cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)" --target veldrane veldrane-lab >/dev/null
if [ -n "$other" ]; then
    [ -x "$other/veldrane" ] || { echo "no veldrane built in $other"; exit 1; }
fi

# The yardstick and the probe are built by the benchmark itself, from bench/baseline/.
out=build/bench
mkdir -p "$out"
cc -O2 -o "$out/bare_window" bench/baseline/bare_window.c $(pkg-config --cflags --libs sdl2) -lGL
cc -O2 -shared -fPIC -o "$out/frame_probe.so" bench/baseline/frame_probe.c -ldl

echo "== display: Xvfb, software OpenGL; processor time a presented frame, medians of start-ups =="
python3 bench/display_figures.py --bare "$out/bare_window" --probe "$PWD/$out/frame_probe.so" . ${other:+"$other"}

if [ -f bench/sim_figures.py ]; then
    echo
    echo "== simulation =="
    python3 bench/sim_figures.py --lab build/veldrane-lab ${other:+--baseline "$other/build/veldrane-lab"}
fi
