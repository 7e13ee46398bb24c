#!/bin/bash
# The real game under Xvfb started with --chapter FILE: a published data chapter reaches its planning
# screen; an edit of the file on disk is read again while the planning screen stays, and an edit
# that breaks it is reported while the chapter plays on.
# Usage: chapter_file.sh SOURCE_DIR OUTPUT_DIR
set -u
source_dir=$1
output_dir=$2
mkdir -p "$output_dir"

work_prefix=veldrane-e2e-chapter
. "$(dirname "$0")/../lib/xvfb_game.sh"

copy_game "$source_dir"
printf 'create 2 1 1\n' >"$work/win.plan"
(cd "$source_dir" && "$VELDRANE_LAB" publish tests/game/fixtures/chapter.lua "$work/win.plan" "$work/mine.chapter" --threads 1) \
    >"$work/publish.log" 2>&1 || fail "publish failed: $(cat "$work/publish.log")"

start_display
game_options="--windowed --chapter $work/mine.chapter"
start_game "$game" ./veldrane
eval "$(xdotool getwindowgeometry --shell "$window")"

# Escape cuts the splash, then the chapter's opening conversation.
for _ in $(seq 60); do
    grep -qx "$(state BRIEFPANEL)" "$states" 2>/dev/null && break
    xdotool key Escape
    sleep 0.3
done
expect INTRO
expect BRIEFPANEL
press 110 266 NORMAL   # brief: continue
sleep 0.3
shot e2e-chapter-file.png

# A change on disk is read again within a second or two, the planning screen kept.
sed -i 's/{"乙城", 450, 150, 0, 0}/{"乙城", 450, 160, 0, 0}/' "$work/mine.chapter"
for _ in $(seq 50); do
    grep -q "mine.chapter changed on disk and was read again" "$work/game.log" && break
    sleep 0.1
done
grep -q "mine.chapter changed on disk and was read again" "$work/game.log" || fail "the changed chapter file was not read again"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended after the reload"
[ "$(tail -1 "$states")" = "$(state NORMAL)" ] || fail "the reload left the planning screen: $(tr '\n' ' ' <"$states")"

# Broken on disk: said on standard output, the chapter plays on.
printf 'cities = {\n' >"$work/mine.chapter"
for _ in $(seq 50); do
    grep -q "a table is never closed" "$work/game.log" && break
    sleep 0.1
done
grep -q "mine.chapter:1: a table is never closed" "$work/game.log" || fail "the broken chapter file was not reported"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended on a broken chapter file"
echo "PASS: --chapter reaches the planning screen and follows the file"
