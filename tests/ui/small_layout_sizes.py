"""The small layout's sizes on a phone held sideways, worked out from the game's own figures
(`veldrane-lab layout`) and the images' sizes: at 844x390 CSS pixels, at one and at three device
pixels a CSS pixel, every text's capitals at least 9 CSS pixels tall, every touch target (the
controls of every screen, every chapter's cities) at least 32x32, none within 20 of the screen's
edges or under the browser page's controls (and the desktop's layout fails). The drawing space is fitted as the game fits it (platform/api/Letterbox.cpp): by a whole
factor when that keeps 85% of the exact fit, else exactly.

Usage: small_layout_sizes.py LAB SOURCE_DIR"""
import json
import math
import os
import re
import struct
import subprocess
import sys

SCREEN = (844, 390)
DEVICE_SCALES = (1, 3)
LEAST_CAPITAL, LEAST_TARGET, EDGE = 9.0, 32.0, 20.0
WHOLE_FACTOR_SHARE = 0.85


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    return struct.unpack(">II", head[16:24])


def fit(display_w, display_h, space_w, space_h):
    """(scale, x, y) of the space on the display, in display pixels, as the game's AUTO scaling."""
    exact = min(display_w / space_w, display_h / space_h)
    whole = math.floor(exact)
    scale = whole if whole >= 1 and whole / exact >= WHOLE_FACTOR_SHARE else exact
    w, h = round(space_w * scale), round(space_h * scale)
    return scale, (display_w - w) // 2, (display_h - h) // 2


def css_rect(rect, view, dpr):
    """A rectangle of the game's coordinates seen through `view`, in CSS pixels on the screen."""
    scale, ox, oy = fit(SCREEN[0] * dpr, SCREEN[1] * dpr, view["w"], view["h"])
    x, y, w, h = rect
    return ((ox + (x - view["x"]) * scale) / dpr, (oy + (y - view["y"]) * scale) / dpr,
            w * scale / dpr, h * scale / dpr)


def page_controls(source_dir):
    """The browser page's controls on a small screen, each (x, y, w, h) in CSS pixels."""
    with open(os.path.join(source_dir, "web", "index.html"), encoding="utf-8") as f:
        page = f.read()
    found = []
    for name in ("fullscreen", "chapters"):
        size = re.search(r"#%s \{[^}]*width: (\d+)px; height: (\d+)px; padding: (\d+)px;" % name, page)
        small = re.search(r"#%s \{ top: auto; right: auto; left: (\d+)px; bottom: (\d+)px; \}" % name, page)
        if not size or not small:
            raise ValueError("web/index.html: the %s control's size or its place on a small screen is not found" % name)
        w, h = int(size.group(1)) + 2 * int(size.group(3)), int(size.group(2)) + 2 * int(size.group(3))
        found.append((name, (int(small.group(1)), SCREEN[1] - int(small.group(2)) - h, w, h)))
    return found


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def problems(figures, source_dir, which="small"):
    small = figures["layouts"][which]
    found = []
    targets = []
    for t in small["targets"]:
        if "image" in t:
            w, h = png_size(os.path.join(source_dir, t["image"]))
            rect = (t["x"], t["y"], int(w * small["buttonScale"]), int(h * small["buttonScale"]))
        else:
            rect = (t["x"], t["y"], t["w"], t["h"])
        targets.append((t["screen"] + " " + t["name"], rect, t["view"]))
    # A city is hit within cityHitHalf of its centre, edges open (model/tCity.cpp), on the planning
    # screen, where none of its controls may lie under a city (the conversation's skip shows when
    # the map takes no press).
    half = small["cityHitHalf"] - 1
    controls = [(name, rect) for name, rect, _ in targets
                if name.startswith("planning ") and name != "planning conversationSkip"]
    for x, y in figures["cities"]:
        city = (x - half, y - half, 2 * half + 1, 2 * half + 1)
        targets.append(("city at (%g, %g)" % (x, y), city, small["views"]["planning"]))
        found += ["city at (%g, %g) and %s overlap" % (x, y, name) for name, rect in controls if overlap(city, rect)]
    controls_of_page = page_controls(source_dir)
    for dpr in DEVICE_SCALES:
        for name, rect, view in targets:
            x, y, w, h = css_rect(rect, view, dpr)
            found += ["x%d %s: under the page's %s control" % (dpr, name, page)
                      for page, control in controls_of_page if overlap((x, y, w, h), control)]
            if w < LEAST_TARGET or h < LEAST_TARGET:
                found.append("x%d %s: %.1fx%.1f CSS px, under %gx%g" % (dpr, name, w, h, LEAST_TARGET, LEAST_TARGET))
            edge = min(x, y, SCREEN[0] - (x + w), SCREEN[1] - (y + h))
            if edge < EDGE:
                found.append("x%d %s: %.1f CSS px from the screen's edge, under %g" % (dpr, name, edge, EDGE))
        # Text is drawn at the font's size in every view; lettering at the buttons' scale.
        views = list(small["views"].values())
        least = min(fit(SCREEN[0] * dpr, SCREEN[1] * dpr, v["w"], v["h"])[0] / dpr for v in views)
        for what, height in (("the font's capitals", figures["capitalHeight"]),
                             ("the buttons' lettering", figures["letteringCapitalHeight"] * small["buttonScale"])):
            if height * least < LEAST_CAPITAL:
                found.append("x%d %s: %.2f CSS px tall, under %g" % (dpr, what, height * least, LEAST_CAPITAL))
    if not figures["cities"] or not targets:
        found.append("nothing to measure: no cities or no targets in the figures")
    return found


def main():
    lab, source_dir = sys.argv[1], sys.argv[2]
    out = subprocess.run([lab, "layout"], check=True, capture_output=True, text=True, cwd=source_dir).stdout
    figures = json.loads(out)
    found = problems(figures, source_dir)
    for p in found:
        print(p)
    # The desktop's layout on the same phone is what made the small one needed: a measure that
    # passed it would be measuring nothing.
    if not problems(figures, source_dir, "desktop"):
        print("the desktop's layout passes at 844x390 too: the measure is broken")
        return 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
