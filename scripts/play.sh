#!/usr/bin/env bash
# Builds the game and starts it, installing only what playing needs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh play
exec ./veldrane
