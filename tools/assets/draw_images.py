#!/usr/bin/python3
"""Draws every image under gfx/ from code, and the English twins of the images
that carry lettering under gfx/en/.

Run with Debian's /usr/bin/python3 (python3-pil), the Noto Serif CJK fonts
(fonts-noto-cjk) and EB Garamond (fonts-ebgaramond).  Usage: draw_images.py OUTPUT_DIR
(the English set goes to OUTPUT_DIR/en).

Most images are drawn additively by the game, so black is "nothing" and
brightness is what shows; the images are plain RGB without alpha, which the
game's loader turns into a black-is-transparent mask.  Shapes are drawn at
SS times the size and scaled down, for clean edges.  All randomness comes
from fixed seeds, so a rebuild gives the same pixels.
"""
import math
import os
import random
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

from palette import read_palette

SS = 4

SERIF = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc"
SERIF_BOLD = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc"
SC_INDEX = 2  # the Simplified Chinese face inside the collections

# The English set's lettering: the buttons' words on the pixel grid (PIXEL_LETTERS
# below); EB Garamond's 12-point cut sets the larger splash and title lines.
GARAMOND_DIR = "/usr/share/fonts/opentype/ebgaramond/"
GARAMOND = GARAMOND_DIR + "EBGaramond12-Regular.otf"
GARAMOND_ITALIC = GARAMOND_DIR + "EBGaramond12-Italic.otf"

# Palette: parchment light for text, teal for frames, amber for warmth.
PARCH = (246, 232, 204)
PARCH_DIM = (150, 138, 116)
TEAL = (92, 184, 196)
TEAL_DIM = (42, 104, 116)
AMBER = (255, 188, 96)
AMBER_DIM = (120, 86, 40)
# Each people's colour, as the game draws its routes, squares and text (ui/Palette.cpp).
GAME_COLOURS = read_palette()
OUR_BLUE = GAME_COLOURS["summer"]
OTHER_BROWN = GAME_COLOURS["outfolk"]


def font(size, bold=False):
    return ImageFont.truetype(SERIF_BOLD if bold else SERIF, size, index=SC_INDEX)


def latin(size, cut=GARAMOND):
    return ImageFont.truetype(cut, size)


def scale(c, k):
    return tuple(max(0, min(255, int(round(v * k)))) for v in c)


class Canvas:
    """An RGB picture drawn at SS times its size."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.im = Image.new("RGB", (w * SS, h * SS))
        self.d = ImageDraw.Draw(self.im)

    def p(self, *xy):
        return [v * SS for v in xy]

    def line(self, pts, fill, width=1.0):
        flat = [v * SS for pt in pts for v in pt]
        self.d.line(flat, fill=fill, width=max(1, int(round(width * SS))), joint="curve")

    def rect(self, x0, y0, x1, y1, outline=None, fill=None, width=1.0):
        self.d.rectangle(self.p(x0, y0, x1, y1), outline=outline, fill=fill,
                         width=max(1, int(round(width * SS))))

    def ellipse(self, cx, cy, rx, ry, outline=None, fill=None, width=1.0):
        self.d.ellipse(self.p(cx - rx, cy - ry, cx + rx, cy + ry), outline=outline,
                       fill=fill, width=max(1, int(round(width * SS))))

    def polygon(self, pts, fill=None, outline=None):
        self.d.polygon([(x * SS, y * SS) for x, y in pts], fill=fill, outline=outline)

    def done(self):
        return self.im.resize((self.w, self.h), Image.LANCZOS)


def clean(im):
    """Pixels too dim to see become exact black, so the loader's mask takes them."""
    return im.point(lambda v: 0 if v < 3 else v)


def glow(im, radius, strength):
    """Adds a soft halo of the picture's own light."""
    halo = im.filter(ImageFilter.GaussianBlur(radius)).point(lambda v: int(v * strength))
    return ImageChops.add(im, halo)


def text_layer(size, text, fnt, fill, xy, anchor="mm", spacing=0):
    """Text at native size (hinted, crisp), optionally letter-spaced, as its own layer."""
    im = Image.new("RGB", size)
    d = ImageDraw.Draw(im)
    if spacing == 0:
        d.text(xy, text, font=fnt, fill=fill, anchor=anchor)
        return im
    widths = [fnt.getlength(ch) for ch in text]
    total = sum(widths) + spacing * (len(text) - 1)
    x = xy[0] - total / 2 if anchor[0] == "m" else xy[0]
    for ch, w in zip(text, widths):
        d.text((x, xy[1]), ch, font=fnt, fill=fill, anchor="l" + anchor[1])
        x += w + spacing
    return im


def lighten(*layers):
    out = layers[0]
    for layer in layers[1:]:
        out = ImageChops.lighter(out, layer)
    return out


# ---------------------------------------------------------------- buttons

def frame_brackets(c, w, h, col_line, col_corner, arm):
    """A hairline box with brighter corner brackets, like a catalogue card."""
    c.rect(0.5, 0.5, w - 0.5, h - 0.5, outline=col_line, width=1)
    for (x, y, dx, dy) in ((0.5, 0.5, 1, 1), (w - 0.5, 0.5, -1, 1),
                           (0.5, h - 0.5, 1, -1), (w - 0.5, h - 0.5, -1, -1)):
        c.line([(x, y + dy * arm), (x, y), (x + dx * arm, y)], col_corner, 1.2)


DIAMOND_INSET = 7  # the end ornaments' centres, from either edge; they reach 2 pixels each way
ORNAMENT_CLEARANCE = 2  # dark pixels kept between a label's ink and an end ornament


def text_button(w, h, label, fnt, spacing):
    c = Canvas(w, h)
    frame_brackets(c, w, h, TEAL_DIM, TEAL, 5)
    # small diamonds at both ends: a bookbinder's ornament
    for x in (DIAMOND_INSET, w - DIAMOND_INSET):
        cy = h / 2
        c.polygon([(x, cy - 2), (x + 2, cy), (x, cy + 2), (x - 2, cy)], fill=AMBER_DIM)
    base = c.done()
    txt = text_layer((w, h), label, fnt, PARCH, (w / 2, h / 2), "mm", spacing)
    # A longer word must not touch the diamonds or lie on the frame: better to stop
    # here than ship a button that reads as a smudge.
    left, top, right, bottom = txt.getbbox()
    reach = DIAMOND_INSET + 2 + ORNAMENT_CLEARANCE
    if left < reach or right > w - reach or top < 1 or bottom > h - 1:
        raise ValueError("button %r: its lettering spans x %d..%d, y %d..%d of %dx%d and runs into "
                         "the ornaments or the frame" % (label, left, right, top, bottom, w, h))
    return clean(lighten(base, txt))


def icon_frame(stripe):
    w = h = 32
    c = Canvas(w, h)
    frame_brackets(c, w, h, TEAL_DIM, TEAL, 6)
    if stripe:
        cols = stripe
        seg = 16 / len(cols)
        for i, col in enumerate(cols):
            c.rect(8 + i * seg, 26, 8 + (i + 1) * seg - (0.6 if i + 1 < len(cols) else 0), 27.2,
                   fill=col)
    return c.done()


def icon_button(label, stripe):
    w = h = 32
    base = icon_frame(stripe)
    if len(label) == 1:
        txt = text_layer((w, h), label, font(18, bold=True), PARCH, (16, 15 if stripe else 16), "mm")
    else:
        txt = text_layer((w, h), label, font(12, bold=True), PARCH, (16, 16), "mm", 0)
    return clean(lighten(base, txt))


# ---------------------------------------------------------------- map marks

def arrow():
    # Points left: the left end marks the destination of a route.  The game
    # draws it at half height and stretches it along the route, so keep the
    # head short and the shaft bright enough to survive dark tints.
    w, h = 64, 32
    c = Canvas(w, h)
    cy = h / 2
    c.polygon([(0.5, cy), (13, cy - 10), (10, cy), (13, cy + 10)], fill=(255, 255, 255))
    n = 40
    for i in range(n):
        x0 = 9 + (w - 9) * i / n
        x1 = 9 + (w - 9) * (i + 1) / n
        k = 1.0 - 0.45 * i / n  # fades toward the origin end
        c.rect(x0, cy - 2, x1 + 0.2, cy + 2, fill=scale((255, 255, 255), k))
    for x in (26, 40):
        c.line([(x + 5, cy - 5), (x, cy), (x + 5, cy + 5)], scale((255, 255, 255), 0.75), 1.6)
    return clean(glow(c.done(), 1.6, 0.5))


def cross():
    w = h = 15
    c = Canvas(w, h)
    cx = cy = 7.5
    c.ellipse(cx, cy, 3.2, 3.2, outline=(255, 255, 255), width=1.1)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        c.line([(cx + dx * 4.6, cy + dy * 4.6), (cx + dx * 7.4, cy + dy * 7.4)], (235, 235, 235), 1.1)
    c.ellipse(cx, cy, 0.9, 0.9, fill=(255, 255, 255))
    return clean(c.done())


def grid():
    # Tiled over the screen at low strength: faint rules with brighter
    # crossings, like surveyor's paper.
    im = Image.new("RGB", (32, 32))
    px = im.load()
    for i in range(32):
        v = 62 if i % 2 == 0 else 40
        px[i, 0] = (v, v, v)
        px[0, i] = (v, v, v)
    for (x, y) in ((1, 0), (31, 0), (0, 1), (0, 31)):
        px[x, y] = (120, 120, 120)
    px[0, 0] = (200, 200, 200)
    px[16, 16] = (70, 70, 70)
    return im


def cursor():
    w = h = 16
    c = Canvas(w, h)
    pts = [(0.3, 0.3), (0.3, 13.2), (3.6, 10.2), (6.2, 15.4), (8.4, 14.4), (5.9, 9.3), (10.4, 9.3)]
    c.polygon(pts, fill=(96, 74, 40))
    c.line(pts + [pts[0]], (255, 240, 210), 1.1)
    im = c.done()
    im.putpixel((0, 0), (255, 255, 255))  # the hot spot is the top-left pixel
    return clean(im)


# ---------------------------------------------------------------- portraits

def catmull(points, steps=10):
    """A closed smooth curve through the points."""
    out = []
    n = len(points)
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        for s in range(steps):
            t = s / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[k]) + (-p0[k] + p2[k]) * t +
                                    (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2 +
                                    (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3)
                             for k in (0, 1)))
    return out


# A bust in profile facing right, in a 128 box.
PROFILE = [(10, 128), (16, 110), (30, 99), (44, 93), (48, 84), (46, 74), (40, 62), (38, 48),
           (42, 34), (52, 24), (64, 19), (77, 20), (87, 26), (92, 36), (94, 45), (95, 51),
           (97, 55), (102, 64), (97, 67), (98, 71), (96, 73), (98, 76), (95, 79), (94, 83),
           (89, 87), (82, 88), (79, 92), (79, 99), (86, 108), (100, 116), (114, 128)]


def hatch_fill(size, mask, spacing, col, angle_slope=0.0):
    """Engraver's hatching clipped to a mask."""
    w, h = size
    lay = Image.new("RGB", size)
    d = ImageDraw.Draw(lay)
    y = -w
    while y < h + w:
        d.line([(0, y), (w, y + w * angle_slope)], fill=col, width=SS)
        y += spacing * SS
    black = Image.new("RGB", size)
    return Image.composite(lay, black, mask)


def portrait(kind):
    size = 128
    big = size * SS
    c = Canvas(size, size)
    cx = cy = 64
    # medallion: double ring with dial ticks
    c.ellipse(cx, cy, 62.5, 62.5, outline=TEAL_DIM, width=1)
    c.ellipse(cx, cy, 59, 59, outline=scale(TEAL, 0.8), width=1)
    for i in range(60):
        a = i * math.tau / 60
        r0 = 59 if i % 5 else 56.5
        c.line([(cx + math.cos(a) * r0, cy + math.sin(a) * r0),
                (cx + math.cos(a) * 61, cy + math.sin(a) * 61)], TEAL_DIM, 0.8)

    student = kind == "moru"
    prof = PROFILE
    if student:  # a younger, rounder profile: shorter nose, softer chin
        prof = [(x, y) for x, y in PROFILE]
        prof[16] = (96, 56)
        prof[17] = (100, 63)
        prof[18] = (96, 66)
        prof[23] = (93, 82)
    body = catmull(prof + [(60, 140)], 12)

    def mirror(pts):
        return [(size - x, y) for x, y in pts] if not student else pts

    body = mirror(body)
    mask = Image.new("L", (big, big))
    ImageDraw.Draw(mask).polygon([(x * SS, y * SS) for x, y in body], fill=255)
    # keep everything inside the medallion
    clip = Image.new("L", (big, big))
    ImageDraw.Draw(clip).ellipse([(cx - 57) * SS, (cy - 57) * SS, (cx + 57) * SS, (cy + 57) * SS],
                                 fill=255)
    mask = ImageChops.multiply(mask, clip)

    face = hatch_fill((big, big), mask, 3.0, scale(PARCH, 0.42))

    # hair
    if student:
        hair = [(44, 74), (36, 60), (35, 44), (41, 30), (53, 19), (67, 15), (81, 18), (91, 26),
                (95, 36), (90, 38), (84, 32), (80, 40), (74, 32), (64, 36), (58, 46), (54, 58),
                (52, 70)]
    else:
        hair = [(46, 72), (40, 60), (37, 46), (41, 32), (51, 22), (64, 17), (78, 18), (88, 24),
                (93, 33), (86, 31), (76, 29), (66, 32), (58, 40), (54, 52), (52, 64)]
    hair_pts = mirror(catmull(hair, 10))
    hmask = Image.new("L", (big, big))
    ImageDraw.Draw(hmask).polygon([(x * SS, y * SS) for x, y in hair_pts], fill=255)
    if not student:  # the advisor's bun
        bx = size - 36
        ImageDraw.Draw(hmask).ellipse([(bx - 11) * SS, 24 * SS, (bx + 11) * SS, 46 * SS], fill=255)
    hmask = ImageChops.multiply(hmask, clip)
    hair_tone = scale(AMBER, 0.55)
    hair_layer = hatch_fill((big, big), hmask, 1.8, hair_tone, 0.35 if student else -0.35)
    face = Image.composite(hair_layer, face, hmask)

    medallion = c.im
    # the figure's lines are drawn on their own sheet and clipped to the medallion
    c.im = face
    c.d = ImageDraw.Draw(c.im)
    # rim light along the front edge of the profile
    c.line(body[: len(body) - 12], PARCH, 1.3)
    c.line(hair_pts + [hair_pts[0]], scale(AMBER, 0.9), 1.0)
    if not student:
        bx = size - 36
        c.ellipse(bx, 35, 11, 11, outline=scale(AMBER, 0.9), width=1.0)
        c.line([(bx - 12, 33), (bx + 3, 27)], scale(PARCH, 0.8), 1.0)  # hairpin
        # spectacles: a small round lens and its arm
        ex = size - 84
        c.ellipse(ex, 48, 4.6, 4.0, outline=PARCH, width=1.0)
        c.line([(ex + 4.6, 48), (size - 62, 47)], scale(PARCH, 0.8), 0.9)
        # high collar
        c.line([(size - 80, 92), (size - 76, 100), (size - 84, 108)], scale(TEAL, 0.9), 1.2)
        # ear
        c.ellipse(size - 62, 56, 3.2, 5, outline=scale(PARCH, 0.7), width=0.9)
    else:
        # eye, ear and a scarf knotted at the throat
        c.line([(84, 47), (88, 47.5)], PARCH, 1.1)
        c.ellipse(62, 56, 3.2, 5, outline=scale(PARCH, 0.7), width=0.9)
        c.line([(46, 92), (60, 100), (80, 98), (88, 104)], scale(TEAL, 0.95), 1.6)
        c.line([(66, 100), (64, 114), (70, 122)], scale(TEAL, 0.8), 1.4)
    figure = Image.composite(c.im, Image.new("RGB", (big, big)), clip)
    c.im = ImageChops.lighter(medallion, figure)
    im = c.done()
    return clean(glow(im, 1.0, 0.25))


# ---------------------------------------------------------------- backgrounds

def smooth_noise(rng, w, h, cells_x, cells_y):
    small = Image.new("L", (cells_x, cells_y))
    small.putdata([rng.randrange(256) for _ in range(cells_x * cells_y)])
    return small.resize((w, h), Image.BICUBIC)


def backdrop():
    """One 640x480 sheet of dark parchment with faint survey contours; the two
    background images are cut from it, so they meet without a seam."""
    rng = random.Random(20240517)
    w, h = 640, 480
    n1 = smooth_noise(rng, w, h, 9, 7)
    n2 = smooth_noise(rng, w, h, 33, 25)
    n3 = smooth_noise(rng, w, h, 130, 98)
    f1, f2, f3 = n1.load(), n2.load(), n3.load()
    im = Image.new("L", (w, h))
    px = im.load()
    for y in range(h):
        vy = (y - h / 2) / (h / 2)
        for x in range(w):
            vx = (x - w / 2) / (w / 2)
            vign = max(0.0, 1.0 - 0.55 * (vx * vx * 0.8 + vy * vy))
            cloud = f1[x, y] * 0.55 + f2[x, y] * 0.3 + f3[x, y] * 0.15
            base = 7 + cloud / 255 * 20
            # survey contours: thin lines where the large field crosses a level
            field = f1[x, y] * 0.7 + f2[x, y] * 0.3
            frac = (field / 9.0) % 1.0
            contour = max(0.0, 1.0 - abs(frac - 0.5) * 9.0) * 9
            grain = rng.random() * 3
            px[x, y] = int(max(1, min(60, (base + contour) * vign + grain)))
    # paper fibres: short faint strokes
    d = ImageDraw.Draw(im)
    for _ in range(700):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        a = rng.uniform(-0.5, 0.5)
        ln = rng.uniform(4, 16)
        v = rng.randrange(18, 34)
        d.line([(x, y), (x + math.cos(a) * ln, y + math.sin(a) * ln)], fill=v, width=1)
    im = im.filter(ImageFilter.GaussianBlur(0.6))
    # a faint compass rose, as on an old survey sheet, behind the map's right side
    rose = Image.new("L", (w, h))
    rd = ImageDraw.Draw(rose)
    ox, oy = 470, 150
    for r in (96, 100, 150):
        rd.ellipse([ox - r, oy - r, ox + r, oy + r], outline=16)
    for i in range(32):
        a = i * math.tau / 32
        r0 = 90 if i % 4 else 60
        rd.line([(ox + math.cos(a) * r0, oy + math.sin(a) * r0),
                 (ox + math.cos(a) * 150, oy + math.sin(a) * 150)], fill=10 if i % 4 else 16)
    rose = rose.filter(ImageFilter.GaussianBlur(0.5))
    im = ImageChops.add(im, rose)
    # ledger rules across the lower band
    d = ImageDraw.Draw(im)
    for y in range(352, 480, 15):
        d.line([(24, y), (616, y)], fill=22)
    rgb = Image.merge("RGB", (im, im, im.point(lambda v: int(v * 0.85))))
    return rgb


# ---------------------------------------------------------------- title & splash

def titletext(sub=None, gap_half=40):
    """The title with its subtitle between two rules; `sub` is the subtitle as a layer
    (the Chinese 溯源 when None) and the rules stop `gap_half` pixels either side of the middle."""
    w, h = 316, 84
    title = text_layer((w, h), "VELDRANE", font(40, bold=True), PARCH, (w / 2, 28), "mm", 7)
    title = glow(title, 3.0, 0.45)
    c = Canvas(w, h)
    y = 62
    c.line([(30, y), (w / 2 - gap_half, y)], AMBER_DIM, 1)
    c.line([(w / 2 + gap_half, y), (286, y)], AMBER_DIM, 1)
    for x in (30, 286):
        c.ellipse(x, y, 1.5, 1.5, fill=AMBER_DIM)
    rules = c.done()
    if sub is None:
        sub = text_layer((w, h), "溯源", font(18), TEAL, (w / 2, y), "mm", 14)
    return clean(lighten(title, rules, glow(sub, 2.0, 0.3)))


def titletext_en():
    w, h = 316, 84
    y = 62
    sub = text_layer((w, h), "ORIGINS", latin(17), TEAL, (w / 2, y), "mm", 6)
    # capitals only: centre their ink, not the face's line box, on the rules
    left, top, right, bottom = sub.getbbox()
    sub = ImageChops.offset(sub, 0, int(round(y - (top + bottom) / 2)))
    # the rules keep the same breathing room from the longer word as from 溯源
    gap_half = int(math.ceil(max(w / 2 - left, right - w / 2))) + 14
    return titletext(sub, gap_half)


def lantern(c, cx, top, width, height, col, dim):
    """A paper lantern of ribs whose paper is threads on a loom."""
    bot = top + height
    # cap and base
    c.rect(cx - width * 0.28, top - 6, cx + width * 0.28, top, outline=col, width=1.4)
    c.rect(cx - width * 0.28, bot, cx + width * 0.28, bot + 6, outline=col, width=1.4)
    c.line([(cx, top - 6), (cx, top - 22)], col, 1.2)
    c.ellipse(cx, top - 26, 4, 4, outline=col, width=1.2)
    ribs = 7
    for i in range(ribs):
        t = i / (ribs - 1) * 2 - 1  # -1..1
        pts = []
        for s in range(41):
            u = s / 40
            bulge = math.sin(u * math.pi)
            x = cx + t * (width * 0.28 + width * 0.22 * bulge)
            pts.append((x, top + u * height))
        c.line(pts, col if abs(t) > 0.99 else dim, 1.3 if abs(t) > 0.99 else 1.0)
    # weft threads crossing the ribs
    for j in range(1, 12):
        u = j / 12
        bulge = math.sin(u * math.pi)
        half = width * 0.28 + width * 0.22 * bulge
        y = top + u * height
        c.line([(cx - half, y), (cx + half, y)], dim, 0.7)


def logo1():
    w, h = 200, 200
    c = Canvas(w, h)
    c.ellipse(100, 104, 88, 88, outline=scale(TEAL, 0.7), width=1.2)
    c.ellipse(100, 104, 82, 82, outline=scale(TEAL, 0.35), width=1.0)
    lantern(c, 100, 48, 88, 112, PARCH, scale(AMBER, 0.55))
    base = c.done()
    flame = Canvas(w, h)
    flame.polygon(catmull([(100, 80), (108, 104), (100, 122), (92, 104)], 8), fill=AMBER)
    fl = glow(flame.done(), 9.0, 1.4)
    return clean(ImageChops.add(glow(base, 1.5, 0.35), fl))


def logotext():
    w, h = 220, 110
    a = text_layer((w, h), "LANTERN LOOM", font(20, bold=True), PARCH, (w / 2, 26), "mm", 3)
    b = text_layer((w, h), "S T U D I O", font(13), TEAL, (w / 2, 54), "mm", 0)
    cz = text_layer((w, h), "灯织工作室", font(16), scale(AMBER, 0.95), (w / 2, 86), "mm", 8)
    c = Canvas(w, h)
    c.line([(20, 68), (90, 68)], AMBER_DIM, 1)
    c.line([(130, 68), (200, 68)], AMBER_DIM, 1)
    c.polygon([(110, 65), (113, 68), (110, 71), (107, 68)], fill=AMBER_DIM)
    return clean(lighten(glow(a, 2.0, 0.3), b, cz, c.done()))


def logotext_en():
    """The studio's name without its Chinese line, the two Latin lines and the rule
    moved down so that the block sits in the middle of the card."""
    w, h = 220, 110
    a = text_layer((w, h), "LANTERN LOOM", font(20, bold=True), PARCH, (w / 2, 36), "mm", 3)
    b = text_layer((w, h), "S T U D I O", font(13), TEAL, (w / 2, 64), "mm", 0)
    c = Canvas(w, h)
    y = 79
    c.line([(20, y), (90, y)], AMBER_DIM, 1)
    c.line([(130, y), (200, y)], AMBER_DIM, 1)
    c.polygon([(110, y - 3), (113, y), (110, y + 3), (107, y)], fill=AMBER_DIM)
    return clean(lighten(glow(a, 2.0, 0.3), b, c.done()))


def seal():
    """The team's seal: four characters in a square frame, carved in light."""
    w, h = 180, 180
    c = Canvas(w, h)
    c.rect(14, 14, 166, 166, outline=scale(AMBER, 0.95), width=3.0)
    c.rect(21, 21, 159, 159, outline=scale(AMBER, 0.5), width=1.0)
    base = c.done()
    f = font(54, bold=True)
    col = scale(AMBER, 0.95)
    # read top-right, down, then left column, as a seal reads
    chars = [("灯", 124, 56), ("下", 124, 124), ("织", 56, 56), ("史", 56, 124)]
    layers = [text_layer((w, h), ch, f, col, (x, y), "mm") for ch, x, y in chars]
    im = lighten(base, *layers)
    # worn edges: a seal never prints perfectly
    rng = random.Random(777)
    d = ImageDraw.Draw(im)
    for _ in range(90):
        x, y = rng.uniform(10, 170), rng.uniform(10, 170)
        r = rng.uniform(0.6, 1.8)
        d.ellipse([x - r, y - r, x + r, y + r], fill=(0, 0, 0))
    return clean(glow(im, 2.0, 0.3))


def ingtext():
    w, h = 560, 100
    a = text_layer((w, h), "每一条路，都曾有人走过。", font(26), PARCH, (w / 2, 34), "mm", 6)
    b = text_layer((w, h), "Every road was once walked by someone.", font(14), TEAL, (w / 2, 76),
                   "mm", 1)
    return clean(lighten(glow(a, 2.0, 0.3), b))


def claim():
    w, h = 488, 110
    a = text_layer((w, h), "本作中的民族、城市、人物与事件均属虚构，", font(18), PARCH, (w / 2, 30),
                   "mm", 2)
    b = text_layer((w, h), "与现实中的任何民族和历史无关。", font(18), PARCH, (w / 2, 58), "mm", 2)
    c = Canvas(w, h)
    c.line([(150, 88), (338, 88)], AMBER_DIM, 1)
    c.polygon([(244, 85), (247, 88), (244, 91), (241, 88)], fill=AMBER_DIM)
    return clean(lighten(a, b, c.done()))


def ingtext_en():
    w, h = 560, 100
    a = text_layer((w, h), "Every road was once walked by someone.", latin(26, GARAMOND_ITALIC), PARCH,
                   (w / 2, 50), "mm", 1)
    return clean(glow(a, 2.0, 0.3))


def claim_en():
    w, h = 488, 110
    f = latin(18)
    a = text_layer((w, h), "The peoples, cities, persons and events in this work are fictional,", f,
                   PARCH, (w / 2, 30), "mm", 0)
    b = text_layer((w, h), "and bear no relation to any real people or history.", f, PARCH,
                   (w / 2, 58), "mm", 0)
    c = Canvas(w, h)
    c.line([(150, 88), (338, 88)], AMBER_DIM, 1)
    c.polygon([(244, 85), (247, 88), (244, 91), (241, 88)], fill=AMBER_DIM)
    return clean(lighten(a, b, c.done()))


# ---------------------------------------------------------------- English icon words

# "Summer" has to fit a 32-pixel square: no outline face stays legible that narrow
# (its "mm" blurs into one stroke), so the English buttons' words are lettered by hand
# on the pixel grid, the four icon words and every other button's alike, so that all
# buttons speak in one hand: x-height 5, capitals 7, descenders 2.  "#" is full light,
# "+" half, to round corners.  Letters of DESCENDERS hang their last two rows below
# the baseline.
PIXEL_LETTERS = {
    "B": ["###+", "#..#", "#..#", "###.", "#..#", "#..#", "###+"],
    "C": ["+##+", "#..#", "#...", "#...", "#...", "#..#", "+##+"],
    "E": ["####", "#...", "#...", "###.", "#...", "#...", "####"],
    "L": ["#...", "#...", "#...", "#...", "#...", "#...", "####"],
    "M": ["#...#", "##.##", "#+#+#", "#.#.#", "#...#", "#...#", "#...#"],
    "O": ["+##+", "#..#", "#..#", "#..#", "#..#", "#..#", "+##+"],
    "Q": ["+##+", "#..#", "#..#", "#..#", "#.+#", "#..#", "+#+#"],
    "R": ["###+", "#..#", "#..#", "###.", "#.#.", "#..#", "#..#"],
    "S": [".##+", "#...", "#...", "+##+", "...#", "...#", "+##."],
    "U": ["#..#", "#..#", "#..#", "#..#", "#..#", "#..#", "+##+"],
    "a": ["##+", "..#", "+##", "#.#", "+##"],
    "b": ["#..", "#..", "##+", "#.#", "#.#", "#.#", "##+"],
    "d": ["..#", "..#", "+##", "#.#", "#.#", "#.#", "+##"],
    "e": ["+#+", "#.#", "###", "#..", "+##"],
    "g": ["+##", "#.#", "#.#", "#.#", "+##", "..#", "##+"],
    "h": ["#..", "#..", "##+", "#.#", "#.#", "#.#", "#.#"],
    "i": ["#", ".", "#", "#", "#", "#", "#"],
    "l": ["#.", "#.", "#.", "#.", "#.", "#.", "+#"],
    "m": ["##+#+", "#.#.#", "#.#.#", "#.#.#", "#.#.#"],
    "n": ["##+", "#.#", "#.#", "#.#", "#.#"],
    "o": ["+#+", "#.#", "#.#", "#.#", "+#+"],
    "p": ["##+", "#.#", "#.#", "#.#", "##+", "#..", "#.."],
    "q": ["+##", "#.#", "#.#", "#.#", "+##", "..#", "..#"],
    "r": ["#+#", "#+.", "#..", "#..", "#.."],
    "t": [".#.", "###", ".#.", ".#.", ".#.", ".+#"],
    "u": ["#.#", "#.#", "#.#", "#.#", "+##"],
    "v": ["#.#", "#.#", "#.#", "#+#", ".#."],
    "y": ["#.#", "#.#", "#.#", "#.#", "+##", "..#", "##+"],
}
PIXEL_CAP = 7
DESCENDERS = "gpqy"
PIXEL_DESCENT = 2


def pixel_word(text, col):
    """The word in PIXEL_LETTERS, one dark column between letters, on one baseline at
    row PIXEL_CAP; the image is PIXEL_DESCENT taller when a letter hangs below it."""
    w = sum(len(PIXEL_LETTERS[ch][0]) for ch in text) + len(text) - 1
    hangs = any(ch in DESCENDERS for ch in text)
    im = Image.new("RGB", (w, PIXEL_CAP + (PIXEL_DESCENT if hangs else 0)))
    px = im.load()
    x = 0
    for ch in text:
        rows = PIXEL_LETTERS[ch]
        above = len(rows) - (PIXEL_DESCENT if ch in DESCENDERS else 0)
        top = PIXEL_CAP - above
        for y, row in enumerate(rows):
            for dx, v in enumerate(row):
                if v != ".":
                    px[x + dx, top + y] = col if v == "#" else scale(col, 0.5)
        x += len(rows[0]) + 1
    return im


def text_button_en(w, h, word):
    """A text button's frame and ornaments with the word lettered on the pixel grid,
    its capitals' middle on the button's."""
    c = Canvas(w, h)
    frame_brackets(c, w, h, TEAL_DIM, TEAL, 5)
    for x in (DIAMOND_INSET, w - DIAMOND_INSET):
        cy = h / 2
        c.polygon([(x, cy - 2), (x + 2, cy), (x, cy + 2), (x - 2, cy)], fill=AMBER_DIM)
    base = c.done()
    lettering = pixel_word(word, PARCH)
    left, top = (w - lettering.width) // 2, h // 2 - PIXEL_CAP // 2 - 1
    reach = DIAMOND_INSET + 2 + ORNAMENT_CLEARANCE
    if left < reach or left + lettering.width > w - reach or top < 1 or top + lettering.height > h - 1:
        raise ValueError("button %r: its lettering runs into the ornaments or the frame of %dx%d" % (word, w, h))
    txt = Image.new("RGB", (w, h))
    txt.paste(lettering, (left, top))
    return clean(lighten(base, txt))


def icon_button_en(word, stripe):
    w = h = 32
    base = icon_frame(stripe)
    lettering = pixel_word(word, PARCH)
    if lettering.width > w - 4:
        raise ValueError("icon word %r is %d pixels wide, more than the %d inside the frame" % (
            word, lettering.width, w - 4))
    txt = Image.new("RGB", (w, h))
    # the word's middle on the Chinese character's: y 15 above a stripe, 16 without
    txt.paste(lettering, ((w - lettering.width) // 2, (15 if stripe else 16) - PIXEL_CAP // 2))
    return clean(lighten(base, txt))


# ---------------------------------------------------------------- main

def build():
    bg = backdrop()
    images = {
        "arrow": arrow(),
        "cross": cross(),
        "vesk": portrait("vesk"),
        "moru": portrait("moru"),
        "grid": grid(),
        "submit": text_button(64, 22, "提交", font(14), 6),
        "undo": text_button(64, 22, "撤销", font(14), 6),
        "redo": text_button(64, 22, "重做", font(14), 6),
        "end": text_button(80, 24, "结束", font(15), 8),
        "begin": text_button(80, 24, "开始", font(15), 8),
        "continue": text_button(80, 24, "继续", font(15), 8),
        "retry": text_button(80, 24, "重试", font(15), 8),
        "exit": text_button(80, 24, "退出", font(15), 8),
        "epilogue": text_button(80, 24, "尾声", font(15), 8),
        "bg1": bg.crop((0, 0, 640, 336)),
        "bg": bg.crop((0, 329, 640, 480)),
        "titletext": titletext(),
        "sys": icon_button("菜单", None),
        "both": icon_button("双", [OUR_BLUE, OTHER_BROWN]),
        "our": icon_button("夏", [OUR_BLUE]),
        "other": icon_button("外", [OTHER_BROWN]),
        "cursor": cursor(),
        "logo1": logo1(),
        "logotext": logotext(),
        "ing": seal(),
        "ingtext": ingtext(),
        "claim": claim(),
    }
    return images


def build_en():
    """The English twins of the images that carry lettering; the others are shared."""
    return {
        "submit": text_button_en(64, 22, "Submit"),
        "undo": text_button_en(64, 22, "Undo"),
        "redo": text_button_en(64, 22, "Redo"),
        "end": text_button_en(80, 24, "Quit"),
        "begin": text_button_en(80, 24, "Begin"),
        "continue": text_button_en(80, 24, "Continue"),
        "retry": text_button_en(80, 24, "Retry"),
        "exit": text_button_en(80, 24, "Leave"),
        "epilogue": text_button_en(80, 24, "Epilogue"),
        "titletext": titletext_en(),
        "sys": icon_button_en("Menu", None),
        "both": icon_button_en("Both", [OUR_BLUE, OTHER_BROWN]),
        "our": icon_button_en("Summer", [OUR_BLUE]),
        "other": icon_button_en("Out", [OTHER_BROWN]),
        "logotext": logotext_en(),
        "ingtext": ingtext_en(),
        "claim": claim_en(),
    }


def save(images, out, shown):
    os.makedirs(out, exist_ok=True)
    for name, im in images.items():
        # no timestamps or text chunks, so the files are byte-for-byte reproducible
        im.convert("RGB").save(os.path.join(out, name + ".png"), optimize=True)
        print("%s/%s.png %dx%d" % (shown, name, im.width, im.height))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "gfx"
    save(build(), out, "gfx")
    save(build_en(), os.path.join(out, "en"), "gfx/en")


if __name__ == "__main__":
    main()
