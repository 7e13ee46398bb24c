#!/bin/bash
# The real game in a window the size of a phone held sideways (844x390): it plays in the small
# layout, where chapter 1 is won by pressing where that layout puts the controls (read from
# `veldrane-lab layout`, through the view each screen shows); turned upright (390x844) it asks to be
# turned and takes no press; turned back, the press acts. The recording keeps the shapes and
# replays the same run.
# Usage: small_screen.sh SOURCE_DIR OUTPUT_DIR
set -u
source_dir=$1
output_dir=$2
mkdir -p "$output_dir"

work_prefix=veldrane-small
. "$(dirname "$0")/../lib/xvfb_game.sh"

copy_game "$source_dir"
"$VELDRANE_LAB" layout >"$work/layout.json" || fail "no layout from the lab"

# at SCREEN NAME...: the window point of a figure of the small layout (a Python expression over
# `s`, the small layout, and `t`, the title's, and so on), through that screen's view, on a window
# of $win_w x $win_h.
at() {
    python3 - "$work/layout.json" "$win_w" "$win_h" "$1" "$2" <<'EOF'
import json, math, sys
figures = json.load(open(sys.argv[1]))
W, H = int(sys.argv[2]), int(sys.argv[3])
small = figures["layouts"]["small"]
view = small["views"][sys.argv[4]]
x, y = eval(sys.argv[5], {"s": small, "t": {t["screen"] + " " + t["name"]: t for t in small["targets"]}})
exact = min(W / view["w"], H / view["h"])
scale = math.floor(exact) if math.floor(exact) >= 1 and math.floor(exact) / exact >= 0.85 else exact
bw, bh = round(view["w"] * scale), round(view["h"] * scale)
print(int((W - bw) // 2 + (x - view["x"]) * scale), int((H - bh) // 2 + (y - view["y"]) * scale))
EOF
}
# The middle of an image button (its image's size from gfx/, times the button scale).
button() {
    at "$1" "(t['$2']['x'] + $3 * s['buttonScale'] / 2, t['$2']['y'] + $4 * s['buttonScale'] / 2)"
}
press_window() {
    local x y
    read -r x y <<<"$1"
    press_at "$x" "$y" "$2"
}
resize() {
    win_w=$1 win_h=$2
    xdotool windowmove "$window" 0 0 windowsize --sync "$window" "$1" "$2" || fail "cannot resize the window"
    sleep 0.5
}

start_display 844x844
game_options="--windowed --record $work/run.rec"
start_game "$game" ./veldrane
resize 844 390
skip_splash space
sleep 0.5
shot small-title.png

press_window "$(button title "title begin" 80 24)" SELECTLEVEL
press_window "$(button selection "selection continue" 80 24)" INTRO
key Escape
expect BRIEFPANEL
press_window "$(button brief "brief continue" 80 24)" NORMAL
sleep 0.3
# The fixture's 乙城 (450, 150) toward 甲城 (200, 150) wins it: pressed 14 pixels off 乙城's centre,
# beyond the desktop's 10, where only the small layout's larger target takes it.
read -r x0 y0 <<<"$(at planning '(464, 150)')"
read -r x1 y1 <<<"$(at planning '(200, 150)')"
xdotool mousemove --sync "$x0" "$y0"
sleep 0.2
xdotool mousedown 1
expect DRAGGING
for k in 1 2 3 4 5; do
    xdotool mousemove --sync $((x0 + (x1 - x0) * k / 5)) "$y1"
    sleep 0.1
done
xdotool mouseup 1
expect NORMAL
sleep 0.3
shot small-route.png
press_window "$(button planning "planning submit" 64 22)" REVIEW
expect OUTRO 30
shot small-outro.png

# Upright: the request to turn, and Escape (which would skip the conversation) does nothing.
resize 390 844
sleep 0.5
shot small-upright.png
key Escape
sleep 1
[ "$(tail -1 "$states")" = "$(state OUTRO)" ] || fail "a press acted while the screen was upright"
resize 844 390
key Escape
expect SELECTLEVEL
xdotool key ctrl+q 2>/dev/null
kill "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""
replays_alike 2
# The display's shape is kept from input version 9 on (game/InputVersion.h).
recorded_version=$(sed -n 's/^veldrane-input //p' "$work/run.rec")
[ "${recorded_version:-0}" -ge 9 ] || fail "the recording is of input version ${recorded_version:-none}, before shapes were kept"
grep -qE "^f [^ ]+ [^ ]+ (1[6-9]|2[0-9]|3[01]) " "$work/run.rec" || fail "the recording keeps no small-screen frame"
grep -qE "^f [^ ]+ [^ ]+ (3[2-9]|4[0-7]) " "$work/run.rec" || fail "the recording keeps no upright frame"
echo "PASS: chapter 1 won in the small layout, upright refused, replayed; screenshots in $output_dir"
