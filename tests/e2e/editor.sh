#!/bin/bash
# The real game's chapter editor under Xvfb: a two-city chapter made from the title (the starting
# cities deleted, two placed on the map, a population, a target, names, an opening line and a title typed
# through the system's text input), test played and won, published with its par, then found in
# the selection's second row and played from there.
# Usage: editor.sh SOURCE_DIR OUTPUT_DIR
set -u
source_dir=$1
output_dir=$2
mkdir -p "$output_dir"

work_prefix=veldrane-e2e-editor
. "$(dirname "$0")/../lib/xvfb_game.sh"

copy_game "$source_dir"
click() {
    move "$1" "$2"
    sleep 0.1
    xdotool click 1
    sleep 0.4
}
keys() {
    local n=$1
    shift
    for _ in $(seq "$n"); do key "$@"; done
}
# drag FROM_X TO_X Y STATE: a route drawn along the line y, the state reached once let go.
drag() {
    move "$1" "$3"
    sleep 0.2
    xdotool mousedown 1
    expect DRAGGING
    for x in $(seq "$1" $(( $2 > $1 ? 40 : -40 )) "$2") "$2"; do
        move "$x" "$3"
        sleep 0.05
    done
    sleep 0.2
    xdotool mouseup 1
    expect "$4"
}

# Where the title's 制作章节 and the editor's controls are, from the game's own layout: editor_control
# N gives the centre of control N (0 undo, 1 redo, 2 test play, 3 publish, 4 back).
read -r title_x title_y control_x control_y control_pitch < <("$VELDRANE_LAB" layout | python3 -c '
import json, sys
j = json.load(sys.stdin)
t, c = j["titleEditor"], j["editorFirstControl"]
print(t["x"] + t["w"] // 2, t["y"] + t["h"] // 2, c["x"] + c["w"] // 2, c["y"] + c["h"] // 2, j["editorControlPitch"])')
control_at() { echo $((control_x + control_pitch * $1)) "$control_y"; }

start_display
start_game "$game" ./veldrane
eval "$(xdotool getwindowgeometry --shell "$window")"
skip_splash
sleep 1
press "$title_x" "$title_y" EDITOR   # the title's 制作章节

# Cities: the two it starts with deleted (Delete acts on the city shown), two placed on the map;
# the first's 夏族 a million by keys (↓ to the field, Shift+→ ten steps of 0.1), and each named:
# Enter, the old name taken off, the new one typed through the text input.
key Delete
key Delete
click 200 150
click 450 150
key Left
keys 5 Down
key shift+Right
keys 2 Up
key Return
keys 3 BackSpace
xdotool type --delay 100 "甲城"
key Return
keys 3 Up
key Right
keys 3 Down
key Return
keys 3 BackSpace
xdotool type --delay 100 "乙城"
key Return
shot editor-cities.png

# A target: 乙城's 夏族 above 100,000.
keys 2 Tab
key Down
key Return   # 新增
keys 2 Down
keys 2 Right   # 全部城市, 甲城, then 乙城
keys 3 Down
keys 9 Left    # 1,000,000 down to 100,000
shot editor-target.png

# The opening's one line.
keys 2 Tab
key Down
key Return   # 新增
keys 3 Down
key Return
xdotool type --delay 100 "试一试。"
key Return
# And the chapter's title, as the list of player chapters shows it.
key Down
key Return
xdotool type --delay 100 "两座城"
key Return
shot editor-intro.png

# Test play: the conversation, the brief panel, the route from 乙城 toward 甲城, the review.
press $(control_at 2) INTRO
key Escape
expect BRIEFPANEL
press 110 266 NORMAL
drag 450 200 150 NORMAL
sleep 0.3
press 222 351 REVIEW
key Escape
expect OUTRO
key Escape
expect EDITOR

# Published: the job's progress, then the chapter in the player's chapters folder.
click $(control_at 3)
for _ in $(seq 300); do
    grep -q "^published \|^NOT SAVED " "$work/game.log" && break
    sleep 0.1
done
sleep 0.3
shot editor-published.png
grep -q "^published " "$work/game.log" || fail "nothing was published: $(tail -5 "$work/game.log")"
# Where the game says it kept it: the first of the player's folders that takes it.
chapter=$(sed -n 's/^published //p' "$work/game.log" | head -1)
case "$chapter" in /*) ;; *) chapter="$game/$chapter" ;; esac
[ -f "$chapter" ] || fail "no chapter at $chapter"
[ "$(basename "$(dirname "$chapter")")" = chapters ] || fail "the chapter is not in a chapters folder: $chapter"
grep -q "乙城" "$chapter" || fail "the chapter file lacks the typed name: $(cat "$chapter")"
grep -q "试一试。" "$chapter" || fail "the chapter file lacks the typed line: $(cat "$chapter")"
grep -q "两座城" "$chapter" || fail "the chapter file lacks the typed title: $(cat "$chapter")"
(cd "$source_dir" && "$VELDRANE_LAB" check "$chapter") >"$work/check.log" 2>&1 ||
    fail "the lab's check refuses the published chapter: $(cat "$work/check.log")"

# Played from the selection's second row.
press $(control_at 4) TITLEMENU
press 358 252 SELECTLEVEL
read -r cell_x cell_y < <("$VELDRANE_LAB" layout | python3 -c '
import json, sys
r = json.load(sys.stdin)["playerChapterRow"]
print(r["x"] + 100, r["y"] + r["h"] // 2)')
move "$cell_x" "$cell_y"
xdotool click 1
sleep 0.5
shot editor-selection.png
press 110 212 INTRO
key Escape
expect BRIEFPANEL
press 110 266 NORMAL
drag 450 200 150 NORMAL
sleep 0.3
press 222 351 REVIEW
key Escape
expect OUTRO
key Escape
expect SELECTLEVEL
ls "$game"/player-*.won.plan >/dev/null 2>&1 || fail "the published chapter's win was not kept by its fingerprint"
echo "PASS: a chapter made in the editor is test played, published and played from the selection"
