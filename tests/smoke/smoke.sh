#!/bin/bash
# Smoke run of the real game under Xvfb with software OpenGL: the splash can be skipped with
# Escape, the title shows both amber backgrounds and the pointer, and closing the window ends
# the game with status 0. Usage: smoke.sh SOURCE_DIR OUTPUT_DIR (the title screenshot goes there).
set -u
source_dir=$1
output_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$output_dir"

work_prefix=veldrane-smoke
. "$here/../lib/xvfb_game.sh"

[ -x "$source_dir/veldrane" ] || fail "no veldrane executable in $source_dir"

start_display
mkdir -p "$work/shots"
started=$(date +%s%N)
start_game "$work" "$source_dir/veldrane" VELDRANE_SCREENSHOT_DIR="$work/shots"

# The pointer goes over plain background, away from the title's buttons.
pointer_x=500
pointer_y=400
xdotool mousemove --window "$window" "$pointer_x" "$pointer_y"

# One press skips the whole splash; more follow in case the first came before the game read keys
# (the title ignores Escape).
for _ in $(seq 7); do
    xdotool key Escape
    sleep 0.5
done
# Keys hide the pointer until the mouse moves again: a nudge there and back brings it.
xdotool mousemove --window "$window" "$((pointer_x + 1))" "$pointer_y"
sleep 0.1
xdotool mousemove --window "$window" "$pointer_x" "$pointer_y"

# The title fades in from black over 51 frames; the dump is rewritten every 30 frames.
shot="$work/shots/screen.png"
passed=""
for _ in $(seq 40); do
    sleep 0.5
    [ -f "$shot" ] || continue
    cp "$shot" "$work/title.png"
    if python3 "$here/screen_check.py" "$work/title.png" "$pointer_x" "$pointer_y" >"$work/check.log"; then
        passed=yes
        break
    fi
done
cp "$work/title.png" "$output_dir/smoke-title.png" 2>/dev/null
cat "$work/check.log" 2>/dev/null
[ -n "$passed" ] || fail "the title screen never showed its backgrounds and pointer"
echo "title shown $((($(date +%s%N) - started) / 1000000)) ms after start"

if grep -q "cannot be read\|will not be drawn" "$work/game.log"; then
    fail "a resource is missing: $(grep -m1 'will not be drawn' "$work/game.log")"
fi

python3 "$here/close_window.py" "$window" || fail "cannot ask the window to close"
wait_game_end 10 "after the window was closed"
echo "PASS: splash skipped, title drawn, closed with status 0; screenshot in $output_dir/smoke-title.png"
