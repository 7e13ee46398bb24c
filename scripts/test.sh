#!/usr/bin/env bash
# The test command: builds everything, the browser version too, and runs every test, then the suite
# again built with AddressSanitizer and UndefinedBehaviorSanitizer (scripts/sanitize.sh), then a
# short run of each fuzz target (scripts/fuzz.sh). Stops at the first stage that fails.
# "test.sh quick": the contributors' loop, an incremental build and the unit and lab tiers only
# (no browser, display, sanitizers or fuzzing).
set -euo pipefail
cd "$(dirname "$0")/.."
stage() { echo "== $1 ($(date -u +%H:%M:%S))"; }
if [ "${1:-}" = quick ]; then
  stage "quick: build, unit and lab tests"
  bash scripts/build.sh
  (cd build && ctest --output-on-failure -j "$(nproc)" -L '^(unit|lab)$')
  stage "quick: passed"
  exit 0
fi
stage "build and suite"
bash scripts/build.sh
bash scripts/web.sh
(cd build && ctest --output-on-failure -j "$(nproc)" --timeout 900)
stage "sanitizer suite"
bash scripts/sanitize.sh
stage "fuzzing"
bash scripts/fuzz.sh
stage "all passed"
