#!/bin/bash
# The real game passes a plan on as a code: the winning route drawn, its code copied with Ctrl+C
# (through the desktop's clipboard), the route taken back and its reverse drawn, the code pasted
# with Ctrl+V: the kept plan wins again, as one step, one Ctrl+Z takes the whole paste back and Ctrl+Y puts it back; the brief panel
# and the review show their 复制代码 controls, and the review's 存动图 writes the plan's picture to
# the pictures folder. Then a second, different winning plan: the selection lists both solutions and
# plays the first back as the plan. Screenshots of each are kept in OUTPUT_DIR.
# Usage: share.sh SOURCE_DIR OUTPUT_DIR
set -u
source_dir=$1
output_dir=$2
mkdir -p "$output_dir"

work_prefix=veldrane-share
. "$(dirname "$0")/../lib/xvfb_game.sh"

copy_game "$source_dir"
plan="$game/chapter01.plan"
lab_wins() {
    "$VELDRANE_LAB" sim "$game/level/level1.lua" "$plan" >"$work/lab.json" || fail "the lab cannot play the kept plan ($1)"
    grep -q '"win": *1' "$work/lab.json"
}

start_display
start_game "$game" ./veldrane ${VELDRANE_SHARE_LANG:+LANGUAGE=$VELDRANE_SHARE_LANG}
eval "$(xdotool getwindowgeometry --shell "$window")"
skip_splash
sleep 1
press 358 252 SELECTLEVEL
move 82 125
xdotool click 1
sleep 0.3
press 110 212 INTRO
key Escape
expect BRIEFPANEL
press 110 266 NORMAL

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
move 320 260
sleep 0.3
lab_wins "the winning route" || fail "the winning route does not win"
key ctrl+c
shot share-copied.png
key ctrl+z
sleep 0.3
lab_wins "undone" && fail "the route was not taken back"
# Its reverse, which does not win, is on the map when the code is pasted: the paste takes it away.
move 200 150
xdotool mousedown 1
expect DRAGGING
for x in 260 340 420 450; do
    move "$x" 150
    sleep 0.05
done
xdotool mouseup 1
expect NORMAL
move 320 260
sleep 0.3
lab_wins "the reverse" && fail "the reverse wins"
key ctrl+v
sleep 0.5
lab_wins "pasted" || fail "the pasted code did not make the winning plan: $(cat "$plan")"
grep -qx 'begin' "$plan" || fail "the paste is not kept as one step: $(cat "$plan")"
shot share-pasted.png
key ctrl+z
sleep 0.3
lab_wins "the paste undone" && fail "one Ctrl+Z did not take the paste back: $(cat "$plan")"
key ctrl+y
sleep 0.3
lab_wins "the paste redone" || fail "Ctrl+Y did not put the paste back: $(cat "$plan")"

key Escape
expect BRIEFPANEL
sleep 0.3
shot share-brief.png
press 110 266 NORMAL
# 提交: the review, with its control.
press 222 351 REVIEW
sleep 0.5
shot share-review.png
# 存动图: the plan's picture in the pictures folder ($HOME is the run's own).
move 344 318
xdotool click 1
picture="$work/Pictures/veldrane-chapter01-1.gif"
frames=0
for _ in $(seq 100); do
    [ -s "$picture" ] && frames=$(identify "$picture" 2>/dev/null | wc -l)
    [ "$frames" -ge 20 ] && break
    sleep 0.1
done
[ -s "$picture" ] || fail "no picture in $work/Pictures"
[ "$frames" -ge 20 ] || fail "the picture has $frames frames"
sleep 0.5
shot share-review-picture.png
cp "$picture" "$output_dir/share-picture.gif"

# Every solution kept: the review over, the chapter again with the route drawn for 夏族 alone over
# it (a second, different winning plan), submitted; the selection lists both, and a click on the
# first plays the chapter with it as the plan.
key Escape
expect OUTRO
key Escape
expect SELECTLEVEL
enter_first() {
    move 82 125
    xdotool click 1
    sleep 0.3
    press 110 212 INTRO
    key Escape
    expect BRIEFPANEL
}
enter_first
press 110 266 NORMAL
move 115 316   # 夏
xdotool click 1
sleep 0.2
move 450 150
xdotool mousedown 1
expect DRAGGING
for x in 400 320 240 200; do
    move "$x" 150
    sleep 0.05
done
xdotool mouseup 1
expect NORMAL
move 320 260
sleep 0.3
lab_wins "the Summerfolk's route" || fail "the second plan does not win: $(cat "$plan")"
press 222 351 REVIEW
key Escape
expect OUTRO
key Escape
expect SELECTLEVEL
solutions="$game/chapter01.solutions"
[ "$(grep -c '^solution ' "$solutions" 2>/dev/null)" = 2 ] || fail "two solutions are not kept: $(cat "$solutions" 2>&1)"
move 82 125
xdotool click 1
move 300 400
sleep 0.5
shot share-selection.png
# Newest first: the second row is the first solution, the route for both peoples.
press 220 263 INTRO
key Escape
expect BRIEFPANEL
sleep 0.3
tail -1 "$plan" | grep -qx 'create 2 1 3' || fail "the first solution is not the plan: $(cat "$plan")"
echo "share: ok"
