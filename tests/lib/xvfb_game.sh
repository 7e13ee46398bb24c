# Shared by the runs of the real game under Xvfb: a private work folder, clean-up on every exit,
# a display of our own, and the game's window. Source it, then call start_display and start_game.
# Expects: $work_prefix (name for the temporary folder).
work=$(mktemp -d "/tmp/${work_prefix:-veldrane-run}-XXXXXX")
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "$game_pid" ] && wait "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP  # so a timeout still cleans up
fail() {
    echo "FAIL: $*"
    [ -f "$work/game.log" ] && tail -20 "$work/game.log"
    # A display that stopped answering is told apart from a game that could not use it.
    if [ -n "$xvfb_pid" ]; then
        kill -0 "$xvfb_pid" 2>/dev/null && echo "Xvfb $DISPLAY is running" || echo "Xvfb $DISPLAY has ended"
        [ -s "$work/xvfb.log" ] && tail -5 "$work/xvfb.log"
    fi
    exit 1
}

# start_display [WIDTHxHEIGHT]: Xvfb picks a free display itself and reports its number, so
# parallel runs never collide.
start_display() {
    Xvfb -displayfd 3 -screen 0 "${1:-640x480}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 50); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(tr -d '\n' <"$work/display")"
}

# start_game FOLDER EXECUTABLE [VAR=value ...]: runs the game with software OpenGL, its state log
# in $states and no saved progress from outside $work; sets $window to its window. Windowed
# unless $game_options says otherwise (Xvfb alone has no window manager for full screen).
game_options=--windowed
states="$work/states"
start_game() {
    local folder=$1 executable=$2
    shift 2
    mkdir -p "$work/xdg"
    (cd "$folder" && exec env XDG_DATA_HOME="$work/xdg" HOME="$work" LIBGL_ALWAYS_SOFTWARE=1 \
        VELDRANE_STATE_LOG="$states" "$@" "$executable" $game_options) >"$work/game.log" 2>&1 &
    game_pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name '^VELDRANE$' 2>/dev/null | head -1)
        [ -n "$window" ] && break
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended during start-up"
        sleep 0.1
    done
    [ -n "$window" ] || fail "no VELDRANE window appeared"
    timeout 10 xdotool windowfocus --sync "$window" || fail "cannot focus the window"
}

# wait_game_end SECONDS WHY: the game must end by itself within SECONDS, with status 0.
wait_game_end() {
    for _ in $(seq $(($1 * 10))); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null && fail "the game did not end $2"
    wait "$game_pid"
    local status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "the game ended with status $status"
}

# The game's state numbers by name, from its own table (`veldrane-lab layout`; ctest sets VELDRANE_LAB).
declare -A state_numbers=()
[ -x "${VELDRANE_LAB:-}" ] || fail "VELDRANE_LAB does not name the built veldrane-lab"
while read -r name number; do state_numbers[$name]=$number; done < <("$VELDRANE_LAB" layout |
    python3 -c 'import json, sys; [print(k, v) for k, v in json.load(sys.stdin)["states"].items()]')
# state NAME: its number.
state() {
    [ -n "${state_numbers[$1]:-}" ] || fail "no state named $1"
    echo "${state_numbers[$1]}"
}

# expect STATE [SECONDS]: waits until the game's next new state is STATE (a name; states it passes
# through on the way are skipped); fails after SECONDS (15 by default).
seen=0
expect() {
    local want limit=${2:-15} line
    want=$(state "$1")
    for _ in $(seq $((limit * 10))); do
        while [ -f "$states" ] && line=$(sed -n "$((seen + 1))p" "$states") && [ -n "$line" ]; do
            seen=$((seen + 1))
            [ "$line" = "$want" ] && return 0
        done
        kill -0 "$game_pid" 2>/dev/null || fail "the game exited while waiting for state $want"
        sleep 0.1
    done
    fail "state $want did not come within ${limit}s (states so far: $(tr '\n' ' ' <"$states" 2>/dev/null))"
}

# skip_splash [KEY]: one second of silence, then five splash images; KEY (Escape unless given; Space
# and Return cut it too) cuts each short until the title is up.
skip_splash() {
    local title
    title=$(state TITLEMENU)
    for _ in $(seq 60); do
        grep -qx "$title" "$states" 2>/dev/null && break
        xdotool key "${1:-Escape}"
        sleep 0.3
    done
    expect TITLEMENU 5
}

# press_at X Y STATE: holds the left button at screen point X,Y until the game reaches STATE (a name), then
# lets go, so a slow frame can never miss the press.
press_at() {
    xdotool mousemove --sync "$1" "$2"
    sleep 0.1
    xdotool mousedown 1
    expect "$3"
    xdotool mouseup 1
    sleep 0.1
}

# copy_game SOURCE_DIR: a private copy of the game's folder in $game ($work/game) with the small test
# chapter as chapter 1, the real ones after it (the game counts the chapters its folder holds), and
# no saved progress.
copy_game() {
    game="$work/game"
    mkdir -p "$game/level"
    cp "$1/veldrane" "$game/" || fail "no veldrane executable in $1"
    cp -r "$1/gfx" "$1/music" "$game/"
    cp "$1/tests/game/fixtures/chapter.lua" "$game/level/level1.lua"
    for n in $(seq 2 20); do ln -s "$(realpath "$1/level/level$n.lua")" "$game/level/level$n.lua"; done
}

# In the window (X, Y from xdotool getwindowgeometry): move X Y; press X Y STATE; key KEY; and
# shot NAME, a screenshot into $output_dir.
move() { xdotool mousemove --sync $((X + $1)) $((Y + $2)); }
press() { press_at $((X + $1)) $((Y + $2)) "$3"; }
key() {
    xdotool key "$1"
    sleep 0.3
}
shot() { import -window root "$output_dir/$1" || fail "screenshot $1"; }

# replays_alike PROGRESS: $work/run.rec, replayed without a window, passes the states the live run
# logged and ends at progress PROGRESS.
replays_alike() {
    (cd "$work" && timeout 20 "$game/veldrane" --replay "$work/run.rec") >"$work/replay.out" 2>"$work/replay.err" ||
        fail "the replay failed: $(cat "$work/replay.err")"
    { cat "$states"; echo "progress $1"; } >"$work/live.out"
    diff "$work/live.out" "$work/replay.out" >"$work/replay.diff" || fail "the replay differs: $(cat "$work/replay.diff")"
}
