#!/bin/bash
# The real game in English under Xvfb: with --lang en, the title's language control shows English
# in use, and chapter 1 (the real one) is played from its conversation through its brief panel, one
# route and the review to its closing conversation; the recording keeps the language and replays
# the same run. Then the first start follows the environment (LANG=en_US.UTF-8), a click on 中文
# switches the game to Chinese, and that choice is kept over the environment at the next start.
# Usage: english.sh SOURCE_DIR OUTPUT_DIR
set -u
source_dir=$1
output_dir=$2
mkdir -p "$output_dir"

work_prefix=veldrane-english
. "$(dirname "$0")/../lib/xvfb_game.sh"

copy_game "$source_dir"
cp "$source_dir/level/level1.lua" "$game/level/level1.lua"  # the real first chapter, in its own words

alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game exited early ($1)"; }
# Amber pixels (the language in use) in the title's box of language K (0 中文, 1 English).
amber_in_choice() {
    local boxes=("240 350" "330 350") x y
    read -r x y <<<"${boxes[$2]}"
    convert "$output_dir/$1" -crop 70x20+$((X + x))+$((Y + y)) +repage \
        -fx '(r > 0.9 && g > 0.65 && g < 0.9 && b < 0.5) ? 1 : 0' -format '%[fx:round(mean * w * h)]' info:
}

start_display
game_options="--windowed --lang en --record $work/run.rec"
start_game "$game" ./veldrane
eval "$(xdotool getwindowgeometry --shell "$window")"
skip_splash space
sleep 1
shot english-title.png
[ "$(amber_in_choice english-title.png 1)" -gt 20 ] || fail "the title does not show English in use"
[ "$(amber_in_choice english-title.png 0)" = 0 ] || fail "the title shows 中文 in use under --lang en"

press 358 252 SELECTLEVEL
sleep 0.5
shot english-selection.png
press 110 212 INTRO
sleep 2.5  # the first line types out
shot english-intro-1.png
key space
key space
sleep 2.5
shot english-intro-2.png
key Escape
expect BRIEFPANEL
sleep 0.5
shot english-brief.png
press 110 266 NORMAL

# Heronholm (460, 200) toward Cloudroost (160, 150): the Summerfolk come back to Heronholm.
move 460 200
sleep 0.2
xdotool mousedown 1
expect DRAGGING
for x in 420 360 300 240 180 160; do
    move "$x" 150
    sleep 0.05
done
sleep 0.2
xdotool mouseup 1
expect NORMAL
sleep 0.3
shot english-play.png
alive planning
press 222 351 REVIEW
sleep 1
shot english-review.png
key Escape
expect OUTRO
sleep 2.5
shot english-outro.png
key Escape
expect SELECTLEVEL
press 110 252 TITLEMENU
press 358 292 TERMINATE
wait_game_end 5 "from the title"

cp "$work/run.rec" "$output_dir/english-run.rec"
grep -qx "language en" "$work/run.rec" || fail "the recording does not keep the language"
grep -q "^language" "$game/settings.cfg" 2>/dev/null && fail "--lang was kept in settings.cfg"
rm -f "$game/game.cfg"
replays_alike 2

# The first start follows the environment; a click on 中文 is the player's choice, kept over it.
: >"$states"
seen=0
game_options="--windowed"
start_game "$game" ./veldrane LANG=en_US.UTF-8 LANGUAGE=
skip_splash space
sleep 1
shot english-title-from-environment.png
[ "$(amber_in_choice english-title-from-environment.png 1)" -gt 20 ] || fail "LANG=en_US.UTF-8 did not start in English"
move 275 360
xdotool mousedown 1
sleep 0.3
xdotool mouseup 1
sleep 0.5
shot english-title-chose-chinese.png
[ "$(amber_in_choice english-title-chose-chinese.png 0)" -gt 20 ] || fail "a click on 中文 did not switch to Chinese"
grep -qx "language zh" "$game/settings.cfg" || fail "the choice of 中文 was not kept in settings.cfg"
press 358 292 TERMINATE
wait_game_end 5 "from the title"

: >"$states"
seen=0
start_game "$game" ./veldrane LANG=en_US.UTF-8
skip_splash space
sleep 1
shot english-title-kept.png
[ "$(amber_in_choice english-title-kept.png 0)" -gt 20 ] || fail "the kept choice of 中文 did not win over LANG"
press 358 292 TERMINATE
wait_game_end 5 "from the title"
echo "PASS: chapter 1 played in English and replayed; the language followed LANG, then the player's kept choice"
