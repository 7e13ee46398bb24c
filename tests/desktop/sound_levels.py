#!/usr/bin/python3
"""Takes apart a recording of the game's sound into its music and one effect, and says at what gain
each was heard.

Usage: sound_levels.py RECORDING TRACK.raw EFFECT.raw MUSIC_BYTE EFFECT_BYTE
  RECORDING   what the sink played: raw 44.1 kHz stereo signed 16-bit little-endian (parec)
  TRACK.raw   the piece that plays, decoded the same way (oggdec --raw)
  EFFECT.raw  the effect, decoded: raw mono signed 16-bit little-endian at 22,050 Hz
  MUSIC_BYTE  where in the recording a second and a half of music alone begins
  EFFECT_BYTE where the effect was asked for (it begins within the next second)
Prints "music GAIN effect GAIN fit R2": the factors by which the track and the effect are scaled
in the recording (1 for as recorded), found by least squares once the track is aligned with the
music alone (the track loops, so the alignment is circular) and the effect with what remains.
Needs python3-numpy.
"""
import sys

import numpy as np

RATE = 44100


def frames(data):
    values = np.frombuffer(data[:len(data) // 4 * 4], dtype="<i2").astype(np.float64)
    return values.reshape(-1, 2)


def read_at(path, byte, seconds):
    with open(path, "rb") as f:
        f.seek(byte // 4 * 4)
        return frames(f.read(int(seconds * RATE) * 4))


def upsample(effect):
    """As the game's mixer does: each source sample, then the midpoint to the next (22,050 to 44,100 Hz)."""
    nxt = np.append(effect[1:], effect[-1])
    out = np.empty(effect.size * 2)
    out[0::2] = effect
    out[1::2] = (effect + nxt) / 2
    return out


def main():
    recording, track_path, effect_path, music_byte, effect_byte = sys.argv[1:6]
    music_byte, effect_byte = int(music_byte) // 4 * 4, int(effect_byte) // 4 * 4
    with open(track_path, "rb") as f:
        track = frames(f.read())
    with open(effect_path, "rb") as f:
        effect = upsample(np.frombuffer(f.read(), dtype="<i2").astype(np.float64))
    n = track.shape[0]

    # Where the music alone sits in the track: the peak of the circular cross-correlation.
    alone = read_at(recording, music_byte, 1.5)
    if alone.shape[0] < RATE:
        print("FAIL: only %d frames of music alone recorded" % alone.shape[0])
        return 1
    padded = np.zeros(n)
    padded[:alone.shape[0]] = alone.sum(axis=1)
    corr = np.fft.irfft(np.fft.rfft(track.sum(axis=1)) * np.conj(np.fft.rfft(padded)), n)
    offset = int(np.argmax(corr))

    def music_at(byte, count):
        start = offset + (byte - music_byte) // 4
        return track[(start + np.arange(count)) % n]

    # The stretch with the effect: remove the music as heard alone, find the effect in the rest.
    heard = read_at(recording, effect_byte, 1.0 + effect.size / RATE)
    m = music_at(effect_byte, heard.shape[0])
    fit_alone = music_at(music_byte, alone.shape[0])
    music_gain = float((alone * fit_alone).sum() / max(1.0, (fit_alone * fit_alone).sum()))
    rest = (heard - music_gain * m).mean(axis=1)
    if rest.size <= effect.size:
        print("FAIL: the recording ends before the effect could")
        return 1
    onset = int(np.argmax(np.abs(np.correlate(rest, effect, mode="valid"))))

    # Both at once, over the effect's length: least squares for the two gains.
    window = slice(onset, onset + effect.size)
    y = heard[window].reshape(-1)
    a = np.column_stack([m[window].reshape(-1), np.repeat(effect, 2)])
    (g_music, g_effect), *_ = np.linalg.lstsq(a, y, rcond=None)
    residual = y - a @ np.array([g_music, g_effect])
    r2 = 1.0 - float((residual ** 2).sum()) / max(1.0, float(((y - y.mean()) ** 2).sum()))
    print("music %.4f effect %.4f fit %.4f (music alone %.4f, effect %.3f s after the ask)" % (
        g_music, g_effect, r2, music_gain, onset / RATE))
    return 0


if __name__ == "__main__":
    sys.exit(main())
