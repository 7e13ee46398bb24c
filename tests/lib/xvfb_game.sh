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
    exit 1
}

# Xvfb picks a free display itself and reports its number, so parallel runs never collide.
start_display() {
    Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 50); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(tr -d '\n' <"$work/display")"
}

# start_game FOLDER EXECUTABLE [VAR=value ...]: runs the game windowed with software OpenGL and
# no saved progress from outside $work; sets $window to its window.
start_game() {
    local folder=$1 executable=$2
    shift 2
    mkdir -p "$work/xdg"
    (cd "$folder" && exec env XDG_DATA_HOME="$work/xdg" HOME="$work" LIBGL_ALWAYS_SOFTWARE=1 \
        VELDRANE_WINDOWED=1 "$@" "$executable") >"$work/game.log" 2>&1 &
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
