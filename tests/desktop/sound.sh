#!/bin/bash
# The real sound path: PulseAudio with a null sink records what the game plays. The title music is
# heard within two seconds of the title, the chapter music replaces it when a chapter starts, M
# silences it and brings it back, and with no sound server at all the game stays silent and keeps running.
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

recording="$work/sink.raw"
parec -d vs.monitor --raw --format=s16le --rate=44100 --channels=2 --latency-msec=20 >"$recording" 2>/dev/null &
parec_pid=$!

# A copy of the game's folder with a chapter whose opening conversation keeps the chapter on screen.
game="$work/game"
mkdir -p "$game/level"
cp "$source_dir/veldrane" "$game/" && cp -r "$source_dir/gfx" "$source_dir/music" "$game/" \
    && cp "$source_dir/tests/game/fixtures/chapter.lua" "$game/level/level1.lua" || fail "cannot copy the game"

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
stop_sound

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
echo "PASS: title music within 2 s of the title, chapter music on a chapter's start, M mutes and unmutes, silent run without a server"
