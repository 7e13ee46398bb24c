#!/usr/bin/python3
"""The music: scores as note lists, rendered to seamless loops.

    music/0.ogg  "Lamplight"      title and chapter selection; calm, D major, 60 bpm
    music/1.ogg  "Marginalia"     chapters 1-4, method; sparse piano over a pad, A minor, 75 bpm
    music/2.ogg  "Chronicle"      chapters 5-9, the record gets harder; harp ostinato, clarinet, E dorian, 84 bpm
    music/3.ogg  "Two Rivers"     chapters 10-15, the peoples meet; guitar, oboe and flute answering, D mixolydian, 72 bpm
    music/4.ogg  "The Great Puzzle" chapters 16-19; piano ostinato, strings, horn, C minor, 90 bpm
    music/5.ogg  "Defence"        chapter 20 and the ending; solo piano, strings at the close, F major, 56 bpm

Which chapter plays which is the game's table in game/MusicDeck.h.  The lines of pieces 2 to 5 are
drawn by a seeded walk over each bar's chord (`sing`), so every bar is its own and every run of
this script writes the same notes.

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


# ------------------------------------------------------------------ shared by pieces 2 to 5

def scale_of(root, steps):
    """Every pitch of a mode from MIDI 24 up: root name ('E'), steps in semitones from it."""
    base = NOTE[root[0]] + (1 if root[1:] == "#" else -1 if root[1:] == "b" else 0)
    return sorted(p for p in range(24, 108) if (p - base) % 12 in steps)


MINOR = (0, 2, 3, 5, 7, 8, 10)
DORIAN = (0, 2, 3, 5, 7, 9, 10)
MAJOR = (0, 2, 4, 5, 7, 9, 11)
MIXOLYDIAN = (0, 2, 4, 5, 7, 9, 10)


def sing(s, ch, start, bars, beats_per_bar, chords, scale, low, high, rhythms, vel, rng, rest_every=4):
    """A line over `bars` bars from `start`: each bar takes a rhythm (a list of beat lengths) and
    begins on a tone of its chord; the notes between move mostly by step in `scale`, within
    [low, high].  Every `rest_every`-th bar breathes: it ends on a long note.  Seeded, so the line
    is the same each time the script runs, and each bar is its own."""
    lo, hi = pitch(low), pitch(high)
    tones = [p for p in scale if lo <= p <= hi]
    cur = tones[len(tones) // 2]
    t = start
    for bar in range(bars):
        chord_tones = [p for p in tones if p % 12 in {c % 12 for c in chords[bar % len(chords)]}]
        rhythm = rhythms[rng.randrange(len(rhythms))]
        if (bar + 1) % rest_every == 0:
            rhythm = [beats_per_bar - 1.0, 1.0]  # a held note, then a beat's breath
        b = t
        for k, dur in enumerate(rhythm):
            if (bar + 1) % rest_every == 0 and k == 1:
                break
            if k == 0:
                cur = min(chord_tones, key=lambda p: (abs(p - cur), rng.random()))
            else:
                i = tones.index(cur)
                step = rng.choice((-2, -1, -1, 1, 1, 2)) if rng.random() < 0.85 else rng.choice((-3, 3))
                # near either end of the range the line turns back toward the middle
                if (i > len(tones) * 0.75 and step > 0) or (i < len(tones) * 0.25 and step < 0):
                    step = -step
                cur = tones[max(0, min(len(tones) - 1, i + step))]
            s.note(ch, b, dur * 0.92, cur, vel + (6 if k == 0 else 0), 0.01)
            b += dur
        t += beats_per_bar


# ------------------------------------------------------------------ piece 2

def chronicle():
    """Chapters 5 to 9, the record gets harder: a harp's ostinato and pizzicato under a clarinet
    that questions; E dorian, 84 bpm."""
    s = Score(bpm=84, beats=96, seed=3003)
    HARP, PIZZ, CLAR, CELLO, PAD = 0, 1, 2, 3, 4
    s.instrument(HARP, 46, 86, 50, 70)    # Orchestral harp
    s.instrument(PIZZ, 45, 70, 80, 60)    # Pizzicato strings
    s.instrument(CLAR, 71, 84, 70, 80)    # Clarinet
    s.instrument(CELLO, 42, 66, 56, 70)   # Cello
    s.instrument(PAD, 89, 50, 64, 96)     # Pad 2 (warm)
    rng = random.Random(3003)
    prog = [  # one chord a bar (four beats): chord tones, bass
        ("E3 G3 B3 D4", "E2"), ("A2 E3 A3 C#4", "A1"), ("G3 B3 D4 F#4", "G2"), ("D3 F#3 A3 D4", "D2"),
        ("E3 G3 B3 D4", "E2"), ("C3 G3 C4 E4", "C2"), ("A2 E3 A3 C4", "A1"), ("B2 F#3 B3 D4", "B1"),
        ("E3 G3 B3 E4", "E2"), ("A2 E3 A3 C#4", "A1"), ("C3 G3 C4 D4", "C2"), ("G3 B3 D4 G4", "G2"),
        ("A2 E3 A3 C4", "A1"), ("F#2 C#3 F#3 A3", "F#1"), ("B2 F#3 A3 D4", "B1"), ("B2 D#3 F#3 A3", "B1"),
        ("E3 G3 B3 D4", "E2"), ("D3 A3 D4 F#4", "D2"), ("C3 G3 C4 E4", "C2"), ("B2 F#3 B3 D4", "B1"),
        ("A2 E3 A3 C#4", "A1"), ("G3 B3 D4 F#4", "G2"), ("A2 E3 A3 C4", "A1"), ("B2 D#3 F#3 B3", "B1"),
    ]
    ostinato = [0, 2, 1, 3, 2, 1, 3, 2]  # eighths, never quite the same shape twice in a bar pair
    for bar, (tones, bass) in enumerate(prog):
        b0 = bar * 4
        notes = chord(tones)
        for i, k in enumerate(ostinato if bar % 2 == 0 else list(reversed(ostinato))):
            s.note(HARP, b0 + i * 0.5, 1.0, notes[k] + 12, 50 if i % 2 else 58, 0.01)
        s.note(CELLO, b0, 3.9, pitch(bass) + 12, 54, 0.01)
        if bar >= 8:
            for beat in (1.0, 3.0):
                s.note(PIZZ, b0 + beat, 0.3, notes[0] + (12 if beat == 3.0 else 0), 48, 0.01)
        if bar % 4 == 0:
            for p in notes:
                s.note(PAD, b0, 16.0, p + 12, 34)
    chords_only = [chord(t) for t, _ in prog]
    rhythms = [[1, 1, 1, 1], [1.5, 0.5, 1, 1], [2, 1, 1], [0.5, 0.5, 1, 2], [1, 0.5, 0.5, 2]]
    scale = scale_of("E", DORIAN)
    sing(s, CLAR, 16, 8, 4, chords_only[4:12], scale, "E4", "E5", rhythms, 60, rng)
    sing(s, CLAR, 56, 8, 4, chords_only[14:22], scale, "G4", "G5", rhythms, 62, rng)
    return s


# ------------------------------------------------------------------ piece 3

def two_rivers():
    """Chapters 10 to 15, the two peoples meet: nylon guitar arpeggios under an oboe and a flute
    that answer each other, then sing together; D mixolydian, 72 bpm."""
    s = Score(bpm=72, beats=84, seed=4004)
    GUITAR, OBOE, FLUTE, BASS, STR = 0, 1, 2, 3, 4
    s.instrument(GUITAR, 24, 88, 60, 70)  # Nylon guitar
    s.instrument(OBOE, 68, 76, 44, 80)    # Oboe, one side
    s.instrument(FLUTE, 73, 74, 84, 90)   # Flute, the other
    s.instrument(BASS, 32, 70, 60, 40)    # Acoustic bass
    s.instrument(STR, 49, 46, 64, 100)    # String ensemble 2
    rng = random.Random(4004)
    prog = [  # three beats a bar
        ("D3 A3 D4 F#4", "D2"), ("C3 G3 C4 E4", "C2"), ("G2 D3 G3 B3", "G1"), ("D3 A3 D4 F#4", "D2"),
        ("A2 E3 A3 C#4", "A1"), ("C3 G3 C4 E4", "C2"), ("G2 D3 G3 B3", "G1"), ("A2 E3 A3 C#4", "A1"),
        ("B2 F#3 B3 D4", "B1"), ("G2 D3 G3 B3", "G1"), ("D3 A3 D4 F#4", "D2"), ("C3 G3 C4 E4", "C2"),
        ("E3 B3 E4 G4", "E2"), ("G2 D3 G3 B3", "G1"), ("A2 E3 A3 C#4", "A1"), ("D3 A3 D4 F#4", "D2"),
        ("C3 G3 C4 E4", "C2"), ("B2 F#3 B3 D4", "B1"), ("G2 D3 G3 B3", "G1"), ("A2 E3 A3 E4", "A1"),
        ("D3 A3 D4 F#4", "D2"), ("F3 C4 F4 A4", "F2"), ("C3 G3 C4 E4", "C2"), ("G2 D3 G3 B3", "G1"),
        ("D3 A3 D4 F#4", "D2"), ("C3 G3 C4 E4", "C2"), ("A2 E3 A3 C#4", "A1"), ("D3 A3 D4 F#4", "D2"),
    ]
    pattern = [0, 1, 2, 3, 2, 1]  # eighths over three beats
    for bar, (tones, bass) in enumerate(prog):
        b0 = bar * 3
        notes = chord(tones)
        for i, k in enumerate(pattern):
            s.note(GUITAR, b0 + i * 0.5, 1.2, notes[k] + 12, 56 if i == 0 else 44, 0.012)
        s.note(BASS, b0, 2.6, pitch(bass) + 12, 56, 0.01)
        if 12 <= bar < 24 and bar % 2 == 0:
            for p in notes[1:]:
                s.note(STR, b0, 6.0, p + 12, 36)
    chords_only = [chord(t) for t, _ in prog]
    rhythms = [[1, 1, 1], [1.5, 0.5, 1], [2, 1], [0.5, 0.5, 2], [1, 2]]
    scale = scale_of("D", MIXOLYDIAN)
    # question and answer, two bars each, then the two lines together a third apart
    for i in range(4):
        who = OBOE if i % 2 == 0 else FLUTE
        low, high = ("D4", "B4") if who == OBOE else ("A4", "F#5")
        sing(s, who, 6 + i * 6, 2, 3, chords_only[2 + 2 * i:4 + 2 * i], scale, low, high, rhythms, 58, rng, 2)
    sing(s, OBOE, 42, 10, 3, chords_only[14:24], scale, "D4", "B4", rhythms, 56, rng)
    sing(s, FLUTE, 42, 10, 3, chords_only[14:24], scale, "F#4", "E5", rhythms, 54, rng)
    return s


# ------------------------------------------------------------------ piece 4

def great_puzzle():
    """Chapters 16 to 19, the great puzzles: a piano ostinato with several strands over it,
    strings and a horn, building and settling; C minor, 90 bpm."""
    s = Score(bpm=90, beats=104, seed=5005)
    PIANO, STR, HORN, CELLO, CELESTA, TIMP = 0, 1, 2, 3, 4, 5
    s.instrument(PIANO, 0, 84, 58, 60)    # Acoustic grand
    s.instrument(STR, 48, 58, 68, 90)     # String ensemble 1
    s.instrument(HORN, 60, 64, 50, 80)    # French horn
    s.instrument(CELLO, 42, 70, 56, 60)   # Cello
    s.instrument(CELESTA, 8, 56, 80, 90)  # Celesta
    s.instrument(TIMP, 47, 50, 64, 60)    # Timpani
    rng = random.Random(5005)
    prog = [  # four beats a bar
        ("C3 G3 C4 Eb4", "C2"), ("Ab2 Eb3 Ab3 C4", "Ab1"), ("F2 C3 F3 Ab3", "F1"), ("G2 D3 G3 B3", "G1"),
        ("C3 G3 C4 Eb4", "C2"), ("Eb3 Bb3 Eb4 G4", "Eb2"), ("Bb2 F3 Bb3 D4", "Bb1"), ("G2 D3 G3 B3", "G1"),
        ("Ab2 Eb3 Ab3 C4", "Ab1"), ("F2 C3 F3 Ab3", "F1"), ("D3 Ab3 C4 F4", "D2"), ("G2 D3 G3 B3", "G1"),
        ("C3 G3 C4 Eb4", "C2"), ("Bb2 F3 Bb3 D4", "Bb1"), ("Ab2 Eb3 Ab3 C4", "Ab1"), ("Eb3 Bb3 Eb4 G4", "Eb2"),
        ("F2 C3 F3 Ab3", "F1"), ("Db3 Ab3 Db4 F4", "Db2"), ("G2 D3 G3 B3", "G1"), ("G2 D3 F3 B3", "G1"),
        ("C3 G3 C4 Eb4", "C2"), ("Ab2 Eb3 Ab3 C4", "Ab1"), ("F2 C3 F3 Ab3", "F1"), ("G2 D3 G3 B3", "G1"),
        ("C3 G3 C4 Eb4", "C2"), ("C3 G3 C4 Eb4", "C2"),
    ]
    cell = [0, 2, 1, 3, 0, 2, 3, 1]  # the ostinato, eighths; turned round in the middle bars
    for bar, (tones, bass) in enumerate(prog):
        b0 = bar * 4
        notes = chord(tones)
        shape = cell if not 8 <= bar < 16 else cell[::-1]
        for i, k in enumerate(shape):
            s.note(PIANO, b0 + i * 0.5, 0.9, notes[k] + 12, 52 if i % 4 == 0 else 42, 0.01)
        s.note(CELLO, b0, 3.9, pitch(bass) + 12, 58 if 8 <= bar < 20 else 48, 0.01)
        if 4 <= bar < 24:
            for p in notes[1:]:
                s.note(STR, b0, 4.0, p + 12, 34 + min(12, bar - 4) if bar < 20 else 40 - 2 * (bar - 20))
        if bar in (8, 12, 16, 18):
            s.note(TIMP, b0, 1.0, pitch(bass) + 12, 44)
        if bar >= 20 and bar % 2 == 0:
            s.note(CELESTA, b0 + 2, 2.0, notes[-1] + 24, 40, 0.01)
    chords_only = [chord(t) for t, _ in prog]
    rhythms = [[2, 2], [3, 1], [1, 1, 2], [1.5, 0.5, 2]]
    scale = scale_of("C", MINOR)
    sing(s, HORN, 32, 8, 4, chords_only[8:16], scale, "G3", "G4", rhythms, 58, rng)
    sing(s, STR, 64, 8, 4, chords_only[16:24], scale, "C5", "C6", [[1, 1, 1, 1], [2, 1, 1], [1, 1, 2]], 50, rng)
    return s


# ------------------------------------------------------------------ piece 5

def defence():
    """Chapter 20 and the ending, the defence alone: a solo piano, slow and open, with strings
    that come in under its last page; F major, 56 bpm."""
    s = Score(bpm=56, beats=68, seed=6006)
    PIANO, STR = 0, 1
    s.instrument(PIANO, 0, 92, 64, 76)    # Acoustic grand
    s.instrument(STR, 49, 44, 64, 110)    # String ensemble 2 (slow)
    rng = random.Random(6006)
    prog = [  # four beats a bar: left hand tones
        "F2 C3 A3", "D2 A2 F3", "Bb1 F2 D3", "C2 G2 E3",
        "F2 C3 A3", "A1 E2 C#3", "D2 A2 F3", "Bb1 F2 D3",
        "G1 D2 Bb2", "C2 G2 E3", "A1 E2 C3", "D2 A2 F3",
        "Bb1 F2 D3", "G1 D2 Bb2", "C2 G2 Bb2", "F2 C3 A3",
        "F2 C3 A3",
    ]
    for bar, tones in enumerate(prog):
        b0 = bar * 4
        notes = chord(tones)
        s.note(PIANO, b0, 3.8, notes[0], 46, 0.01)
        s.note(PIANO, b0 + 1, 2.8, notes[1], 36, 0.015)
        s.note(PIANO, b0 + 2, 1.8, notes[2], 38, 0.015)
        if bar >= 11:
            for p in notes:
                s.note(STR, b0, 4.0, p + 12, 32 + (bar - 11) * 2)
    chords_only = [chord(t) for t in prog]
    rhythms = [[2, 1, 1], [1, 1, 2], [3, 1], [1.5, 0.5, 2], [4]]
    sing(s, PIANO, 4, 12, 4, chords_only[1:13], scale_of("F", MAJOR), "G4", "D6", rhythms, 48, rng, 3)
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


PIECES = (("0", lamplight()), ("1", marginalia()), ("2", chronicle()), ("3", two_rivers()),
          ("4", great_puzzle()), ("5", defence()))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "music"
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        work = sys.argv[2] if len(sys.argv) > 2 else tmp
        os.makedirs(work, exist_ok=True)
        for idx, (name, score) in enumerate(PIECES):
            wav, frames = render(score, work, name)
            encode(wav, os.path.join(out, name + ".ogg"), 0x5645 + idx)
            print("music/%s.ogg %.2f s, %d frames" % (name, frames / RATE, frames))


if __name__ == "__main__":
    main()
