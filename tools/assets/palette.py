"""The game's colours, read from the palette's presets in ui/Palette.cpp (each colour written
`.role = {r, g, b},` on a line of its own), so the images are drawn in the colours the game draws."""
import os
import re

PALETTE_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "ui", "Palette.cpp")


def read_palette(preset="kStandard", source=PALETTE_SOURCE):
    """{role: (r, g, b)} of the preset's block."""
    text = open(source, encoding="utf-8").read()
    block = re.search(r"constexpr tPalette " + preset + r"\{(.*?)\n\};", text, re.S)
    if not block:
        raise ValueError("no palette preset %s in %s" % (preset, source))
    colours = {name: (int(r), int(g), int(b)) for name, r, g, b in
               re.findall(r"\.(\w+) = \{(\d+), (\d+), (\d+)\},", block.group(1))}
    if "summer" not in colours or "outfolk" not in colours:
        raise ValueError("the preset %s names no peoples' colours" % preset)
    return colours
