#!/bin/bash
# The real game on a full disk and beside a second copy of itself: a plan edit that cannot be saved
# is said (on the hint line, and on standard output naming the file and the cause), the kept file
# stays as it was, and once there is room again the next edit is saved and that is said; a second
# copy started on the same player's files says it saves nothing and leaves them as they are.
# Needs a small tmpfs of its own, so root (CI runs as root); skipped elsewhere.
# Usage: saves.sh SOURCE_DIR OUTPUT_DIR
set -u
source_dir=$1
output_dir=$2
mkdir -p "$output_dir"

work_prefix=veldrane-saves
. "$(dirname "$0")/../lib/xvfb_game.sh"

disk="$work/disk"
mkdir -p "$disk"
game_size=$(($(stat -c %s "$source_dir/veldrane") / 1048576 + 4))
if [ "$(id -u)" != 0 ] || ! mount -t tmpfs -o "size=${game_size}m" tmpfs "$disk" 2>/dev/null; then
    echo "skipped: a tmpfs of its own needs root"
    exit 77
fi
unmount() { umount "$disk" 2>/dev/null; cleanup; }
trap unmount EXIT

# The game's folder and the XDG data folder both on the small disk, the data linked from the tree.
game="$disk/game"
mkdir -p "$game/level" "$disk/xdg"
cp "$source_dir/veldrane" "$game/" || fail "no veldrane executable in $source_dir"
ln -s "$(realpath "$source_dir/gfx")" "$game/gfx"
ln -s "$(realpath "$source_dir/music")" "$game/music"
cp "$source_dir/tests/game/fixtures/chapter.lua" "$game/level/level1.lua"
for n in $(seq 2 20); do ln -s "$(realpath "$source_dir/level/level$n.lua")" "$game/level/level$n.lua"; done
rm -rf "$work/xdg"
ln -s "$disk/xdg" "$work/xdg"

start_display
start_game "$game" ./veldrane
eval "$(xdotool getwindowgeometry --shell "$window")"
skip_splash
sleep 1
press 358 252 SELECTLEVEL
press 110 212 INTRO
key Escape
expect BRIEFPANEL
press 110 266 NORMAL

drag() {  # drag FROM_X TO_X: a route along y = 150
    move "$1" 150
    xdotool mousedown 1
    expect DRAGGING
    for x in $(seq "$1" $(( ($2 - $1) / 4 )) "$2"); do
        move "$x" 150
        sleep 0.05
    done
    move "$2" 150
    xdotool mouseup 1
    expect NORMAL
}

# The first route is kept; then the disk fills and the second cannot be.
drag 450 200
sleep 0.5
plan="$game/chapter01.plan"
[ -s "$plan" ] || fail "no plan kept after the first route"
cp "$plan" "$work/kept-before"
dd if=/dev/zero of="$disk/filler" bs=1M count=$game_size 2>/dev/null
drag 200 450
sleep 0.5
shot saves-full-disk.png
grep -q "chapter01.plan could not be saved (No space left on device)" "$work/game.log" ||
    fail "the failed save is not said on standard output: $(tail -3 "$work/game.log")"
cmp -s "$plan" "$work/kept-before" || fail "the kept plan changed although the save failed"

# Room again: the next edit is saved, and that is said.
rm -f "$disk/filler"
xdotool key ctrl+z
sleep 0.8
grep -q "saving works again" "$work/game.log" || fail "the return to working saves is not said"
grep -q "^undo" "$plan" || fail "the plan saved after the disk had room again is not the newest"
cp "$plan" "$work/kept-after"

# A second copy on the same files saves nothing and says so.
first_pid=$game_pid
second_log="$work/second.log"
(cd "$game" && exec env XDG_DATA_HOME="$work/xdg" HOME="$work" LIBGL_ALWAYS_SOFTWARE=1 ./veldrane --windowed) \
    >"$second_log" 2>&1 &
second_pid=$!
for _ in $(seq 50); do
    grep -q "another copy" "$second_log" && break
    sleep 0.1
done
kill "$second_pid" 2>/dev/null
wait "$second_pid" 2>/dev/null
grep -q "another copy of the game is using the player's files" "$second_log" ||
    fail "the second copy did not say it saves nothing: $(head -3 "$second_log")"
cmp -s "$plan" "$work/kept-after" || fail "the second copy changed the kept plan"
game_pid=$first_pid
echo "saves: said on a full disk, recovered, and a second copy saved nothing"
