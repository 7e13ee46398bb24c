#!/bin/bash
# The real game's options screen under Xvfb, by the pointer and by the keyboard alone: opened from
# the title, the effects volume, the palette, the text speed and the window mode changed, back on
# the title; the game started again keeps every choice (a later change writes them back from what
# it read); opened from a chapter's brief panel, it goes back there.
# Usage: options.sh SOURCE_DIR OUTPUT_DIR
set -u
source_dir=$1
output_dir=$2
mkdir -p "$output_dir"

work_prefix=veldrane-options
. "$(dirname "$0")/../lib/xvfb_game.sh"

copy_game "$source_dir"
settings="$game/settings.cfg"
open_title() {
    start_game "$game" ./veldrane
    eval "$(xdotool getwindowgeometry --shell "$window")"
    skip_splash
    sleep 1
}
kept() { grep -qx "$1" "$settings" 2>/dev/null || fail "settings.cfg lacks \"$1\": $(tr '\n' '|' <"$settings" 2>/dev/null)"; }
click() {
    move "$1" "$2"
    sleep 0.1
    xdotool click 1
    sleep 0.4
}

start_display
open_title
# The control under the title's language control opens the options.
press 320 390 OPTIONS
click 345 104  # the effects' −
click 430 284  # the palette: the next preset
shot options-mouse.png
# By keys alone from the row clicked last (the palette): up to the text speed, → to the next
# speed; up past the scaling to the display, Enter for a window.
key Up
key Right
key Up
key Up
key Return
sleep 0.4
shot options-keys.png
key Escape
expect TITLEMENU
kept "effects 6"
kept "palette 1"
kept "text-speed fast"
kept "display window"

# Started again: a change of the mute writes back every choice it read.
kill "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""
: >"$states"
seen=0
open_title
key o
expect OPTIONS
click 430 134  # the mute
kept "mute 1"
kept "effects 6"
kept "palette 1"
kept "text-speed fast"
kept "display window"
key Escape
expect TITLEMENU

# From a chapter's brief panel, and back to it.
press 358 252 SELECTLEVEL
press 110 212 INTRO
key Escape
expect BRIEFPANEL
key o
expect OPTIONS
shot options-from-brief.png
key Escape
expect BRIEFPANEL
echo "PASS: options kept across a restart and back where they were opened; screenshots in $output_dir"
