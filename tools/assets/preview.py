#!/usr/bin/python3
"""Mock-ups of the game's screens made from the files in gfx/, for judging the
artwork by eye without building the game.

Usage: preview.py REPO_ROOT OUTPUT_DIR [LAB]
The font and the conversation boxes' figures come from the lab (`LAB layout`,
by default REPO_ROOT/build/veldrane-lab), so build it first; the buttons' and
splash marks' places are read from ui/Layout.h and app/Shell.cpp.
Writes sheet.png (every image enlarged) and title.png, select.png, play.png,
brief.png, dialog.png, last.png, splash.png (640x480 screens composed with the
game's blending rules: backgrounds alpha-blended with the amber tint, widgets
added as light), and the same files under OUTPUT_DIR/en/ made with the English
images (gfx/en/, the shared ones from gfx/) and English sample text.
"""
import math
import os
import re
import sys
import zipfile

from PIL import Image, ImageChops, ImageDraw

from layout import find_lab, font_member, read_layout

AMBER = (255, 200, 100)


def load(root, name, lang="zh"):
    """An image as the game in `lang` loads it: the English twin where there is one."""
    path = os.path.join(root, "gfx", name + ".png")
    if lang == "en" and os.path.exists(os.path.join(root, "gfx", "en", name + ".png")):
        path = os.path.join(root, "gfx", "en", name + ".png")
    return Image.open(path).convert("RGB")


def places(root):
    """{name: (x, y)}: the buttons' top-left corners from ui/Layout.h ("kBeginButton{280, 240}"
    as "Begin") and the splash marks' from app/Shell.cpp's splash table ("logo1")."""
    with open(os.path.join(root, "ui", "Layout.h"), encoding="utf-8") as f:
        found = {m.group(1): (int(m.group(2)), int(m.group(3)))
                 for m in re.finditer(r"k(\w+?)(?:Button|Text)?\{(\d+), (\d+)\}", f.read())}
    with open(os.path.join(root, "app", "Shell.cpp"), encoding="utf-8") as f:
        for m in re.finditer(r"\{&tImages::(\w+), (\d+), (\d+), \d+\}", f.read()):
            found[m.group(1)] = (int(m.group(2)), int(m.group(3)))
    return found


# The mock-ups' sample words in each language, as the catalogues in po/ give them.
TEXT = {
    "zh": {
        "chapter": "第 五 章", "past": "过去", "future": "将来", "present": "现在",
        "cities": [("北原", 120, 90, 0.6, 0.1), ("河口", 300, 200, 0.3, 0.35),
                   ("石城", 480, 110, 0.05, 0.5), ("南渡", 260, 60, 0.2, 0.0)],
        "all": "全区域", "rows": ("总计：", "夏族：", "外族："),
        "brief": ("第 十二 章 >>>>>>", "最远的过去要达到的目标：", "北原的夏族人口 > 1,000,000",
                  "石城的外族人口 < 200,000"),
        "hint": "拖动到另一个城市创建路线；右键取消",
        "first": "档案怎么说？一条路线总有起点，也总有人先走。",
        "second": "可是老师，如果夏族一直都在河口呢？\n我只需要一条路线。",
        "last": "我曾以为夏族只有一个源头。可每一条路线的另一端，都站着别人的祖先。",
        "talk": "点击鼠标继续; esc键跳过",
    },
    "en": {
        "chapter": "Chapter 5", "past": "Past", "future": "Future", "present": "Present",
        "cities": [("Heronholm", 120, 90, 0.6, 0.1), ("Cloudroost", 300, 200, 0.3, 0.35),
                   ("Mistbury", 480, 110, 0.05, 0.5), ("Reedford", 260, 60, 0.2, 0.0)],
        "all": "All cities", "rows": ("Total:", "Summer:", "Out:"),
        "brief": ("Chapter 12 >>>>>>", "Targets at the time origin:",
                  "Heronholm's Summerfolk over 1,000,000", "Mistbury's Outfolk under 200,000"),
        "hint": "Drag to another city to draw a route; right-click to cancel",
        "first": "What do the archives say? A route always has a beginning, and someone always "
                 "walks it first.",
        "second": "But, teacher, what if the Summerfolk were always at Cloudroost?\n"
                  "I need only one route.",
        "last": "I thought the Summerfolk had one source. But at the other end of every route "
                "stand someone else's ancestors.",
        "talk": "Click to go on; Tab or the wheel to read back; Esc to skip",
    },
}


def tint(im, col, alpha=1.0):
    r, g, b = im.split()
    return Image.merge("RGB", [ch.point(lambda v, k=k: int(v * k / 255 * alpha))
                               for ch, k in zip((r, g, b), col)])


def add(screen, im, x, y, col=(255, 255, 255), alpha=1.0):
    lay = Image.new("RGB", screen.size)
    lay.paste(tint(im, col, alpha), (int(x), int(y)))
    return ImageChops.add(screen, lay)


def blend(screen, im, x, y, col=(255, 255, 255), alpha=1.0):
    """Alpha blending of a maskless image: exact black is transparent."""
    t = tint(im, col)
    mask = im.convert("L").point(lambda v: 0 if v == 0 else int(255 * alpha))
    out = screen.copy()
    out.paste(t, (int(x), int(y)), mask)
    return out


class Font:
    """Just enough of a BDF reader to draw the game's text in the mock-ups."""

    def __init__(self, root, layout):
        archive, member = font_member(layout)
        with zipfile.ZipFile(os.path.join(root, archive)) as z:
            data = z.read(member).decode("latin-1")
        self.glyphs = {}
        self.ascent = self.descent = 0
        cur = None
        lines = iter(data.splitlines())
        for line in lines:
            if line.startswith("FONT_ASCENT"):
                self.ascent = int(line.split()[1])
            elif line.startswith("FONT_DESCENT"):
                self.descent = int(line.split()[1])
            elif line.startswith("STARTCHAR"):
                cur = {}
            elif line.startswith("ENCODING"):
                cur["enc"] = int(line.split()[1])
            elif line.startswith("DWIDTH"):
                cur["dw"] = int(line.split()[1])
            elif line.startswith("BBX"):
                cur["bbx"] = [int(v) for v in line.split()[1:]]
            elif line.startswith("BITMAP"):
                rows = []
                for row in lines:
                    if row.startswith("ENDCHAR"):
                        break
                    rows.append(row.strip())
                cur["rows"] = rows
                self.glyphs[cur["enc"]] = cur

    def width(self, text):
        return sum(self.glyphs[ord(c)]["dw"] for c in text if ord(c) in self.glyphs)

    def draw(self, screen, text, x, y, col, alpha=1.0):
        lay = Image.new("RGB", screen.size)
        px = lay.load()
        c = tuple(int(v * alpha) for v in col)
        pen = x
        for ch in text:
            g = self.glyphs.get(ord(ch))
            if not g:
                continue
            w, h, ox, oy = g["bbx"]
            top = y + self.ascent - oy - h
            for ry, row in enumerate(g["rows"]):
                bits, nb = int(row, 16), len(row) * 4
                for cx in range(w):
                    if bits >> (nb - 1 - cx) & 1:
                        X, Y = pen + ox + cx, top + ry
                        if 0 <= X < lay.width and 0 <= Y < lay.height:
                            px[X, Y] = c
            pen += g["dw"]
        return ImageChops.add(screen, lay)


def line(screen, pts, col, alpha=1.0, width=1):
    lay = Image.new("RGB", screen.size)
    ImageDraw.Draw(lay).line(pts, fill=tuple(int(v * alpha) for v in col), width=width)
    return ImageChops.add(screen, lay)


def frame(screen, x, y, w, h, col, alpha=1.0, width=1):
    return line(screen, [(x, y), (x + w, y), (x + w, y + h), (x, y + h), (x, y)], col, alpha, width)


def backdrop(g):
    s = Image.new("RGB", (640, 480))
    s = blend(s, g["bg1"], 0, 0, AMBER)
    return blend(s, g["bg"], 0, 329, AMBER)


def button(s, img, x, y, hover=False, active=True):
    if not active:
        return add(s, img, x, y, alpha=0.2)
    s = add(s, img, x, y, alpha=0.6)
    return add(s, img, x, y, alpha=0.6) if hover else s


def title(g, at):
    s = backdrop(g)
    s = button(s, g["begin"], *at["Begin"], hover=True)
    s = button(s, g["end"], *at["End"])
    return add(s, g["titletext"], *at["Title"])


def select(g, f, at, t):
    s = backdrop(g)
    s = frame(s, 69, 99, 502, 52, (30, 100, 120), 0.8, 2)
    s = f.draw(s, t["chapter"], 70, 70, (255, 255, 255))
    s = f.draw(s, t["past"], 70, 155, (255, 255, 255))
    s = f.draw(s, t["future"], 570 - f.width(t["future"]), 155, (255, 255, 255))
    for i in range(20):
        x = 73 + i * 24.75
        s = frame(s, x + 8, 110, 14.75, 30, (0, 255, 0), 0.7, 2)
        if i < 5:
            s = frame(s, x + 12, 114, 6.75, 22, (255, 255, 0), 1.0 if i == 4 else 0.6, 2)
    s = button(s, g["exit"], *at["SelectionExit"])
    s = button(s, g["epilogue"], *at["Epilogue"])
    return button(s, g["continue"], *at["SelectionContinue"], hover=True)


def play(g, f, at, t, layout, brief=False):
    s = backdrop(g)
    # routes: our people's from 河口 to 北原, both peoples' from 石城 to 河口
    for (x1, y1, x2, y2, col) in ((300, 200, 120, 90, (30, 60, 120)), (480, 110, 300, 200, (255, 255, 255)),
                                  (260, 60, 480, 110, (120, 60, 30))):
        dx, dy = x1 - x2, y1 - y2
        length = math.hypot(dx, dy)
        # the image's left end lands on the destination, stretched to the route's length
        big = Image.new("RGB", (1280, 960))
        h = g["arrow"].height // 2
        arr = tint(g["arrow"].resize((max(1, int(length)), h), Image.BILINEAR), col)
        big.paste(arr, (640, 480 - h // 2))
        big = big.rotate(-math.degrees(math.atan2(dy, dx)), resample=Image.BILINEAR, center=(640, 480))
        s = ImageChops.add(s, big.crop((640 - x2, 480 - y2, 640 - x2 + 640, 480 - y2 + 480)))
    for name, x, y, a, b in t["cities"]:
        ra, rb = a ** 0.5 * 32, b ** 0.5 * 32
        s = add(s, g["cross"], x - 7.5, y - 7.5)
        s = frame(s, x - ra, y - ra, 2 * ra, 2 * ra, (30, 60, 120), 1, 2)
        s = frame(s, x - rb, y - rb, 2 * rb, 2 * rb, (120, 60, 30), 1, 2)
        s = f.draw(s, name, x + 2, y - 20, (255, 255, 255), 0.2)
    teal = (30, 100, 120)
    for pts in (((20, 0), (20, 336)), ((620, 0), (620, 480)), ((0, 336), (184, 336)),
                ((184, 336), (184, 440)), ((184, 364), (620, 364)), ((0, 440), (620, 440)),
                ((0, 445), (620, 445))):
        s = line(s, pts, teal, 0.6)
    for y in (360, 385, 410):
        s = frame(s, -1, y, 20, 15, teal, 0.6)
    s = frame(s, 203, 379, 402, 32, (255, 255, 255), 0.6)
    s = f.draw(s, t["present"], 204, 420, (255, 255, 255), 0.8)
    s = f.draw(s, t["past"], 604 - f.width(t["past"]), 420, (255, 255, 255), 0.8)
    s = frame(s, 207, 384, 395 * 0.3, 23, (255, 255, 0))
    s = line(s, [(207 + 118, 375), (207 + 118, 381)], (255, 255, 0))
    s = line(s, [(207 + 118, 409), (207 + 118, 415)], (255, 255, 0))
    tile = g["grid"]
    gl = Image.new("RGB", (640, 480))
    for y in range(0, 480, tile.height):
        for x in range(0, 640, tile.width):
            gl.paste(tile, (x, y))
    s = ImageChops.add(s, tint(gl, (255, 255, 255), 0.2))
    s = f.draw(s, t["all"], 40, 352, (255, 255, 255))
    for i, (lab, col, num) in enumerate(((t["rows"][0], (255, 255, 255), "1,150,000"),
                                          (t["rows"][1], (255, 255, 0), "850,000"),
                                          (t["rows"][2], (255, 0, 0), "300,000"))):
        s = f.draw(s, lab, 50, 377 + 15 * i, col)
        s = f.draw(s, num, 100, 377 + 15 * i, col)
    s = button(s, g["other"], *at["Other"])
    s = button(s, g["our"], *at["Our"], hover=True)
    s = button(s, g["both"], *at["Both"])
    s = button(s, g["undo"], *at["Undo"])
    s = button(s, g["redo"], *at["Redo"])
    s = button(s, g["sys"], *at["System"])
    s = button(s, g["submit"], *at["Submit"])
    if brief:
        b = layout["brief"]
        x, y, w, h = b["x"], b["y"], b["w"], b["h"]
        dark = Image.new("RGB", (w, h))
        s.paste(Image.blend(s.crop((x, y, x + w, y + h)), dark, 0.7), (x, y))
        s = frame(s, x, y, w, h, (255, 255, 255), 0.7)
        head, sub, first, second = t["brief"]
        s = f.draw(s, head, x + 15, y + 15, (255, 255, 255))
        s = f.draw(s, sub, x + 15, y + 45, (255, 255, 255), 0.5)
        s = f.draw(s, first, x + 31, y + 75, (255, 255, 0))
        s = f.draw(s, second, x + 31, y + 95, (255, 0, 0), 0.8)
        s = button(s, g["continue"], *at["BriefContinue"], hover=True)
        s = button(s, g["exit"], *at["BriefExit"])
        s = button(s, g["retry"], *at["Retry"])
    else:
        s = f.draw(s, t["hint"], 15, 455, (255, 255, 0), 0.8)
        s = frame(s, 10, 450, f.width(t["hint"]) + 15, f.ascent + f.descent + 10, (255, 255, 0), 0.2)
    return s


def wrapped(s, f, text, x, y, width):
    """Chinese breaks between any two characters, English only after a space."""
    cx = cy = 0
    H = f.ascent + f.descent
    for piece in re.findall(r"\n|[!-~]+ ?|.", text):
        if piece == "\n" or (cx and cx + f.width(piece.rstrip()) > width):
            cx, cy = 0, cy + 1.2 * H
        if piece == "\n":
            continue
        s = f.draw(s, piece, int(x + cx), int(y + cy), (255, 255, 255))
        cx += f.width(piece)
    return s, int(cy + H)


def dialog(g, f, layout, t, last=False):
    d = layout["dialog"]
    x, w, inner, top1, top2 = d["x"], d["textWidth"], d["inner"], d["topFirst"], d["topSecond"]
    s = backdrop(g)
    dark = Image.new("RGB", (layout["screen"]["w"], layout["screen"]["h"]))
    s = Image.blend(s, dark, 0.6)
    if not last:
        s = add(s, g["vesk"], x + w + 2 * inner + 20, top1)
        s, hgt = wrapped(s, f, t["first"], x + inner, top1 + inner, w)
        s = frame(s, x, top1, w + 3 * inner, hgt + 2 * inner, (255, 255, 255), 0.4, 2)
        s = add(s, g["moru"], x - g["moru"].width - 5, top2)
        s, hgt = wrapped(s, f, t["second"], x + inner, top2 + inner, w)
        s = frame(s, x, top2, w + 3 * inner, hgt + 2 * inner, (255, 255, 255), 0.4, 2)
    else:
        m = g["moru"]
        s = add(s, m, x + (w - m.width) // 2, top2 - m.height - 20, (120, 120, 255))
        s, hgt = wrapped(s, f, t["last"], x + inner, top2 + inner, w)
        s = frame(s, x, top2, w + 3 * inner, hgt + 2 * inner, (255, 255, 255), 0.4, 2)
    s = f.draw(s, t["talk"], 15, 455, (255, 255, 0), 0.8)
    return s


def splash(g, at):
    # the five splash images, each shown alone; here as a strip of five screens
    out = Image.new("RGB", (640 * 3, 480 * 2))
    for i, name in enumerate(("logo1", "logotext", "ing", "ingtext", "claim")):
        s = blend(Image.new("RGB", (640, 480)), g[name], *at[name])
        ImageDraw.Draw(s).rectangle([0, 0, 639, 479], outline=(60, 60, 60))
        out.paste(s, ((i % 3) * 640, (i // 3) * 480))
    return out


def sheet(g):
    names = list(g)
    cells = []
    for n in names:
        im = g[n]
        k = 4 if im.width <= 40 else (2 if im.width <= 140 else 1)
        cells.append((n, im.resize((im.width * k, im.height * k), Image.NEAREST)))
    W = 1280
    x = y = 0
    rowh = 0
    pos = []
    for n, im in cells:
        if x + im.width + 10 > W:
            x, y, rowh = 0, y + rowh + 24, 0
        pos.append((n, im, x, y))
        x += im.width + 10
        rowh = max(rowh, im.height)
    out = Image.new("RGB", (W, y + rowh + 24), (24, 24, 32))
    d = ImageDraw.Draw(out)
    for n, im, x, y in pos:
        out.paste(im, (x, y + 14))
        d.text((x, y), n, fill=(200, 200, 200))
    return out


NAMES = ["arrow", "cross", "vesk", "moru", "grid", "submit", "end", "continue", "retry", "exit",
         "begin", "bg", "bg1", "titletext", "sys", "both", "our", "other", "undo", "cursor", "logo1",
         "logotext", "ing", "claim", "ingtext", "redo", "epilogue"]


def screens(root, out, lang, layout, f, at):
    os.makedirs(out, exist_ok=True)
    g = {n: load(root, n, lang) for n in NAMES}
    t = TEXT[lang]
    sheet({n: g[n] for n in NAMES if n not in ("bg", "bg1")}).save(os.path.join(out, "sheet.png"))
    title(g, at).save(os.path.join(out, "title.png"))
    select(g, f, at, t).save(os.path.join(out, "select.png"))
    s = play(g, f, at, t, layout)
    s = add(s, g["cursor"], 300, 200)
    s.save(os.path.join(out, "play.png"))
    play(g, f, at, t, layout, brief=True).save(os.path.join(out, "brief.png"))
    dialog(g, f, layout, t).save(os.path.join(out, "dialog.png"))
    dialog(g, f, layout, t, last=True).save(os.path.join(out, "last.png"))
    splash(g, at).save(os.path.join(out, "splash.png"))


def main():
    root, out = sys.argv[1], sys.argv[2]
    layout = read_layout(sys.argv[3] if len(sys.argv) > 3 else find_lab(root))
    f = Font(root, layout)
    at = places(root)
    screens(root, out, "zh", layout, f, at)
    screens(root, os.path.join(out, "en"), "en", layout, f, at)


if __name__ == "__main__":
    main()
