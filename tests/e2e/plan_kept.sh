#!/bin/bash
# The real game keeps a chapter's plan: a winning route drawn, its reverse drawn over it and taken
# back with one Ctrl+Z, put back with Ctrl+Y, the first route's ghost reopened beside it; the
# time cursor snapped to the present and stepped; the chapter left and entered again, the game
# closed and started again; each time the plan and the cursor are back,
# nothing is set aside, and the submit button is there to press. The kept file is one the lab plays.
# Usage: plan_kept.sh SOURCE_DIR OUTPUT_DIR
set -u
source_dir=$1
output_dir=$2
mkdir -p "$output_dir"

work_prefix=veldrane-plan
. "$(dirname "$0")/../lib/xvfb_game.sh"

copy_game "$source_dir"
plan_file="$game/chapter01.plan"

# On the selection: chapter 1's cell (once passed, the next chapter is offered first), then continue.
pick_first() {
    move 82 125
    xdotool click 1
    sleep 0.3
    press 110 212 INTRO
}
# From the selection into chapter 1's planning screen, the opening conversation skipped.
plan_first() {
    pick_first
    key Escape
    expect BRIEFPANEL
    press 110 266 NORMAL
    move 320 260
    sleep 0.3
}
# The same from the title.
enter_chapter() {
    press 358 252 SELECTLEVEL
    plan_first
}
open_game() {
    start_game "$game" ./veldrane
    eval "$(xdotool getwindowgeometry --shell "$window")"
    skip_splash
    sleep 1
}

start_display
open_game
enter_chapter
# A route drawn with the cursor at the middle of the bar is still on the map, faintly, once the
# cursor is dragged back to the present: the line between the cities differs from the empty map's.
shot plan-empty.png
move 404 395
xdotool mousedown 1
expect DRAGTIMEBAR
xdotool mouseup 1
expect NORMAL
move 450 150
xdotool mousedown 1
expect DRAGGING
for x in 400 320 240 200; do
    move "$x" 150
    sleep 0.05
done
xdotool mouseup 1
expect NORMAL
move 404 395
xdotool mousedown 1
expect DRAGTIMEBAR
for x in 350 280 209; do
    move "$x" 395
    sleep 0.05
done
xdotool mouseup 1
expect NORMAL
move 320 260
sleep 0.5
grep -qx '# view 0 3 0' "$plan_file" || fail "the cursor did not come back to the present: $(grep view "$plan_file")"
shot plan-later-route.png
for name in plan-empty plan-later-route; do
    convert "$output_dir/$name.png" -crop "130x6+$((X + 260))+$((Y + 146))" +repage "$work/$name-line.png"
done
line_pixels=$(compare -metric AE "$work/plan-empty-line.png" "$work/plan-later-route-line.png" null: 2>&1)
[ "${line_pixels%%.*}" -gt 40 ] 2>/dev/null ||
    fail "the route opening at the middle is not on the map at the present ($line_pixels pixels differ)"
key ctrl+z
# The route from 乙城 to 甲城 that meets the chapter's target.
move 450 150
xdotool mousedown 1
expect DRAGGING
for x in 400 320 240 200; do
    move "$x" 150
    sleep 0.05
done
xdotool mouseup 1
expect NORMAL
plan="$game/chapter01.plan"
[ -s "$plan" ] || fail "no plan kept after the route was drawn"
lab_wins() {
    "$VELDRANE_LAB" sim "$game/level/level1.lua" "$plan" >"$work/lab.json" || fail "the lab cannot play the kept plan ($1)"
    grep -q '"win": *1' "$work/lab.json"
}
lab_wins "the winning route" || fail "the lab finds the winning route does not win"

# Its reverse at the same time replaces it; one Ctrl+Z brings the winning route back, whole.
move 200 150
xdotool mousedown 1
expect DRAGGING
for x in 260 340 420 450; do
    move "$x" 150
    sleep 0.05
done
xdotool mouseup 1
expect NORMAL
lab_wins "the reverse" && fail "the reverse drawn over the winning route still wins"
shot plan-replaced.png
key ctrl+z
lab_wins "one undo" || fail "one Ctrl+Z did not bring the winning route back: $(cat "$plan")"
key ctrl+y
# The reverse is open, the winning route's ghost lies beside it, a little above: right-click it.
move 325 143
sleep 0.3
shot plan-side-by-side.png
xdotool click 3
sleep 0.5
lab_wins "the reopened ghost" || fail "reopening the ghost did not bring the winning route back: $(cat "$plan")"

# The time cursor dragged from the middle of the bar to just short of its left end lands on the
# present exactly (free it would be an eightieth of the bar on); ] steps it a hundredth into the
# past. The view is kept with the plan.
move 404 395
xdotool mousedown 1
expect DRAGTIMEBAR
for x in 350 280 209; do
    move "$x" 395
    sleep 0.05
done
xdotool mouseup 1
expect NORMAL
sleep 0.3
grep -qx '# view 0 3 0' "$plan" || fail "the cursor let go near the left end is not at the present: $(grep view "$plan")"
key bracketright
grep -qx '# view 0.00999999978 3 0' "$plan" || fail "] did not step the cursor a hundredth: $(grep view "$plan")"

# Left and entered again in the same run.
key Escape
expect BRIEFPANEL
press 330 266 SELECTLEVEL  # brief: exit
plan_first
shot plan-reentered.png
# The cursor came back a hundredth from the present: [ steps it back onto the present.
key bracketleft
grep -qx '# view 0 3 0' "$plan" || fail "the cursor did not come back where it was left: $(grep view "$plan")"
press 222 351 REVIEW  # the submit button is there: the restored route meets the target
ls "$game"/*.bad* >/dev/null 2>&1 && fail "a plan the game wrote was set aside: $(ls "$game"/*.bad*)"
key Escape
expect OUTRO
key Escape
expect SELECTLEVEL
[ -s "$game/chapter01.won.plan" ] || fail "the winning plan was not kept"
python3 "$(dirname "$0")/../smoke/close_window.py" "$window" || fail "cannot ask the window to close"
wait_game_end 10 "after the window was closed"

# A new run: the plan is back once more.
: >"$states"
seen=0
open_game
enter_chapter
shot plan-restarted.png
press 222 351 REVIEW

"$VELDRANE_LAB" sim "$game/level/level1.lua" "$plan" >"$work/lab.json" || fail "the lab cannot play the kept plan"
grep -q '"win": *1' "$work/lab.json" || fail "the lab finds the kept plan does not win: $(head -c 300 "$work/lab.json")"
cp "$plan" "$output_dir/plan-kept.plan"
echo "PASS: the plan came back after leaving and after a restart; submit pressed both times; the lab wins with it"
