#!/bin/bash
# End-to-end run of the real game under Xvfb asking for every hint step of chapter 5: the hint line
# names the key, each press of H shows the next step over the map, the last draws the winning
# route as a ghost in the hint's own pink, and the steps used are kept in the chapter's plan file.
# Usage: hints.sh SOURCE_DIR OUTPUT_DIR
set -u
source_dir=$1
output_dir=$2
mkdir -p "$output_dir"

work_prefix=veldrane-hints
. "$(dirname "$0")/../lib/xvfb_game.sh"

copy_game "$source_dir"
cp "$source_dir/level/level5.lua" "$game/level/level5.lua"
mkdir -p "$work/xdg/veldrane"
printf '\x05\x00\x00\x00' >"$work/xdg/veldrane/game.cfg"  # chapters 1 to 5 open, 5 chosen

start_display
start_game "$game" ./veldrane
eval "$(xdotool getwindowgeometry --shell "$window")"

# Pink pixels (the hint ghosts' colour: red well over green, blue over green; neither people's)
# around the middle of the route from 云墟 (470, 110) to 青陂 (140, 200).
pink_on_route() {
    convert "$output_dir/$1" -crop 40x24+$((X + 285))+$((Y + 143)) +repage \
        -fx '(r > 0.2 && r > 1.6 * g && b > g) ? 1 : 0' -format '%[fx:round(mean * w * h)]' info:
}

skip_splash
sleep 1
press 358 252 SELECTLEVEL
press 110 212 INTRO
key Escape
expect BRIEFPANEL
sleep 0.5
shot hints-brief.png
key h
expect NORMAL
sleep 0.5
shot hints-1.png
before=$(pink_on_route hints-1.png)
key h
sleep 0.3
key h
sleep 0.5
move 320 300
sleep 0.3
shot hints-3.png
after=$(pink_on_route hints-3.png)
[ "$after" -gt $((before + 20)) ] || fail "no ghost route on the map after every hint step ($before, then $after pink pixels)"

plan=$(find "$work" -name chapter05.plan | head -1)
[ -n "$plan" ] || fail "no plan file kept for chapter 5"
grep -qx '# hints-used 3' "$plan" || fail "the steps used are not kept: $(head -3 "$plan")"

# Back in the selection, the hint-step dots under chapter 5's cell: the first two (2 by 2 pixels,
# 4 apart, from x 180 on the row at y 142), clear of the chosen chapter's marker line.
key Escape
expect BRIEFPANEL
press 330 266 SELECTLEVEL
move 320 300
dots=0
for _ in $(seq 10); do  # a loaded machine may take a moment to draw the selection
    sleep 0.3
    shot hints-selection.png
    dots=$(convert "$output_dir/hints-selection.png" -crop 7x2+$((X + 180))+$((Y + 142)) +repage \
        -fx '(r > 0.35 && g > 0.35 && b < 0.25) ? 1 : 0' -format '%[fx:round(mean * w * h)]' info:)
    [ "$dots" -ge 4 ] && break
done
[ "$dots" -ge 4 ] || fail "no hint-step dots under chapter 5 in the selection ($dots yellow pixels)"
echo "PASS: every hint step of chapter 5 asked for; the ghost shows ($before, then $after pink pixels); screenshots in $output_dir"
