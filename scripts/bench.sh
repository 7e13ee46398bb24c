#!/usr/bin/env bash
# The performance figures in one run: the game's frame cost, start-up and memory under Xvfb beside
# a bare SDL+OpenGL window built here, then the simulation's figures.
# Usage: scripts/bench.sh [OTHER_CHECKOUT]...  (older checkouts with their lab built, and their game
# and bench where they have them, measured in the same run, column beside column). BENCH_RUNS (3) and BENCH_SOAK_MINUTES (30) set
# the number of frame-cost runs and the minutes of play in the memory-growth run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh >/dev/null
[ -f build/CMakeCache.txt ] || cmake -S . -B build >/dev/null
cmake --build build -j 2 --target veldrane veldrane-lab veldrane-bench >/dev/null
for other in "$@"; do
    [ -x "$other/build/veldrane-lab" ] || { echo "no lab built in $other"; exit 1; }
done

# The yardstick and the probe are built by the benchmark itself, from bench/baseline/.
out=build/bench
mkdir -p "$out"
cc -O2 -o "$out/bare_window" bench/baseline/bare_window.c $(pkg-config --cflags --libs sdl2) -lGL
cc -O2 -shared -fPIC -o "$out/frame_probe.so" bench/baseline/frame_probe.c -ldl

echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo "== display: Xvfb, software OpenGL; processor time a presented frame, medians =="
python3 bench/display_figures.py --bare "$out/bare_window" --probe "$out/frame_probe.so" \
    --runs "${BENCH_RUNS:-3}" --soak-minutes "${BENCH_SOAK_MINUTES:-30}" . "$@"
echo
echo "== simulation =="
baselines=()
for other in "$@"; do baselines+=(--baseline "$other/build/veldrane-lab"); done
python3 bench/sim_figures.py --lab build/veldrane-lab "${baselines[@]}"
echo
echo "== browser: the first picture on a first visit over a 10 Mbit/s line =="
if [ -f build-web/veldrane.wasm ] && command -v chromium >/dev/null; then
    VELDRANE_LAB=build/veldrane-lab /usr/bin/python3 bench/first_picture.py build-web --runs 3
    VELDRANE_LAB=build/veldrane-lab /usr/bin/python3 bench/first_picture.py build-web --runs 3 --plain
else
    echo "no browser build (bash scripts/web.sh makes it) or no chromium: not measured"
fi
echo
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
