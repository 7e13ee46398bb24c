#!/usr/bin/python3
"""Builds gfx/song10.zip, holding song10.bdf, from Debian's xfonts-wqy.

The source is WenQuanYi Bitmap Song at 10 pt (13 pixels, line height 15),
converted from PCF to BDF with pcf2bdf.  Two small changes are made:
  * U+2015 HORIZONTAL BAR gets a copy of the U+2014 EM DASH glyph: GB2312's
    dash (A1AA) is mapped to either code point depending on the converter,
    and our text may use either.
  * The full-width marks that close a phrase (，。、．：；！？) are moved to the
    left of their 13-pixel cell, one pixel from the character before them,
    as simplified Chinese is printed; the font sets some of them centred
    (the colon), which reads as a space before the mark.  Their bits and
    advances are the font's own.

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
    bdf = place_marks(bdf)
    info = zipfile.ZipInfo("song10.bdf", date_time=FIXED_DATE)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.external_attr = 0o644 << 16
    with zipfile.ZipFile(out, "w") as z:
        z.writestr(info, bdf.encode("latin-1"), compresslevel=9)
    print("%s: song10.bdf, %d glyphs, aliases added: %s" % (
        out, bdf.count("\nSTARTCHAR "), " ".join("U+%04X" % c for c in added) or "none"))


if __name__ == "__main__":
    main()
