#!/usr/bin/python3
"""Draws the game's desktop icon: two cities joined by a migration route, on a night tile.

Run with Debian's /usr/bin/python3 (python3-pil). Usage: draw_icon.py OUTPUT_DIR
Writes OUTPUT_DIR/<N>x<N>/veldrane.png for the hicolor sizes. The picture is drawn once at a
large size and scaled down, with the strokes made heavier for the small sizes so they survive.
"""
import math
import os
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter

SIZES = (16, 24, 32, 48, 64, 128, 192, 256, 512)  # 192 and 512 for the browser page's manifest
MASTER = 1024

NIGHT = (20, 26, 36)
NIGHT_EDGE = (58, 74, 92)
AMBER = (255, 188, 96)
TEAL = (92, 184, 196)
PARCH = (246, 232, 204)


def bezier(p0, p1, p2, steps=64):
    return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
             (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1])
            for t in (i / steps for i in range(steps + 1))]


def draw(weight):
    """The icon at MASTER pixels; weight thickens strokes for small sizes."""
    s = MASTER
    tile = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(tile)
    margin, radius = s * 0.06, s * 0.18
    d.rounded_rectangle([margin, margin, s - margin, s - margin], radius, fill=NIGHT + (255,),
                        outline=NIGHT_EDGE + (255,), width=int(s * 0.014 * weight))

    light = Image.new("RGB", (s, s))
    ld = ImageDraw.Draw(light)
    start, bend, end = (s * 0.30, s * 0.70), (s * 0.42, s * 0.22), (s * 0.72, s * 0.36)
    route = bezier(start, bend, end)
    ld.line(route, fill=PARCH, width=int(s * 0.035 * weight), joint="curve")
    # An arrow head two thirds along: people travel from the amber city to the teal one.
    (ax, ay), (bx, by) = route[40], route[44]
    angle = math.atan2(by - ay, bx - ax)
    head = s * 0.075 * weight
    tip = (bx + math.cos(angle) * head * 0.6, by + math.sin(angle) * head * 0.6)
    ld.polygon([tip,
                (bx + math.cos(angle + 2.5) * head, by + math.sin(angle + 2.5) * head),
                (bx + math.cos(angle - 2.5) * head, by + math.sin(angle - 2.5) * head)], fill=PARCH)
    for (cx, cy), colour in ((start, AMBER), (end, TEAL)):
        r = s * 0.085 * min(weight, 1.3)
        ld.ellipse([cx - r, cy - r, cx + r, cy + r], fill=colour)
        r2 = r * 0.45
        ld.ellipse([cx - r2, cy - r2, cx + r2, cy + r2], fill=PARCH)
    glow = light.filter(ImageFilter.GaussianBlur(s * 0.02)).point(lambda v: int(v * 0.6))
    light = ImageChops.add(light, glow)

    inside = Image.new("L", (s, s), 0)
    ImageDraw.Draw(inside).rounded_rectangle([margin, margin, s - margin, s - margin], radius, fill=255)
    base = tile.convert("RGB")
    lit = ImageChops.add(base, light)
    tile.paste(Image.composite(lit, base, inside), (0, 0), inside)
    return tile


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "dist/icons"
    for size in SIZES:
        weight = 1.0 if size >= 64 else 1.0 + (64 - size) / 40
        icon = draw(weight).resize((size, size), Image.LANCZOS)
        folder = os.path.join(out, "%dx%d" % (size, size))
        os.makedirs(folder, exist_ok=True)
        # no timestamps or text chunks, so the files are byte-for-byte reproducible
        icon.save(os.path.join(folder, "veldrane.png"), optimize=True)
        print("icons/%dx%d/veldrane.png" % (size, size))


if __name__ == "__main__":
    main()
