#!/bin/bash
# Replays a recorded whole chapter headless and compares the states and progress it prints with
# those of the live run it was recorded from.
# Usage: replay_fixture.sh SOURCE_DIR GAME
set -u
source_dir=$1
game=$2
here=$(dirname "$0")
work=$(mktemp -d /tmp/veldrane-replay-XXXXXX)
trap 'rm -rf "$work"' EXIT

# The game's folder as the live run had it: its art, the small fixture chapter as chapter 1 and the
# real ones after it (the game counts the chapters its folder holds).
mkdir -p "$work/level"
cp "$game" "$work/veldrane" || { echo "FAIL: no game executable at $game"; exit 1; }
ln -s "$source_dir/gfx" "$work/gfx"
ln -s "$source_dir/music" "$work/music"
cp "$source_dir/tests/game/fixtures/chapter.lua" "$work/level/level1.lua"
for n in $(seq 2 20); do ln -s "$source_dir/level/level$n.lua" "$work/level/level$n.lua"; done

timeout 20 "$work/veldrane" --replay "$here/chapter.rec" >"$work/out" 2>"$work/err" ||
    { echo "FAIL: the replay failed: $(cat "$work/err")"; exit 1; }
diff "$here/chapter.expected" "$work/out" || { echo "FAIL: the replay differs from the live run"; exit 1; }
[ -e "$work/game.cfg" ] && { echo "FAIL: the replay wrote game.cfg"; exit 1; }

# The winning route drawn, the pointer moved onto 提交, Ctrl+Z pressed, then a click without moving:
# the undone plan meets no target, so no review and no progress.
timeout 20 "$work/veldrane" --replay "$here/stale_submit.rec" >"$work/stale" 2>"$work/err" ||
    { echo "FAIL: the stale-submit replay failed: $(cat "$work/err")"; exit 1; }
grep -qx 5 "$work/stale" && { echo "FAIL: a click on the hidden 提交 started the review"; exit 1; }
[ "$(tail -n 1 "$work/stale")" = "progress 1" ] || { echo "FAIL: the stale-submit replay ended with $(tail -n 1 "$work/stale")"; exit 1; }

# The same run with a chapter 1 that fails to load: its error, written without a line end, runs into
# neither the next state's number nor the last line.
cp "$source_dir/tests/model/hostile/huge_list.lua" "$work/level/level1.lua"
timeout 20 "$work/veldrane" --replay "$here/chapter.rec" >"$work/broken" 2>"$work/err" ||
    { echo "FAIL: the replay of a broken chapter failed: $(cat "$work/err")"; exit 1; }
grep -q "lists more than 50 cities$" "$work/broken" ||
    { echo "FAIL: the broken chapter's error is not a line of its own: $(cat "$work/broken")"; exit 1; }
[ "$(tail -n 1 "$work/broken")" = "progress 1" ] ||
    { echo "FAIL: the broken chapter's replay ended with $(tail -n 1 "$work/broken")"; exit 1; }
cp "$source_dir/tests/game/fixtures/chapter.lua" "$work/level/level1.lua"

# A recording cut short, and one of another format, are refused with status 2 and a message.
head -n 5 "$here/chapter.rec" >"$work/cut.rec"
printf 'something else\n' >"$work/other.rec"
for bad in cut.rec other.rec missing.rec; do
    "$work/veldrane" --replay "$work/$bad" >/dev/null 2>"$work/err"
    status=$?
    [ "$status" -eq 2 ] || { echo "FAIL: $bad gave status $status"; exit 1; }
    grep -q "$bad" "$work/err" || { echo "FAIL: $bad: no message naming the file"; exit 1; }
done
echo "PASS: the recorded chapter replays to the live run's states and progress"
