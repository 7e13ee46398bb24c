#!/bin/bash
# The real game under Xvfb played with a gamepad alone: a virtual pad plugged in through SDL's own
# joystick path (VELDRANE_TEST_PAD), pressed from a file, and no key or pointer event at all. The
# splash, the title, the selection, the opening conversation skipped with Ⓑ, a route drawn with the
# d-pad and Ⓐ, chosen with RT and closed at the cursor with Ⓐ after RB stepped it, reopened with Ⓨ,
# submitted, the review skipped and back to the selection with chapter 1 passed; the recording
# replays the same run. The hint line names the pad's buttons in its own glyphs (a screenshot).
# Usage: pad.sh SOURCE_DIR OUTPUT_DIR
set -u
source_dir=$1
output_dir=$2
mkdir -p "$output_dir"

work_prefix=veldrane-pad
. "$(dirname "$0")/../lib/xvfb_game.sh"

copy_game "$source_dir"
start_display
pad_file="$work/pad"
: >"$pad_file"
game_options="--windowed --record $work/run.rec"
start_game "$game" ./veldrane VELDRANE_TEST_PAD="$pad_file"
# pad BUTTON...: each button pressed for a frame, a little apart.
pad() {
    for button in "$@"; do
        echo "$button" >>"$pad_file"
        sleep 0.25
    done
}
title=$(state TITLEMENU)
for _ in $(seq 60); do
    grep -qx "$title" "$states" 2>/dev/null && break
    pad b
done
expect TITLEMENU 5
sleep 1
pad a
expect SELECTLEVEL
pad a
expect INTRO
pad b
expect BRIEFPANEL
pad b
expect NORMAL
sleep 0.3
# The fixture's 乙城 lies right of 甲城: the first press shows the focus on 甲城, the second moves it.
pad right right a left a
pad rt rb rb rb
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$window")"
shot pad-route-chosen.png
# submit_pixels NAME: the submit button's place (shown only while the plan wins) cut from a screenshot.
submit_pixels() { convert "$output_dir/$1.png" -crop "64x22+$((X + 190))+$((Y + 340))" +repage "$work/$1-submit.png"; }
differ() { [ "$(compare -metric AE "$work/$1-submit.png" "$work/$2-submit.png" null: 2>&1)" -gt 100 ]; }
pad a
sleep 0.5
shot pad-closed.png
pad y
sleep 0.5
shot pad-reopened.png
for name in pad-route-chosen pad-closed pad-reopened; do submit_pixels "$name"; done
# Closed at three tenths the route no longer wins (no submit button); reopened it does again.
differ pad-route-chosen pad-closed || fail "Ⓐ on the chosen route did not close it: the submit button stayed"
differ pad-closed pad-reopened || fail "Ⓨ on the closed route did not reopen it: no submit button came back"
pad b
# From 甲城 down to the submit button.
pad down a
expect REVIEW
pad b
expect OUTRO
pad b
expect SELECTLEVEL
shot pad-passed.png
kill "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""
grep -q "veldrane:" "$work/game.log" && fail "the game complained: $(grep veldrane: "$work/game.log")"
replays_alike 2
echo "PASS: chapter 1 won with a gamepad alone, a route closed and reopened with its buttons, and replayed; screenshots in $output_dir"
