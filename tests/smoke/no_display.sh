#!/bin/bash
# Without any display the game must say so on stderr and end with status 1, not crash or hang.
# Usage: no_display.sh SOURCE_DIR
set -u
log=$(mktemp /tmp/veldrane-nodisplay-XXXXXX)
trap 'rm -f "$log"' EXIT
timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=/nonexistent \
    "$1/veldrane" >"$log" 2>&1
status=$?
cat "$log"
[ "$status" -eq 1 ] || { echo "FAIL: status $status, expected 1"; exit 1; }
grep -q "^veldrane: no display" "$log" || { echo "FAIL: no clear message on stderr"; exit 1; }
echo "PASS: no display, status 1"
