#!/bin/bash
# The real game under Xvfb played by keys alone, with no pointer event at all: the title, the
# selection, the opening conversation skipped, the brief panel, a route drawn by the keyboard's
# focus (Enter on one city, then another), submitted, the review skipped, the closing conversation
# and back to the selection with chapter 1 passed; the recording replays the same run.
# Usage: keyboard.sh SOURCE_DIR OUTPUT_DIR
set -u
source_dir=$1
output_dir=$2
mkdir -p "$output_dir"

work_prefix=veldrane-keyboard
. "$(dirname "$0")/../lib/xvfb_game.sh"

copy_game "$source_dir"
start_display
game_options="--windowed --record $work/run.rec"
start_game "$game" ./veldrane
skip_splash
sleep 1
key Return
expect SELECTLEVEL
key Return
expect INTRO
key Escape
expect BRIEFPANEL
key Escape
expect NORMAL
sleep 0.3
# The fixture's 乙城 lies right of 甲城: the first arrow shows the focus on 甲城, the second moves it.
key Right
key Right
key Return
key Left
key Return
sleep 0.3
shot keyboard-route.png
key s
expect REVIEW
key space
expect OUTRO
key Escape
expect SELECTLEVEL
shot keyboard-passed.png
xdotool key ctrl+q 2>/dev/null
kill "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""
replays_alike 2
echo "PASS: chapter 1 won by keys alone, and replayed; screenshots in $output_dir"
