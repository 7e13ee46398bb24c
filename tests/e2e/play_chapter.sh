#!/bin/bash
# End-to-end run of the real game under Xvfb: splash, title, selection, conversation, brief,
# one route, Ctrl+Z and Ctrl+Y, submit, review, closing conversation, back to the selection; then checks game.cfg,
# and that replaying the run's recording reproduces its states and progress without a window.
# Usage: play_chapter.sh SOURCE_DIR OUTPUT_DIR
set -u
source_dir=$1
output_dir=$2
mkdir -p "$output_dir"

work_prefix=veldrane-e2e
. "$(dirname "$0")/../lib/xvfb_game.sh"

copy_game "$source_dir"

start_display
game_options="--windowed --record $work/run.rec"
start_game "$game" ./veldrane
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y: the window's place on the screen

alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game exited early ($1)"; }

skip_splash space  # Space cuts the splash as Escape does
alive splash

sleep 1         # the title fades in
press 358 252 SELECTLEVEL   # title: begin
press 110 212 INTRO  # selection: continue, chapter 1
key Escape      # skip the opening conversation
expect BRIEFPANEL
sleep 0.5
shot e2e-brief.png
press 110 266 NORMAL   # brief: continue

# Drag a route from 乙城 (450, 150) to 甲城 (200, 150).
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
move 320 260    # away from the cities, so the panel shows the whole area
sleep 0.3
shot e2e-play.png
alive planning

green_tick() {  # green pixels in the mark beside the first target (panel at 50,40; mark at 65,104)
    convert "$output_dir/$1" -crop 14x14+$((X + 64))+$((Y + 103)) +repage \
        -fx '(g > 0.6 && r < 0.4) ? 1 : 0' -format '%[fx:round(mean * w * h)]' info:
}
brief_shot() {
    key Escape
    expect BRIEFPANEL
    sleep 0.5
    shot "$1"
    key Escape
    expect NORMAL
}
# Ctrl+Z takes the route back: the target fails again; Ctrl+Y puts it back.
key ctrl+z
brief_shot e2e-brief-undone.png
key ctrl+y
# The brief panel's target row now carries a green tick where the first brief had a grey cross.
brief_shot e2e-brief-met.png
[ "$(green_tick e2e-brief.png)" = 0 ] || fail "the first brief already shows the target met"
[ "$(green_tick e2e-brief-undone.png)" = 0 ] || fail "the target still shows met after Ctrl+Z"
[ "$(green_tick e2e-brief-met.png)" -gt 5 ] || fail "the brief shows no tick once the route meets the target (after Ctrl+Y)"

press 222 351 REVIEW   # submit (shown only when the target holds)
key Escape      # review: straight to the present, then 40 frames of waiting
expect OUTRO
key Escape      # skip the closing conversation
expect SELECTLEVEL

bytes=$(od -An -tx1 "$game/game.cfg" 2>/dev/null | tr -d ' \n')
[ "$bytes" = "02000000" ] || fail "game.cfg holds '$bytes', expected 02000000"

# Back on the selection: exit leads to the title, whose end button closes the game.
press 110 252 TITLEMENU
press 358 292 TERMINATE
wait_game_end 5 "from the title (not back on the selection?)"

# The recording replays to the same states and the same progress, and writes nothing.
rm "$game/game.cfg"
replays_alike 2
[ -e "$game/game.cfg" ] && fail "the replay wrote game.cfg"
cp "$work/run.rec" "$output_dir/e2e-run.rec"
echo "PASS: chapter played and replayed, game.cfg = $bytes, screenshots and recording in $output_dir"
