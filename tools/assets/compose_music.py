#!/usr/bin/python3
"""The two music pieces: scores as note lists, rendered to seamless loops.

    music/0.ogg  "Lamplight"   title and chapter selection; calm, D major, 60 bpm
    music/1.ogg  "Marginalia"  play; sparse piano over a pad, A minor, 75 bpm

Each score is one cycle.  It is written to a MIDI file, rendered by
FluidSynth with the General MIDI sound font from Debian's fluid-soundfont-gm
(chorus off: its free-running modulation would not repeat with the cycle),
and then the part that rings past the cycle's end (held notes, reverb) is
added back onto its start.  The result repeats exactly: playing the file
again from the top sounds as if the next cycle had simply followed.

Usage: compose_music.py OUTPUT_DIR [WORK_DIR]
Needs fluidsynth, fluid-soundfont-gm and oggenc (vorbis-tools).
"""
import array
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
TPB = 480  # MIDI ticks per beat
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
TAIL_SECONDS = 12  # long enough for the longest release and reverb to die away
PEAK = 0.70  # of full scale, leaves head room for the lossy encoder

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """'F#4' -> 66 (C4 = 60)."""
    n = NOTE[name[0]]
    i = 1
    while i < len(name) and name[i] in "#b":
        n += 1 if name[i] == "#" else -1
        i += 1
    return n + 12 * (int(name[i:]) + 1)


def chord(names):
    return [pitch(n) for n in names.split()]


def phrase(text, start):
    """'A4:1 B4:.5 r:.5 ...' (pitch:beats, r is a rest) -> [(beat, beats, pitch)]."""
    out = []
    t = start
    for tok in text.split():
        name, dur = tok.split(":")
        dur = float(dur)
        if name != "r":
            out.append((t, dur, pitch(name)))
        t += dur
    return out


class Score:
    def __init__(self, bpm, beats, seed):
        self.bpm = bpm
        self.beats = beats
        self.rng = random.Random(seed)
        self.channels = {}  # channel -> (program, volume, pan, reverb)
        self.notes = []  # (channel, beat, beats, pitch, velocity)

    def instrument(self, ch, program, volume, pan, reverb):
        self.channels[ch] = (program, volume, pan, reverb)

    def note(self, ch, beat, beats, p, vel, human=0.0):
        # a touch of looseness, seeded, so the repeats of a pattern breathe
        if human:
            beat = max(0.0, beat + self.rng.uniform(-human, human))
            vel += self.rng.randint(-5, 5)
        self.notes.append((ch, beat % self.beats, beats, p, max(1, min(127, vel))))

    @property
    def seconds(self):
        return self.beats * 60.0 / self.bpm

    def midi(self):
        def var(n):
            out = [n & 0x7F]
            n >>= 7
            while n:
                out.insert(0, 0x80 | (n & 0x7F))
                n >>= 7
            return bytes(out)

        ev = []  # (tick, order, bytes)
        tempo = round(60_000_000 / self.bpm)
        ev.append((0, 0, b"\xff\x51\x03" + tempo.to_bytes(3, "big")))
        for ch, (prog, vol, pan, rev) in sorted(self.channels.items()):
            ev.append((0, 1, bytes([0xC0 | ch, prog])))
            for cc, v in ((7, vol), (10, pan), (91, rev), (93, 0)):
                ev.append((0, 1, bytes([0xB0 | ch, cc, v])))
        for ch, beat, beats, p, vel in self.notes:
            on = round(beat * TPB)
            off = round((beat + beats) * TPB)
            ev.append((on, 3, bytes([0x90 | ch, p, vel])))
            ev.append((off, 2, bytes([0x80 | ch, p, 0])))
        end = round((self.beats + TAIL_SECONDS * self.bpm / 60.0) * TPB)
        ev.append((end, 9, b"\xff\x2f\x00"))
        ev.sort(key=lambda e: (e[0], e[1]))
        track = bytearray()
        last = 0
        for tick, _, data in ev:
            track += var(tick - last) + data
            last = tick
        return (b"MThd" + struct.pack(">IHHH", 6, 0, 1, TPB) +
                b"MTrk" + struct.pack(">I", len(track)) + bytes(track))


# ------------------------------------------------------------------ piece 0

def lamplight():
    """Harp arpeggios under a warm pad; a flute sings in the middle third."""
    s = Score(bpm=60, beats=80, seed=1001)
    PAD, HARP, FLUTE, CELLO, STR = 0, 1, 2, 3, 4
    s.instrument(PAD, 89, 70, 64, 90)     # Pad 2 (warm)
    s.instrument(HARP, 46, 92, 52, 80)    # Orchestral harp
    s.instrument(FLUTE, 73, 80, 74, 96)   # Flute
    s.instrument(CELLO, 42, 62, 60, 80)   # Cello
    s.instrument(STR, 49, 48, 70, 100)    # String ensemble 2 (slow)
    # one chord a bar: pad voicing, bass, arpeggio tones
    prog = [
        ("D4 F#4 A4", "D2", "D3 A3 D4 F#4 A4 E5"),
        ("D4 F#4 B4", "B1", "B2 F#3 B3 D4 F#4 C#5"),
        ("D4 G4 B4", "G1", "G2 D3 G3 B3 D4 F#4"),
        ("E4 A4 C#5", "A1", "A2 E3 A3 C#4 E4 B4"),
        ("D4 F#4 A4", "F#2", "F#2 D3 A3 D4 F#4 A4"),
        ("D4 G4 B4", "G2", "G2 D3 B3 D4 G4 A4"),
        ("E4 G4 B4", "E2", "E2 B2 G3 B3 E4 F#4"),
        ("E4 G4 C#5", "A1", "A2 E3 G3 C#4 E4 A4"),
        ("D4 F#4 B4", "B1", "B2 F#3 B3 D4 F#4 B4"),
        ("C#4 F#4 A4", "F#2", "F#2 C#3 F#3 A3 C#4 E4"),
        ("D4 G4 B4", "G1", "G2 D3 G3 B3 D4 A4"),
        ("D4 F#4 A4", "F#2", "F#2 A2 D3 F#3 A3 D4"),
        ("E4 G4 B4", "E2", "E2 B2 E3 G3 B3 D4"),
        ("D4 G4 B4", "G1", "G2 D3 G3 B3 D4 G4"),
        ("D4 E4 A4", "A1", "A2 E3 A3 D4 E4 A4"),
        ("C#4 E4 A4", "A1", "A2 E3 A3 C#4 E4 G4"),
        ("D4 F#4 B4", "G1", "G2 D3 F#3 B3 D4 F#4"),
        ("D4 F#4 A4", "F#2", "F#2 D3 A3 D4 F#4 A4"),
        ("E4 G4 B4", "E2", "E2 B2 G3 B3 E4 G4"),
        ("D4 E4 A4", "A1", "A2 E3 A3 D4 E4 B4"),
    ]
    pattern = [0, 1, 2, 3, 4, 3, 5, 2]  # eighths across the arpeggio tones
    for bar, (pad, bass, arp) in enumerate(prog):
        b0 = bar * 4
        for p in chord(pad):
            s.note(PAD, b0, 4.0, p, 46)
        s.note(CELLO, b0, 3.8, pitch(bass) + 12, 52, 0.01)
        tones = chord(arp)
        for i, k in enumerate(pattern):
            vel = 62 if i == 0 else (50 if i % 2 == 0 else 42)
            s.note(HARP, b0 + i * 0.5, 1.8, tones[k], vel, 0.012)
        if bar >= 4 and bar < 16 and bar % 2 == 0:  # slow strings swell in the middle
            for p in chord(pad):
                s.note(STR, b0, 8.0, p - 12 if p > 70 else p, 40)
    melody = [
        (16, "F#5:1.5 E5:.5 D5:1 A4:1 B4:2 A4:1 F#4:1 G4:1.5 A4:.5 B4:1 D5:1 "
             "E5:3 r:1"),
        (32, "A5:1.5 F#5:.5 E5:1 D5:1 C#5:2 A4:2 B4:1.5 C#5:.5 D5:1 F#5:1 "
             "E5:2.5 D5:.5 C#5:1 "
             "D5:1.5 E5:.5 F#5:1 A5:1 G5:1 F#5:1 E5:2 D5:1 B4:1 A4:2 "
             "B4:1.5 D5:.5 E5:2 A4:4"),
    ]
    for start, line in melody:
        for beat, dur, p in phrase(line, start):
            s.note(FLUTE, beat, dur * 0.95, p, 64, 0.01)
    return s


# ------------------------------------------------------------------ piece 1

def marginalia():
    """Sparse piano over a soft pad; a vibraphone note now and then."""
    s = Score(bpm=75, beats=96, seed=2002)
    PIANO, PAD, VIBE, BASS = 0, 1, 2, 3
    s.instrument(PIANO, 0, 88, 60, 70)    # Acoustic grand
    s.instrument(PAD, 89, 54, 64, 96)     # Pad 2 (warm)
    s.instrument(VIBE, 11, 58, 78, 100)   # Vibraphone
    s.instrument(BASS, 32, 70, 56, 50)    # Acoustic bass
    prog = [  # two bars each: pad, bass, right-hand tones
        ("A3 C4 E4 B4", "A1", "E4 A4 B4 C5"),
        ("A3 C4 E4 G4", "F1", "C4 F4 A4 E5"),
        ("G3 C4 E4 G4", "E1", "C4 E4 G4 D5"),
        ("G3 B3 D4 A4", "G1", "D4 G4 A4 B4"),
        ("A3 C4 E4 B4", "A1", "E4 A4 C5 B4"),
        ("A3 C4 D4 F4", "D2", "D4 F4 A4 C5"),
        ("A3 C4 E4 G4", "F1", "C4 F4 A4 G4"),
        ("G#3 B3 E4 A4", "E1", "B3 E4 A4 B4"),
        ("A3 C4 E4 B4", "A1", "E4 A4 B4 E5"),
        ("A3 C4 E4 G4", "F1", "C4 F4 G4 A4"),
        ("A3 C4 E4 F4", "D2", "D4 F4 A4 E5"),
        ("G#3 B3 D4 E4", "E1", "B3 D4 E4 G#4"),
    ]
    rh_rhythm = [(1.0, 0), (1.5, 1), (2.5, 2), (4.0, 3), (5.5, 1), (6.5, 2)]
    for i, (pad, bass, rh) in enumerate(prog):
        b0 = i * 8
        for p in chord(pad):
            s.note(PAD, b0, 8.0, p, 40)
        root = pitch(bass)
        s.note(BASS, b0, 3.5, root + 12, 56, 0.01)
        s.note(BASS, b0 + 4, 3.0, root + 12 + (7 if i % 2 else 0), 46, 0.01)
        s.note(PIANO, b0, 4.0, root + 24, 46, 0.01)
        s.note(PIANO, b0 + 4, 3.5, root + 31, 38, 0.01)
        tones = chord(rh)
        for beat, k in rh_rhythm:
            s.note(PIANO, b0 + beat, 1.6, tones[k], 40, 0.015)
        if i % 2 == 1:
            s.note(VIBE, b0 + 3, 3.0, tones[3] + 12, 44, 0.01)
    # a short motif, twice, high and quiet: a question the planner answers
    motif = [(16, "E5:1.5 D5:.5 C5:1 B4:1 C5:2 A4:2"),
             (64, "E5:1.5 G5:.5 F5:1 E5:1 D5:2 E5:2")]
    for start, line in motif:
        for beat, dur, p in phrase(line, start):
            s.note(PIANO, beat, dur, p, 44, 0.01)
    return s


# ------------------------------------------------------------------ rendering

def read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getnchannels() == 2 and w.getsampwidth() == 2 and w.getframerate() == RATE
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    return data


def write_wav(path, data):
    out = array.array("h", data)
    if sys.byteorder == "big":
        out.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(out.tobytes())


def render(score, work, name):
    mid = os.path.join(work, name + ".mid")
    raw = os.path.join(work, name + ".raw.wav")
    with open(mid, "wb") as f:
        f.write(score.midi())
    subprocess.run(["fluidsynth", "-n", "-i", "-q", "-C", "0", "-R", "1", "-g", "1.6",
                    "-r", str(RATE), "-O", "s16", "-T", "wav",
                    "-o", "synth.reverb.room-size=0.72", "-o", "synth.reverb.damp=0.35",
                    "-o", "synth.reverb.width=0.9", "-o", "synth.reverb.level=0.7",
                    "-F", raw, SOUNDFONT, mid], check=True, stdout=subprocess.DEVNULL)
    r = read_wav(raw)
    frames = round(score.seconds * RATE)
    n = frames * 2
    if len(r) < n:
        r.extend([0] * (n - len(r)))
    # wrap everything that rings past the cycle's end back onto its start
    acc = [int(v) for v in r[:n]]
    for i in range(n, len(r)):
        acc[i % n] += r[i]
    peak = max(1, max(abs(v) for v in acc))
    k = PEAK * 32767 / peak
    loop = [max(-32768, min(32767, round(v * k))) for v in acc]
    wav = os.path.join(work, name + ".wav")
    write_wav(wav, loop)
    return wav, frames


def encode(wav, out, serial):
    # a fixed stream serial number keeps the file reproducible
    subprocess.run(["oggenc", "-Q", "-q", "3", "-s", str(serial), "-o", out, wav], check=True)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "music"
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        work = sys.argv[2] if len(sys.argv) > 2 else tmp
        os.makedirs(work, exist_ok=True)
        for idx, (name, score) in enumerate((("0", lamplight()), ("1", marginalia()))):
            wav, frames = render(score, work, name)
            encode(wav, os.path.join(out, name + ".ogg"), 0x5645 + idx)
            print("music/%s.ogg %.2f s, %d frames" % (name, frames / RATE, frames))


if __name__ == "__main__":
    main()
