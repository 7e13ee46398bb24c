#!/usr/bin/python3
"""The English screens' one-line texts fit where the game draws them: every message of po/en.po
(its placeholders filled with a city's name or a two-digit number), as wide as it comes out in the
game's font, fits the hint strip beside the target count, as the Chinese texts do. The ending's
lines and credits are laid out on their own (centred, wrapped) and are left out, as is any message
whose translators' comment says it is "(wrapped)".

Standard library only. Usage: hint_widths.py SOURCE_DIR"""
import re
import sys
import zipfile
from pathlib import Path

# The hint strip's text starts at x 15; the target count ("Targets 10/10") ends at 615.
WIDTH = 525
SAMPLE_TEXT, SAMPLE_NUMBER = "Heronholm", "12"
LAID_OUT_ELSEWHERE = ("game/tEpilogue.cpp",)


def advances(font_zip):
    with zipfile.ZipFile(font_zip) as z:
        text = z.read("song10.bdf").decode("latin-1")
    out, code = {}, None
    for line in text.splitlines():
        if line.startswith("ENCODING"):
            code = int(line.split()[1])
        elif line.startswith("DWIDTH") and code is not None:
            out[chr(code)] = int(line.split()[1])
    return out


def unquote(s):
    return bytes(s[1:-1], "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def entries(po_text):
    """(references, wrapped, [translations]) of each message but the header."""
    for block in po_text.split("\n\n"):
        refs, strings, key, wrapped = [], {}, None, False
        for line in block.splitlines():
            if line.startswith("#:"):
                refs += line[2:].split()
            elif line.startswith("#."):
                wrapped = wrapped or "(wrapped)" in line
            elif line.startswith("#"):
                continue
            elif re.match(r"(msgid|msgstr|msgctxt|msgid_plural|msgstr\[\d\])\s", line):
                key, value = line.split(None, 1)
                strings[key] = unquote(value)
            elif line.startswith('"') and key:
                strings[key] += unquote(line)
        if strings.get("msgid"):
            yield refs, wrapped, [v for k, v in strings.items() if k.startswith("msgstr")]


def main():
    root = Path(sys.argv[1])
    width = advances(root / "gfx/song10.zip")
    problems = 0
    for refs, wrapped, translations in entries((root / "po/en.po").read_text(encoding="utf-8")):
        if wrapped or any(r.startswith(LAID_OUT_ELSEWHERE) for r in refs):
            continue
        for text in translations:
            shown = re.sub(r"%(\d\$)?d", SAMPLE_NUMBER, re.sub(r"%(\d\$)?s", SAMPLE_TEXT, text)).replace("%%", "%")
            pixels = sum(width.get(c, 13) for c in shown)
            if pixels > WIDTH:
                print("po/en.po: %d px, wider than the %d px of the hint strip: %s (%s)" % (pixels, WIDTH, text, " ".join(refs)))
                problems += 1
    print("%d problem(s)" % problems)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
