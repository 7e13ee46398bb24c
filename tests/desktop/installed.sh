#!/bin/bash
# The game as `cmake --install` lays it out, in a prefix of its own: started from another folder it
# finds its data in the install tree, reaches the title, and writes nothing under the prefix.
# Usage: installed.sh BINARY_DIR
set -u
binary_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
work_prefix=veldrane-installed
. "$here/../lib/xvfb_game.sh"

prefix="$work/prefix"
cmake --install "$binary_dir" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install: $(tail -3 "$work/install.log")"
for path in games/veldrane share/games/veldrane/gfx/song10.zip share/games/veldrane/gfx/song10.glyphs share/games/veldrane/music/0.ogg \
    share/games/veldrane/level/level1.lua share/applications/org.lanternloom.veldrane.desktop \
    share/metainfo/org.lanternloom.veldrane.metainfo.xml share/icons/hicolor/48x48/apps/veldrane.png \
    share/man/man6/veldrane.6; do
    [ -e "$prefix/$path" ] || fail "not installed: $path"
done
[ -e "$prefix/share/games/veldrane/level/solutions" ] && fail "the reference solutions were installed"

mkdir -p "$work/elsewhere"
touch "$work/before-run"
sleep 1  # so anything written during the run is newer than the mark
start_display
start_game "$work/elsewhere" "$prefix/games/veldrane"
skip_splash
sleep 1
python3 "$here/../smoke/close_window.py" "$window" || fail "cannot ask the window to close"
wait_game_end 10 "after the window was closed"
grep -q "cannot be read\|will not be drawn" "$work/game.log" && fail "a resource is missing: $(head -1 "$work/game.log")"
written=$(find "$prefix" -newer "$work/before-run")
[ -z "$written" ] || fail "written under the prefix: $written"
echo "PASS: installed tree complete, title reached from another folder, nothing written under the prefix"
