#!/usr/bin/python3
"""Builds gfx/song10.zip, holding song10.bdf, from Debian's xfonts-wqy.

The source is WenQuanYi Bitmap Song at 10 pt (13 pixels, line height 15),
converted from PCF to BDF with pcf2bdf.  Three small changes are made:
  * U+2015 HORIZONTAL BAR gets a copy of the U+2014 EM DASH glyph: GB2312's
    dash (A1AA) is mapped to either code point depending on the converter,
    and our text may use either.
  * The full-width marks that close a phrase (，。、．：；！？) are moved to the
    left of their 13-pixel cell, one pixel from the character before them,
    as simplified Chinese is printed; the font sets some of them centred
    (the colon), which reads as a space before the mark.  Their bits and
    advances are the font's own.
  * A gamepad's face buttons are added as the circled capitals Ⓐ Ⓑ Ⓧ Ⓨ
    (U+24B6, U+24B7, U+24CD, U+24CE), which the font lacks: a filled disc
    the size of a character with the letter cut out, so that prompts name
    a pad's buttons as the pad shows them, in either language.

Usage: make_font.py PCF_FILE OUT_ZIP
"""
import re
import subprocess
import sys
import tempfile
import zipfile

ALIASES = {0x2015: 0x2014}
# Closing marks set at the left of their cell: the bitmap's x offset from the pen.
LEFT_MARKS = "，。、．：；！？"
LEFT_OFFSET = 1
# A pad's face button: this disc with the letter's pixels cut out of it, 12 pixels square in a
# 13-pixel cell like the font's own circled digits.
DISC = [
    "....####....",
    "..########..",
    ".##########.",
    ".##########.",
    "############",
    "############",
    "############",
    "############",
    ".##########.",
    ".##########.",
    "..########..",
    "....####....",
]
LETTERS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
}
PAD_BUTTONS = {0x24B6: "A", 0x24B7: "B", 0x24CD: "X", 0x24CE: "Y"}
# Where the letter's top left corner lies in the disc.
LETTER_LEFT, LETTER_TOP = 4, 2
# Zip members carry a date; a fixed one keeps the archive byte-for-byte stable.
FIXED_DATE = (2024, 1, 1, 0, 0, 0)


def convert(pcf):
    with tempfile.NamedTemporaryFile(suffix=".bdf") as tmp:
        subprocess.run(["pcf2bdf", "-o", tmp.name, pcf], check=True)
        with open(tmp.name, "rb") as f:
            return f.read().decode("latin-1")


def add_aliases(bdf):
    head, rest = bdf.split("\nCHARS ", 1)
    count_line, body = rest.split("\n", 1)
    chars = re.findall(r"STARTCHAR .*?\nENDCHAR\n", body, re.S)
    by_code = {}
    for ch in chars:
        by_code[int(re.search(r"^ENCODING (-?\d+)", ch, re.M).group(1))] = ch
    added = []
    for new, old in sorted(ALIASES.items()):
        if new in by_code or old not in by_code:
            continue
        glyph = re.sub(r"^STARTCHAR .*$", "STARTCHAR uni%04X" % new, by_code[old], count=1, flags=re.M)
        glyph = re.sub(r"^ENCODING .*$", "ENCODING %d" % new, glyph, count=1, flags=re.M)
        by_code[new] = glyph
        added.append(new)
    ordered = [by_code[k] for k in sorted(by_code)]
    tail = body[body.rindex("ENDCHAR\n") + len("ENDCHAR\n"):]
    return head + "\nCHARS %d\n" % len(ordered) + "".join(ordered) + tail, added


def pad_glyph(code):
    letter = LETTERS[PAD_BUTTONS[code]]
    rows = []
    for y, disc_row in enumerate(DISC):
        bits = 0
        for x, pixel in enumerate(disc_row):
            ly, lx = y - LETTER_TOP, x - LETTER_LEFT
            cut = 0 <= ly < len(letter) and 0 <= lx < len(letter[ly]) and letter[ly][lx] == "#"
            if pixel == "#" and not cut:
                bits |= 1 << (15 - x)
        rows.append("%04X" % bits)
    return ("STARTCHAR uni%04X\nENCODING %d\nSWIDTH 1000 0\nDWIDTH 13 0\nBBX 12 12 0 -1\nBITMAP\n%s\nENDCHAR\n"
            % (code, code, "\n".join(rows)))


def add_pad_buttons(bdf):
    """Adds PAD_BUTTONS' glyphs, in code order with the rest, where the font has none of its own."""
    head, rest = bdf.split("\nCHARS ", 1)
    body = rest.split("\n", 1)[1]
    chars = re.findall(r"STARTCHAR .*?\nENDCHAR\n", body, re.S)
    by_code = {int(re.search(r"^ENCODING (-?\d+)", ch, re.M).group(1)): ch for ch in chars}
    added = [code for code in sorted(PAD_BUTTONS) if code not in by_code]
    for code in added:
        by_code[code] = pad_glyph(code)
    ordered = [by_code[k] for k in sorted(by_code)]
    tail = body[body.rindex("ENDCHAR\n") + len("ENDCHAR\n"):]
    return head + "\nCHARS %d\n" % len(ordered) + "".join(ordered) + tail, added


def place_marks(bdf):
    """Moves each of LEFT_MARKS to LEFT_OFFSET: only the BBX line's x offset changes."""
    def moved(match):
        glyph = match.group(0)
        code = int(re.search(r"^ENCODING (-?\d+)", glyph, re.M).group(1))
        if chr(code) not in LEFT_MARKS:
            return glyph
        return re.sub(r"^BBX (\d+) (\d+) (-?\d+) (-?\d+)$",
                      lambda b: "BBX %s %s %d %s" % (b.group(1), b.group(2), LEFT_OFFSET, b.group(4)),
                      glyph, count=1, flags=re.M)
    return re.sub(r"STARTCHAR .*?\nENDCHAR\n", moved, bdf, flags=re.S)


def main():
    pcf, out = sys.argv[1], sys.argv[2]
    bdf, added = add_aliases(convert(pcf))
    bdf, buttons = add_pad_buttons(bdf)
    bdf = place_marks(bdf)
    info = zipfile.ZipInfo("song10.bdf", date_time=FIXED_DATE)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.external_attr = 0o644 << 16
    with zipfile.ZipFile(out, "w") as z:
        z.writestr(info, bdf.encode("latin-1"), compresslevel=9)
    print("%s: song10.bdf, %d glyphs, aliases added: %s; pad buttons added: %s" % (
        out, bdf.count("\nSTARTCHAR "), " ".join("U+%04X" % c for c in added) or "none",
        " ".join("U+%04X" % c for c in buttons) or "none"))


if __name__ == "__main__":
    main()
