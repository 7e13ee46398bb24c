#!/usr/bin/python3
"""The sound effects: short gestures on the music's own instruments, and two made from scratch.

Most effects are a few notes of the General MIDI sound font the music uses (fluid-soundfont-gm),
each on its own instrument and with its own shape, so that they sit in the music's family of
timbres; the button's tap and the famine's breath are synthesised here with numpy.  Each is
rendered mono at 22,050 Hz (the instruments' brightness ends well below its 11 kHz), cut to its
length with a short fade, brought to its own quiet peak and encoded small with oggenc.

    sound/draw.ogg     a route drawn: a harp's rising fifth, plucked quickly
    sound/close.ogg    a route's start set: one pizzicato note, short and dry
    sound/remove.ogg   a route removed: two pizzicato notes falling an octave
    sound/reopen.ogg   a closed route opened: one soft vibraphone note that rings
    sound/undo.ogg     undo: a kalimba's falling third
    sound/redo.ogg     redo: a marimba's rising third
    sound/people.ogg   a people chosen: a celesta's two notes struck together
    sound/famine.ogg   the cursor at a famine's edge: a low breath of noise over a muffled timpani
    sound/hint.ogg     a hint: three glockenspiel notes going up
    sound/met.ogg      a target met: a music box's major third, the upper note after the lower
    sound/lost.ogg     a target lost: a clarinet's short falling minor second
    sound/passed.ogg   the review passed: a harp's arpeggio under a flute's held note
    sound/failed.ogg   a submission refused: two low piano notes a semitone apart
    sound/button.ogg   a button: a short wooden tap

Usage: make_sounds.py OUTPUT_DIR [WORK_DIR]
Needs fluidsynth, fluid-soundfont-gm, oggenc (vorbis-tools) and python3-numpy.
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

from compose_music import SOUNDFONT, Score, phrase, pitch

RATE = 22050
FADE_IN = 0.004   # seconds: no click where the render starts
FADE_OUT = 0.06


def harp_fifth(s):
    s.instrument(0, 46, 100, 64, 40)
    s.note(0, 0.0, 0.5, pitch("D5"), 70)
    s.note(0, 0.12, 0.8, pitch("A5"), 78)


def pizz_once(s):
    s.instrument(0, 45, 100, 64, 20)
    s.note(0, 0.0, 0.2, pitch("G4"), 80)


def pizz_falling(s):
    s.instrument(0, 45, 100, 64, 30)
    s.note(0, 0.0, 0.2, pitch("E4"), 78)
    s.note(0, 0.16, 0.3, pitch("E3"), 84)


def vibe_ring(s):
    s.instrument(0, 11, 100, 64, 60)
    s.note(0, 0.0, 1.2, pitch("F#5"), 60)


def kalimba_falling(s):
    s.instrument(0, 108, 100, 64, 30)
    s.note(0, 0.0, 0.3, pitch("C6"), 76)
    s.note(0, 0.1, 0.4, pitch("A5"), 70)


def marimba_rising(s):
    s.instrument(0, 12, 100, 64, 30)
    s.note(0, 0.0, 0.3, pitch("A4"), 74)
    s.note(0, 0.1, 0.4, pitch("C#5"), 80)


def celesta_dyad(s):
    s.instrument(0, 8, 100, 64, 40)
    s.note(0, 0.0, 0.6, pitch("B5"), 70)
    s.note(0, 0.0, 0.6, pitch("E6"), 62)


def glock_rising(s):
    s.instrument(0, 9, 100, 64, 60)
    for beat, dur, p in phrase("D6:.15 F#6:.15 A6:.6", 0.0):
        s.note(0, beat, dur, p, 58)


def music_box_third(s):
    s.instrument(0, 10, 100, 64, 60)
    s.note(0, 0.0, 0.8, pitch("D6"), 70)
    s.note(0, 0.14, 0.9, pitch("F#6"), 74)


def clarinet_falling(s):
    s.instrument(0, 71, 100, 64, 40)
    s.note(0, 0.0, 0.22, pitch("A4"), 64)
    s.note(0, 0.22, 0.45, pitch("G#4"), 56)


def review_passed(s):
    s.instrument(0, 46, 100, 56, 70)
    s.instrument(1, 73, 84, 72, 80)
    for beat, dur, p in phrase("D4:.12 F#4:.12 A4:.12 D5:.12 F#5:1.2", 0.0):
        s.note(0, beat, 1.6, p, 66)
    s.note(1, 0.48, 1.3, pitch("A5"), 64)


def piano_cluster(s):
    s.instrument(0, 0, 100, 64, 40)
    s.note(0, 0.0, 0.5, pitch("C3"), 56)
    s.note(0, 0.08, 0.5, pitch("C#3"), 60)


def timpani(s):
    s.instrument(0, 47, 100, 64, 50)
    s.note(0, 0.05, 0.8, pitch("D2"), 50)


# name: (gesture, seconds kept, peak as a fraction of full scale)
EFFECTS = {
    "draw": (harp_fifth, 0.70, 0.30),
    "close": (pizz_once, 0.30, 0.26),
    "remove": (pizz_falling, 0.50, 0.28),
    "reopen": (vibe_ring, 0.90, 0.24),
    "undo": (kalimba_falling, 0.45, 0.24),
    "redo": (marimba_rising, 0.45, 0.24),
    "people": (celesta_dyad, 0.55, 0.22),
    "famine": (timpani, 0.90, 0.26),
    "hint": (glock_rising, 0.90, 0.20),
    "met": (music_box_third, 0.90, 0.26),
    "lost": (clarinet_falling, 0.70, 0.24),
    "passed": (review_passed, 1.90, 0.32),
    "failed": (piano_cluster, 0.70, 0.28),
    "button": (None, 0.08, 0.18),
}


def render_notes(gesture, work, name):
    """The gesture at 60 bpm (a beat is a second), rendered by FluidSynth, as mono floats."""
    s = Score(bpm=60, beats=3, seed=0)  # no looseness is asked for: the seed only fixes the order
    gesture(s)
    mid = os.path.join(work, name + ".mid")
    raw = os.path.join(work, name + ".raw.wav")
    with open(mid, "wb") as f:
        f.write(s.midi())
    subprocess.run(["fluidsynth", "-n", "-i", "-q", "-C", "0", "-R", "1", "-g", "1.0",
                    "-r", str(RATE), "-O", "s16", "-T", "wav",
                    "-o", "synth.reverb.room-size=0.45", "-o", "synth.reverb.damp=0.5",
                    "-o", "synth.reverb.level=0.5",
                    "-F", raw, SOUNDFONT, mid], check=True, stdout=subprocess.DEVNULL)
    with wave.open(raw, "rb") as w:
        assert w.getframerate() == RATE and w.getsampwidth() == 2
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64)
        data = data.reshape(-1, w.getnchannels()).mean(axis=1)
    return data


def button_tap():
    """A wooden tap: a damped partial at 1.3 kHz and a weaker one a twelfth up, over a click of noise."""
    rng = np.random.default_rng(3801)
    t = np.arange(int(0.08 * RATE)) / RATE
    body = np.sin(2 * np.pi * 1320 * t) * np.exp(-t / 0.012)
    body += 0.35 * np.sin(2 * np.pi * 3950 * t + 0.7) * np.exp(-t / 0.006)
    noise = rng.standard_normal(t.size) * np.exp(-t / 0.002)
    return body + 0.25 * np.convolve(noise, np.ones(4) / 4, mode="same")


def famine_breath(notes):
    """Low noise swelling and falling over the timpani: a dry wind, sifted to below 600 Hz."""
    rng = np.random.default_rng(3802)
    n = notes.size
    t = np.arange(n) / RATE
    noise = rng.standard_normal(n)
    # a one-pole low-pass twice over: soft, no hiss
    for _ in range(2):
        out = np.empty(n)
        k = 1 - np.exp(-2 * np.pi * 600 / RATE)
        acc = 0.0
        for i in range(n):
            acc += k * (noise[i] - acc)
            out[i] = acc
        noise = out
    swell = np.sin(np.pi * np.clip(t / 0.85, 0, 1)) ** 2
    notes = notes / (np.abs(notes).max() or 1)
    noise = noise / (np.abs(noise).max() or 1)
    return 0.7 * notes + 0.8 * noise * swell


def shape(signal, seconds, peak):
    n = int(seconds * RATE)
    out = np.zeros(n)
    out[:min(n, signal.size)] = signal[:n]
    fade_in = int(FADE_IN * RATE)
    out[:fade_in] *= np.linspace(0, 1, fade_in, endpoint=False)
    fade_out = int(FADE_OUT * RATE)
    out[n - fade_out:] *= np.linspace(1, 0, fade_out) ** 2
    top = np.abs(out).max()
    return out * (peak * 32767 / top) if top else out


def write(path, signal):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(np.round(signal).astype("<i2").tobytes())


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "sound"
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        work = sys.argv[2] if len(sys.argv) > 2 else tmp
        os.makedirs(work, exist_ok=True)
        for idx, (name, (gesture, seconds, peak)) in enumerate(sorted(EFFECTS.items())):
            if name == "button":
                signal = button_tap()
            else:
                signal = render_notes(gesture, work, name)
                if name == "famine":
                    signal = famine_breath(signal[:int(seconds * RATE)])
            wav = os.path.join(work, name + ".wav")
            write(wav, shape(signal, seconds, peak))
            ogg = os.path.join(out, name + ".ogg")
            # a fixed stream serial number keeps the file reproducible
            subprocess.run(["oggenc", "-Q", "-q", "2", "-s", str(0x5300 + idx), "-o", ogg, wav], check=True)
            print("sound/%s.ogg %.2f s, %d bytes" % (name, seconds, os.path.getsize(ogg)))


if __name__ == "__main__":
    main()
