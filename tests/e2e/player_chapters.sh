#!/bin/bash
# The real game under Xvfb with a chapter in the player's chapters folder ($XDG_DATA_HOME/veldrane/
# chapters): listed in the selection's second row, chosen, played and passed; its plans kept by
# fingerprint.
# Usage: player_chapters.sh SOURCE_DIR OUTPUT_DIR
set -u
source_dir=$1
output_dir=$2
mkdir -p "$output_dir"

work_prefix=veldrane-e2e-players
. "$(dirname "$0")/../lib/xvfb_game.sh"

copy_game "$source_dir"
mkdir -p "$work/xdg/veldrane/chapters"
printf 'create 2 1 1\n' >"$work/win.plan"
(cd "$source_dir" && "$VELDRANE_LAB" publish tests/game/fixtures/chapter.lua "$work/win.plan" \
    "$work/xdg/veldrane/chapters/given.chapter" --threads 1) >"$work/publish.log" 2>&1 ||
    fail "publish failed: $(cat "$work/publish.log")"
# The row's first cell, from the game's own layout.
read -r cell_x cell_y < <("$VELDRANE_LAB" layout | python3 -c '
import json, sys
r = json.load(sys.stdin)["playerChapterRow"]
print(r["x"] + 100, r["y"] + r["h"] // 2)')

start_display
start_game "$game" ./veldrane
eval "$(xdotool getwindowgeometry --shell "$window")"
skip_splash
sleep 1
press 358 252 SELECTLEVEL   # title: begin
sleep 0.5
move "$cell_x" "$cell_y"
xdotool click 1
sleep 0.5
shot e2e-player-row.png
press 110 212 INTRO   # selection: continue, the player chapter chosen
key Escape
expect BRIEFPANEL
press 110 266 NORMAL

# The route that wins it: from 乙城 (450, 150) to 甲城 (200, 150).
move 450 150
sleep 0.2
xdotool mousedown 1
expect DRAGGING
for x in 420 380 340 300 260 220 200; do
    move "$x" 150
    sleep 0.05
done
sleep 0.2
xdotool mouseup 1
expect NORMAL
sleep 0.3
press 222 351 REVIEW   # submit
key Escape
expect OUTRO
key Escape
expect SELECTLEVEL
sleep 0.5
ls "$game"/player-*.won.plan >/dev/null 2>&1 || fail "no won plan kept by fingerprint: $(ls "$game" "$work/xdg/veldrane")"
[ -e "$game/chapter00.plan" ] && fail "a player chapter's plan was kept under a number"
grep -q "given.chapter" "$work/game.log" && fail "the chapter's loading reported a problem: $(cat "$work/game.log")"
echo "PASS: a chapter of the player's folder is listed and plays"
