#!/usr/bin/env python3
"""Checks a screenshot of the whole 1280x1024 screen (binary PPM) against how the game should sit on it.

Usage: letterbox_check.py SCREEN.ppm fullscreen|window WINDOW_X WINDOW_Y
fullscreen: black bars of 32 rows above and below, the picture in between at exactly twice its
640x480 size with whole pixels (every aligned 2x2 block one colour). window: the 640x480 picture at
the window's place, not blank. Exit 0 when it passes; prints the figures.
"""
import sys


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError("not an 8-bit binary PPM")
    return int(fields[1]), int(fields[2]), data[pos + 1:]


def main():
    width, height, pixels = read_ppm(sys.argv[1])
    mode, wx, wy = sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    problems = []

    def at(x, y):
        i = (y * width + x) * 3
        return pixels[i:i + 3]

    def lit_rows(x0, x1):
        return [y for y in range(height) if max(pixels[(y * width + x0) * 3:(y * width + x1) * 3]) > 6]

    if (width, height) != (1280, 1024):
        problems.append("the screen is %dx%d" % (width, height))
    elif mode == "fullscreen":
        rows = lit_rows(0, width)
        top, bottom = (rows[0], rows[-1]) if rows else (-1, -1)
        print("lit rows %d..%d" % (top, bottom))
        if top < 32 or bottom > 991:
            problems.append("the picture reaches into the bars (rows %d..%d lit)" % (top, bottom))
        if top > 40 or bottom < 983:
            problems.append("the picture does not fill rows 32..991 (rows %d..%d lit)" % (top, bottom))
        lit_columns = [x for x in range(0, width, 4) if any(max(at(x, y)) > 6 for y in range(32, 992, 8))]
        if not lit_columns or lit_columns[0] > 16 or lit_columns[-1] < 1260:
            problems.append("the picture does not span the screen's width")
        blocks = uniform = 0
        for y in range(32, 992, 2):
            for x in range(0, 1280, 2):
                blocks += 1
                uniform += at(x, y) == at(x + 1, y) == at(x, y + 1) == at(x + 1, y + 1)
        share = uniform / blocks
        print("whole 2x2 blocks: %.4f" % share)
        if share < 0.995:
            problems.append("the picture is not scaled by whole pixels (%.4f of blocks uniform)" % share)
    else:
        if not (0 <= wx and wx + 640 <= width and 0 <= wy and wy + 480 <= height):
            problems.append("the window at %d,%d is off the screen" % (wx, wy))
        else:
            lit = sum(max(at(x, y)) > 6 for y in range(wy, wy + 480, 4) for x in range(wx, wx + 640, 4))
            share = lit / (160 * 120)
            print("lit share of the window %.3f" % share)
            if share < 0.3:
                problems.append("the window shows no picture (%.3f lit)" % share)
    for problem in problems:
        print("FAIL:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
