#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/: everything, or with "play" only
# the game, after installing only what playing needs.
# On a failed build it shows the first compiler error and the last lines of the output.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = play ]; then
  bash scripts/deps.sh play
  target=(--target veldrane)
else
  bash scripts/deps.sh
  target=()
fi
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B build -DVELDRANE_WERROR=$werror > build.log 2>&1 || { cat build.log; exit 1; }
if ! cmake --build build -j "$(nproc)" "${target[@]}" > build/build-output.log 2>&1; then
  echo "== the first error (the whole output is in build/build-output.log)"
  grep -n -m 1 -B 3 -A 15 -E '(error|Error)[: ]' build/build-output.log || true
  echo "== the last lines"
  tail -n 25 build/build-output.log
  exit 1
fi
tail -n 3 build/build-output.log
