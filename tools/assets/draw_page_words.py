#!/usr/bin/python3
"""Sets the browser page's own words in the game's bitmap font, so the page needs no system font.

Standard library only. Usage: draw_page_words.py FONT_ZIP OUTPUT_DIR
Reads song10.bdf from FONT_ZIP (gfx/song10.zip) and writes OUTPUT_DIR/<name>.png for each phrase
below, amber on transparent at the font's own size (the page scales them by whole factors), the
English phrases under the same names in OUTPUT_DIR/en/, and digits.png: "0123456789%" in cells of
equal width, which the page cuts up to show a percentage in either language.
"""
import struct
import sys
import zipfile
import zlib
from pathlib import Path

PHRASES = {
    "loading": "载入中…",
    "ended": "游戏已结束。刷新页面可重新开始。",
    "unsupported": "游戏无法在此浏览器中运行。",
    "lost": "图形已丢失，请刷新页面。",
}
PHRASES_EN = {
    # three full stops: the font's "…" is the Chinese one, its dots at mid-height, not on the line
    "loading": "Loading...",
    "ended": "The game has ended. Reload the page to start again.",
    "unsupported": "The game cannot run in this browser.",
    "lost": "The graphics were lost; please reload the page.",
}
DIGITS = "0123456789%"
AMBER = (255, 200, 100)
ASCENT, DESCENT = 12, 3  # the font's line: 15 pixels


def read_bdf(text, wanted):
    """Glyphs of the wanted characters: {char: (advance, width, height, x_offset, y_offset, rows)}."""
    glyphs = {}
    lines = iter(text.splitlines())
    for line in lines:
        if not line.startswith("STARTCHAR"):
            continue
        code = advance = box = None
        for line in lines:
            if line.startswith("ENCODING"):
                code = int(line.split()[1])
            elif line.startswith("DWIDTH"):
                advance = int(line.split()[1])
            elif line.startswith("BBX"):
                box = [int(v) for v in line.split()[1:5]]
            elif line == "BITMAP":
                break
        rows = []
        for line in lines:
            if line == "ENDCHAR":
                break
            rows.append(int(line, 16) << (32 - 4 * len(line)) if line else 0)
        if code is not None and chr(code) in wanted:
            glyphs[chr(code)] = (advance, *box, rows)
    missing = set(wanted) - set(glyphs)
    if missing:
        sys.exit(f"the font has no glyph for {''.join(sorted(missing))!r}")
    return glyphs


def set_line(glyphs, text, cell=None):
    """The text as rows of booleans, one line of the font high; `cell` fixes every advance."""
    width = sum(cell or glyphs[c][0] for c in text)
    height = ASCENT + DESCENT
    pixels = [[False] * width for _ in range(height)]
    pen = 0
    for c in text:
        advance, w, h, x_off, y_off, rows = glyphs[c]
        left = pen + x_off + ((cell - advance) // 2 if cell else 0)
        top = ASCENT - y_off - h
        for y, bits in enumerate(rows):
            for x in range(w):
                if bits & (1 << (31 - x)) and 0 <= top + y < height and 0 <= left + x < width:
                    pixels[top + y][left + x] = True
        pen += cell or advance
    return pixels


def write_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + b"".join(bytes(AMBER + (255,)) if on else b"\0\0\0\0" for on in row)
                   for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                     + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with zipfile.ZipFile(sys.argv[1]) as archive:
        text = archive.read("song10.bdf").decode("latin-1")
    wanted = set("".join(PHRASES.values()) + "".join(PHRASES_EN.values()) + DIGITS)
    glyphs = read_bdf(text, wanted)
    out = Path(sys.argv[2])
    for folder, phrases in ((out, PHRASES), (out / "en", PHRASES_EN)):
        folder.mkdir(parents=True, exist_ok=True)
        for name, phrase in phrases.items():
            write_png(folder / f"{name}.png", set_line(glyphs, phrase))
    cell = max(glyphs[c][0] for c in DIGITS)
    write_png(out / "digits.png", set_line(glyphs, DIGITS, cell))
    print(f"digit cell {cell} pixels")


if __name__ == "__main__":
    main()
