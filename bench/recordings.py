#!/usr/bin/env python3
"""Input recordings that drive the game for the benchmark, written frame by frame.

usage: recordings.py frames FILE          the title with the pointer circling, then chapter 19 with
                                          twenty routes and the time cursor in a famine, the
                                          pointer sweeping the map
       recordings.py soak FILE MINUTES    chapter 19 set up the same way, then routes drawn and
                                          undone for MINUTES of frames at sixty a second

The game plays them with `--watch FILE` (app/InputRecording.h describes the format). The states a
recording passes through are printed by `veldrane --replay FILE`, which the benchmark checks
before it measures anything.
"""
import math
import sys

TITLE_FRAMES = 900  # fifteen seconds of the title with the pointer moving
PLAY_FRAMES = 900   # fifteen seconds of the pointer sweeping the busiest map

# Chapter 19's cities in the drawing space (level/level19.lua), and places on the screens.
CITIES = [(281, 43), (120, 70), (500, 60), (222, 171), (375, 220), (570, 200), (270, 290), (460, 300)]
BEGIN_BUTTON = (358, 252)
CHAPTER_19_CELL = (535, 125)
SELECT_CONTINUE = (110, 212)
UNDO_BUTTON = (569, 351)
TIME_IN_FAMINE = (364, 395)  # 0.4 on the time bar, inside the first famine
ESCAPE = 27
SPLASH_IMAGES = 5


class Recording:
    def __init__(self):
        self.lines = []
        self.x, self.y = 320.0, 240.0
        self.down = False

    def frame(self, press=False, keys=()):
        self.lines.append("f %g %g %d %d 0 0 %s 0" % (self.x, self.y, 1 if self.down else 0, 1 if press else 0,
                                                       ",".join(map(str, keys)) or "-"))

    def idle(self, count):
        for _ in range(count):
            self.frame()

    def move(self, to, frames):
        x0, y0 = self.x, self.y
        for i in range(1, frames + 1):
            self.x = round(x0 + (to[0] - x0) * i / frames)
            self.y = round(y0 + (to[1] - y0) * i / frames)
            self.frame()

    def button(self, down):
        self.down = down
        self.frame(press=down)

    def click(self, at):
        self.move(at, 10)
        self.idle(5)
        self.button(True)
        self.idle(8)
        self.button(False)
        self.idle(20)

    def key(self, code):
        self.frame(keys=(code,))
        self.idle(30)

    def drag(self, start, end):
        self.move(start, 8)
        self.idle(3)
        self.button(True)
        self.idle(3)
        self.move(end, 12)
        self.idle(3)
        self.button(False)
        self.idle(5)

    def text(self):
        return "veldrane-input 1\nprogress 21\n" + "\n".join(self.lines) + "\nend\n"


def route_pairs():
    """Twenty of the 28 pairs of cities."""
    return [(a, b) for a in range(8) for b in range(a + 1, 8)][:20]


def busiest_map(r):
    """Chapter 19 from the title: twenty routes, the time cursor in a famine."""
    r.click(BEGIN_BUTTON)
    r.click(CHAPTER_19_CELL)
    r.click(SELECT_CONTINUE)
    r.key(ESCAPE)  # the opening conversation, to the brief panel
    r.key(ESCAPE)  # the brief panel, to the map
    for a, b in route_pairs():
        r.drag(CITIES[a], CITIES[b])
    r.click(TIME_IN_FAMINE)


def opening(r):
    for _ in range(SPLASH_IMAGES):
        r.frame(keys=(ESCAPE,))
    r.idle(60)  # the fade from black


def frames():
    r = Recording()
    opening(r)
    for i in range(TITLE_FRAMES):
        angle = 2 * math.pi * i / 90
        r.x, r.y = round(320 + 150 * math.cos(angle)), round(240 + 150 * math.sin(angle))
        r.frame()
    busiest_map(r)
    # Across the map and back, over every city and the routes between them, a step a frame.
    path = []
    for (x1, y1), (x2, y2) in zip(CITIES, CITIES[1:] + CITIES[:1]):
        for i in range(30):
            path.append((round(x1 + (x2 - x1) * i / 30), round(y1 + (y2 - y1) * i / 30)))
    for i in range(PLAY_FRAMES):
        r.x, r.y = path[i % len(path)]
        r.frame()
    return r.text()


def soak(minutes):
    r = Recording()
    opening(r)
    busiest_map(r)
    pairs = route_pairs()
    i = 0
    while len(r.lines) < minutes * 60 * 60:
        a, b = pairs[i % len(pairs)]
        r.drag(CITIES[b], CITIES[a])
        r.click(UNDO_BUTTON)
        i += 1
    return r.text()


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "frames":
        text = frames()
    elif len(sys.argv) == 4 and sys.argv[1] == "soak":
        text = soak(float(sys.argv[3]))
    else:
        sys.exit(__doc__)
    with open(sys.argv[2], "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
