#!/bin/bash
# The real full-screen path: Xvfb at 1280x1024 with openbox. Full screen shows the 640x480 picture
# doubled to 1280x960, centred, with whole pixels; Alt+Enter gives a 640x480 window and back; a
# click on 开始 (begin) reaches the chapter selection in each.
# Usage: window_manager.sh SOURCE_DIR OUTPUT_DIR (screenshots go there)
set -u
source_dir=$(cd "$1" && pwd)
output_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$output_dir"
work_prefix=veldrane-wm
. "$here/../lib/xvfb_game.sh"
[ -x "$source_dir/veldrane" ] || fail "no veldrane executable in $source_dir"

start_display 1280x1024
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" 2>/dev/null; cleanup' EXIT
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || fail "openbox did not start"

game_options=--fullscreen
start_game "$work" "$source_dir/veldrane"
skip_splash
sleep 1.5  # the title fades in

# geometry: the game's drawing area on the screen as X, Y, WIDTH, HEIGHT. xwininfo, because under a
# reparenting window manager xdotool reports the frame's place, not the client's.
geometry() {
    local info
    info=$(xwininfo -id "$window")
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
    echo "window ${WIDTH}x${HEIGHT} at $X,$Y"
}
# screen_shot NAME MODE: the whole screen, checked as full screen or as a window.
screen_shot() {
    import -window root -depth 8 "ppm:$work/screen.ppm" || fail "screenshot $1"
    convert "$work/screen.ppm" "$output_dir/$1"
    python3 "$here/letterbox_check.py" "$work/screen.ppm" "$2" $X $Y || fail "the $2 picture in $1 is wrong"
}
# begin_and_back OFFSET_X OFFSET_Y SCALE: 开始 on the title opens the selection; 退出 returns.
begin_and_back() {
    press_at $(($1 + 358 * $3)) $(($2 + 252 * $3)) SELECTLEVEL
    press_at $(($1 + 110 * $3)) $(($2 + 252 * $3)) TITLEMENU
}

geometry
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 1024 ] || fail "full screen is ${WIDTH}x${HEIGHT}, not the whole 1280x1024"
screen_shot wm-fullscreen.png fullscreen
begin_and_back 0 32 2

xdotool key alt+Return
sleep 1
geometry
[ "$WIDTH" = 640 ] && [ "$HEIGHT" = 480 ] || fail "Alt+Enter gave a ${WIDTH}x${HEIGHT} window, not 640x480"
sleep 1.5  # the title fades in again after returning from the selection
screen_shot wm-window.png window
begin_and_back "$X" "$Y" 1

xdotool key alt+Return
sleep 1
geometry
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 1024 ] || fail "Alt+Enter did not return to full screen (${WIDTH}x${HEIGHT})"
screen_shot wm-fullscreen-again.png fullscreen
press_at 716 536 SELECTLEVEL

python3 "$here/../smoke/close_window.py" "$window" || fail "cannot ask the window to close"
wait_game_end 10 "after the window was closed"
echo "PASS: full screen letterboxed 1280x960 with whole pixels, 640x480 window and back, clicks mapped in both"
