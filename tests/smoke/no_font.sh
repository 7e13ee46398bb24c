#!/bin/bash
# Without its font the game must refuse to start with a clear message and status 1, not run silent.
# Usage: no_font.sh SOURCE_DIR
set -u
work_prefix=veldrane-nofont
source "$(dirname "$0")/../lib/xvfb_game.sh"
# The game reads everything beside its executable: a copy of it with every resource but the font.
mkdir -p "$work/game/gfx"
cp "$1/veldrane" "$work/game/"
cp -r "$1/music" "$1/level" "$work/game/"
cp "$1"/gfx/*.png "$work/game/gfx/"
start_display
(cd "$work/game" && timeout 30 env XDG_DATA_HOME="$work/xdg" HOME="$work" LIBGL_ALWAYS_SOFTWARE=1 \
    ./veldrane --windowed) >"$work/game.log" 2>&1
status=$?
cat "$work/game.log"
[ "$status" -eq 1 ] || fail "status $status, expected 1"
grep -q "^veldrane: cannot read the font .*cannot show any text" "$work/game.log" || fail "no clear message on stderr"
echo "PASS: no font, status 1"
