#!/usr/bin/env bash
# The test command: builds everything, the browser version too, and runs every test, then the suite
# again built with AddressSanitizer and UndefinedBehaviorSanitizer (scripts/sanitize.sh), then a
# short run of each fuzz target (scripts/fuzz.sh). Stops at the first stage that fails.
set -euo pipefail
cd "$(dirname "$0")/.."
stage() { echo "== $1 ($(date -u +%H:%M:%S))"; }
stage "build and suite"
bash scripts/build.sh
bash scripts/web.sh
(cd build && ctest --output-on-failure -j "$(nproc)" --timeout 900)
stage "sanitizer suite"
bash scripts/sanitize.sh
stage "fuzzing"
bash scripts/fuzz.sh
stage "all passed"
