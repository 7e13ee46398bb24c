#!/bin/bash
# Without any display the game must say so on stderr and end with status 1, not crash or hang.
# Usage: no_display.sh SOURCE_DIR GAME
set -u
work=$(mktemp -d /tmp/veldrane-nodisplay-XXXXXX)
trap 'rm -rf "$work"' EXIT
# The game's folder: the executable beside the data, which it looks for before the display.
cp "$2" "$work/veldrane" || { echo "FAIL: no game executable at $2"; exit 1; }
for data in gfx music level; do ln -s "$1/$data" "$work/$data"; done
log=$work/log
timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=/nonexistent \
    "$work/veldrane" >"$log" 2>&1
status=$?
cat "$log"
[ "$status" -eq 1 ] || { echo "FAIL: status $status, expected 1"; exit 1; }
grep -q "^veldrane: no display" "$log" || { echo "FAIL: no clear message on stderr"; exit 1; }
echo "PASS: no display, status 1"
