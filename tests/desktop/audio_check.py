#!/usr/bin/env python3
"""Checks a stretch of a recording of the game's sound: that music is heard, and which track it is.

Usage: audio_check.py RECORDING START_BYTE SECONDS EXPECTED.raw OTHER.raw
       audio_check.py --silent RECORDING START_BYTE SECONDS   (nothing heard in the stretch)
       audio_check.py --heard RECORDING START_BYTE SECONDS    (music heard, whichever track)
All files are raw 44.1 kHz stereo signed 16-bit little-endian (parec and oggdec --raw output).
The stretch must be loud enough to be music, and its loudness contour must match somewhere in the
expected track better than anywhere in the other one. Exit 0 when it does; prints the figures.
"""
import array
import math
import sys

RATE = 44100
FRAME = 1764  # 40 ms of stereo sample pairs
HEARD_RMS = 300.0


def samples(data):
    values = array.array("h")
    values.frombytes(data[:len(data) // 4 * 4])
    if sys.byteorder != "little":
        values.byteswap()
    return values


def contour(values):
    """Mean absolute level of each 40 ms frame, both channels together."""
    step = FRAME * 2
    return [sum(abs(v) for v in values[i:i + step]) / step for i in range(0, len(values) - step + 1, step)]


def best_match(part, track):
    """The highest correlation of part's contour with any stretch of track's, track looped."""
    n = len(part)
    track = track + track[:n]
    mean_p = sum(part) / n
    dp = [v - mean_p for v in part]
    norm_p = math.sqrt(sum(v * v for v in dp)) or 1.0
    best = -1.0
    for offset in range(len(track) - n):
        window = track[offset:offset + n]
        mean_w = sum(window) / n
        dw = [v - mean_w for v in window]
        norm_w = math.sqrt(sum(v * v for v in dw)) or 1.0
        best = max(best, sum(a * b for a, b in zip(dp, dw)) / (norm_p * norm_w))
    return best


def main():
    silent = sys.argv[1] == "--silent"
    heard_only = sys.argv[1] == "--heard"
    args = sys.argv[2:] if silent or heard_only else sys.argv[1:]
    recording, start, seconds = args[:3]
    with open(recording, "rb") as f:
        f.seek(int(start) // 4 * 4)
        part = samples(f.read(int(float(seconds) * RATE * 4)))
    if len(part) < RATE:
        print("FAIL: only %d samples recorded" % len(part))
        return 1
    rms = math.sqrt(sum(v * v for v in part) / len(part))
    loudest = max(math.sqrt(sum(v * v for v in part[i:i + 8820]) / 8820) for i in range(0, len(part) - 8820 + 1, 8820))
    print("rms %.0f, loudest 100 ms %.0f" % (rms, loudest))
    if silent:
        # A tenth of what counts as music: dither or a click, never a track.
        if loudest >= HEARD_RMS / 10:
            print("FAIL: sound heard where there should be silence")
            return 1
        return 0
    if loudest < HEARD_RMS:
        print("FAIL: no music heard (loudest 100 ms at rms %.0f)" % loudest)
        return 1
    if heard_only:
        return 0
    expected, other = args[3:5]
    heard = contour(part)
    scores = []
    for path in (expected, other):
        with open(path, "rb") as f:
            scores.append(best_match(heard, contour(samples(f.read()))))
    print("match with %s %.3f, with %s %.3f" % (expected, scores[0], other, scores[1]))
    if scores[0] <= scores[1] or scores[0] < 0.8:
        print("FAIL: the music heard is not %s" % expected)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
