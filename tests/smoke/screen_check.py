#!/usr/bin/env python3
"""Checks a back-buffer dump of the title screen: amber backgrounds and the pointer where it was put.

Usage: screen_check.py SCREEN_PNG POINTER_X POINTER_Y
Exit status 0 when the picture passes, 1 with the reasons otherwise; prints the measured figures.
"""
import sys
from pathlib import Path

# One PNG reader for the tools and the tests: the asset checker's.
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "assets"))
import check_assets  # noqa: E402


def read_png(path):
    """8-bit RGB or RGBA, not interlaced: what the game's dump writes. Returns (w, h, channels, rows)."""
    problem, header, raw = check_assets.read_png(path)
    if problem:
        raise ValueError(problem)
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("unexpected PNG layout")
    channels = 4 if colour == 6 else 3
    pixels = check_assets.unfiltered(header, raw)
    stride = width * channels
    return width, height, channels, [pixels[y * stride:(y + 1) * stride] for y in range(height)]


def region(picture, x0, y0, x1, y1):
    width, height, channels, rows = picture
    for y in range(max(0, y0), min(height, y1)):
        for x in range(max(0, x0), min(width, x1)):
            yield tuple(rows[y][x * channels:x * channels + 3])


def mean(pixels):
    pixels = list(pixels)
    return tuple(sum(p[c] for p in pixels) / len(pixels) for c in range(3))


def main():
    picture = read_png(sys.argv[1])
    px, py = int(sys.argv[2]), int(sys.argv[3])
    problems = []
    if picture[:2] != (640, 480):
        problems.append("the dump is %dx%d, not 640x480" % picture[:2])

    # Both backgrounds, away from the title text, the buttons and the pointer.
    for name, box in (("upper background", (0, 0, 180, 140)), ("lower background", (0, 340, 300, 480))):
        r, g, b = mean(region(picture, *box))
        print("%s mean colour %.1f %.1f %.1f" % (name, r, g, b))
        if not (r > g > b and r >= 2 * b and r > 4):
            problems.append("%s is not amber-tinted (%.1f %.1f %.1f)" % (name, r, g, b))

    # The pointer adds its light: its square is brighter than the same-sized square beside it.
    def brightness(x, y):
        return sum(sum(p) / 3 for p in region(picture, x, y, x + 12, y + 12)) / 144

    under, beside = brightness(px, py), brightness(px + 40, py)
    print("pointer square brightness %.1f, beside it %.1f" % (under, beside))
    if under < beside + 25:
        problems.append("no pointer at %d,%d" % (px, py))

    for problem in problems:
        print("FAIL:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
