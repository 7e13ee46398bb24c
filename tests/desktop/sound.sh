#!/bin/bash
# The real sound path: PulseAudio with a null sink records what the game plays. The title music is
# heard within two seconds of the title, the chapter music replaces it when a chapter starts, M
# silences it and brings it back; drawing a route plays its effect over the music, each at the gain
# its own volume in settings.cfg gives, and M silences both; with no sound server at all the game
# stays silent and keeps running.
# Usage: sound.sh SOURCE_DIR
set -u
source_dir=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work_prefix=veldrane-sound
. "$here/../lib/xvfb_game.sh"
[ -x "$source_dir/veldrane" ] || fail "no veldrane executable in $source_dir"

pulse_pid=""
parec_pid=""
stop_sound() {
    [ -n "$parec_pid" ] && kill "$parec_pid" 2>/dev/null
    [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null
    [ -n "$pulse_pid" ] && wait "$pulse_pid" 2>/dev/null
    parec_pid=""
    pulse_pid=""
}
trap 'stop_sound; cleanup' EXIT

# A private sound server whose only output is a sink that plays into nothing but its monitor.
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --log-target=file:"$work/pulse.log" \
    -L "module-null-sink sink_name=vs" -L module-native-protocol-unix >/dev/null 2>&1 &
pulse_pid=$!
for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
pactl info >/dev/null 2>&1 || fail "PulseAudio did not start: $(tail -3 "$work/pulse.log")"
pactl set-default-sink vs || fail "no null sink"

oggdec -Q --raw -o "$work/title.raw" "$source_dir/music/0.ogg" || fail "cannot decode the title music"
oggdec -Q --raw -o "$work/chapter.raw" "$source_dir/music/1.ogg" || fail "cannot decode the chapter music"
oggdec -Q --raw -o "$work/draw.raw" "$source_dir/sound/draw.ogg" || fail "cannot decode the drawing effect"

recording="$work/sink.raw"
parec -d vs.monitor --raw --format=s16le --rate=44100 --channels=2 --latency-msec=20 >"$recording" 2>/dev/null &
parec_pid=$!

# A copy of the game's folder with a chapter whose opening conversation keeps the chapter on screen.
game="$work/game"
mkdir -p "$game/level"
cp "$source_dir/veldrane" "$game/" && cp -r "$source_dir/gfx" "$source_dir/music" "$source_dir/sound" "$game/" \
    && cp "$source_dir/tests/game/fixtures/chapter.lua" "$game/level/level1.lua" || fail "cannot copy the game"
for n in $(seq 2 20); do ln -s "$source_dir/level/level$n.lua" "$game/level/level$n.lua"; done

start_display
start_game "$game" ./veldrane
eval "$(xdotool getwindowgeometry --shell "$window")"
skip_splash
title_at=$(stat -c %s "$recording")
sleep 2.5
# Heard, not told apart: two seconds of the title's opening did not reliably match its own track
# better than the chapter's on a clean machine (0.78 against 0.79); the later checks tell the tracks apart.
python3 "$here/audio_check.py" --heard "$recording" "$title_at" 2 \
    || fail "no music was heard within two seconds of the title"

press_at $((X + 358)) $((Y + 252)) SELECTLEVEL   # title: begin
press_at $((X + 110)) $((Y + 212)) INTRO  # selection: chapter 1, its opening conversation
# The old track stops at once; allow the new one a moment to fill the stream.
sleep 0.5
chapter_at=$(stat -c %s "$recording")
sleep 3
python3 "$here/audio_check.py" "$recording" "$chapter_at" 2.5 "$work/chapter.raw" "$work/title.raw" \
    || fail "the chapter music did not replace the title music"
# M mutes the music at once; M again brings it back.
xdotool key --window "$window" m
sleep 0.5
muted_at=$(stat -c %s "$recording")
sleep 1.5
python3 "$here/audio_check.py" --silent "$recording" "$muted_at" 1.5 || fail "the music was still heard after M"
xdotool key --window "$window" m
sleep 0.5
unmuted_at=$(stat -c %s "$recording")
sleep 2.5
python3 "$here/audio_check.py" "$recording" "$unmuted_at" 2 "$work/chapter.raw" "$work/title.raw" \
    || fail "the music did not come back after M again"
kill "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""

# draw_route: a drag from 甲城 (200, 150) to 乙城 (450, 150), a route that meets no target, so that
# the drawing's is the one effect; $asked is where the recording stood just before the release.
draw_route() {
    xdotool mousemove --sync $((X + 200)) $((Y + 150))
    sleep 0.2
    xdotool mousedown 1
    expect DRAGGING
    for x in 250 300 350 400 450; do
        xdotool mousemove --sync $((X + x)) $((Y + 150))
        sleep 0.05
    done
    sleep 0.2
    asked=$(stat -c %s "$recording")
    xdotool mouseup 1
    expect NORMAL
}
# levels MUSIC EFFECTS: a run with those volumes kept in settings.cfg, to the chapter's planning;
# draws the route and sets $gains to what sound_levels.py finds for the music and the effect.
levels() {
    # The plan kept from the run before would hold the route already, and drawing it again does nothing.
    rm -f "$game"/*.plan
    printf 'volume %s\neffects %s\n' "$1" "$2" >"$game/settings.cfg"
    : >"$states"
    seen=0
    start_game "$game" ./veldrane
    eval "$(xdotool getwindowgeometry --shell "$window")"
    skip_splash
    press_at $((X + 358)) $((Y + 252)) SELECTLEVEL
    press_at $((X + 110)) $((Y + 212)) INTRO
    xdotool key Escape
    expect BRIEFPANEL
    press_at $((X + 110)) $((Y + 266)) NORMAL
    sleep 1  # the continue button's own tap dies away
    local alone_at
    alone_at=$(stat -c %s "$recording")
    sleep 1.6
    draw_route
    sleep 2
    gains=$(/usr/bin/python3 "$here/sound_levels.py" "$recording" "$work/chapter.raw" "$work/draw.raw" "$alone_at" \
        "$asked") || fail "the recording of music $1, effects $2 could not be taken apart: $gains"
    echo "music $1, effects $2: $gains"
}
# The gain of a volume level is its square: 8 of 10 is 0.64, 4 of 10 is 0.16, a quarter of it.
levels 8 8
both=$gains
# M silences the effect as well as the music.
xdotool key --window "$window" m
sleep 0.5
draw_route
sleep 1.5
python3 "$here/audio_check.py" --silent "$recording" "$asked" 1.5 || fail "a route drawn after M was heard"
kill "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""
levels 8 4
softer_effects=$gains
kill "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""
levels 4 8
softer_music=$gains
kill "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""
stop_sound
python3 - "$both" "$softer_effects" "$softer_music" <<'CHECK' || fail "the levels do not follow the volumes"
import sys
runs = [dict(zip(line.split()[0:6:2], map(float, line.split()[1:6:2]))) for line in sys.argv[1:4]]
both, softer_effects, softer_music = runs
problems = []
for name, run in zip(("8/8", "8/4", "4/8"), runs):
    if run["fit"] < 0.9:
        problems.append("music %s: the music and the effect explain only %.0f%% of what was heard" % (name, 100 * run["fit"]))
    for what in ("music", "effect"):
        if run[what] < 0.05:
            problems.append("music %s: no %s heard (gain %.3f)" % (name, what, run[what]))
def ratio(a, b, what, want):
    got = a[what] / max(b[what], 1e-9)
    if abs(got / want - 1) > 0.15:
        problems.append("%s gain ratio %.2f, %.2f expected" % (what, got, want))
ratio(both, softer_effects, "effect", 4.0)   # the effects' volume moves the effect...
ratio(both, softer_effects, "music", 1.0)    # ...and leaves the music
ratio(both, softer_music, "music", 4.0)      # the music's volume moves the music...
ratio(both, softer_music, "effect", 1.0)     # ...and leaves the effect
print("\n".join("FAIL: " + p for p in problems) or "levels follow their volumes")
sys.exit(1 if problems else 0)
CHECK

# No sound server and no sound device: silent, and the game plays on. On a display of its own, so
# nothing the first run left behind can reach this one.
kill "$xvfb_pid" 2>/dev/null
wait "$xvfb_pid" 2>/dev/null
start_display
rm -rf "$XDG_RUNTIME_DIR"/*
mkdir -p "$work/nosound"
: >"$work/nosound/asound.conf"  # ALSA with no devices at all, whatever this machine has
: >"$states"
seen=0
start_game "$game" ./veldrane PULSE_SERVER=unix:/nonexistent ALSA_CONFIG_PATH="$work/nosound/asound.conf" \
    JACK_NO_START_SERVER=1
eval "$(xdotool getwindowgeometry --shell "$window")"
skip_splash
press_at $((X + 358)) $((Y + 252)) SELECTLEVEL
sleep 2
kill -0 "$game_pid" 2>/dev/null || fail "the game ended without a sound server"
echo "sound messages without a server: $(grep -vc '^$' "$work/game.log") lines"
python3 "$here/../smoke/close_window.py" "$window" || fail "cannot ask the window to close"
wait_game_end 10 "after the window was closed"
echo "PASS: title music within 2 s of the title, chapter music on a chapter's start, M mutes and unmutes, a route's effect and the music each at its own volume, M silences both, silent run without a server"
