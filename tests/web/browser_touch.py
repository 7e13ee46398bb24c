#!/usr/bin/python3
"""The browser build on a phone held sideways: headless chromium emulating a touch screen of 844x390
CSS px at three device pixels to one, where the game plays in its small layout (its targets read
from veldrane-lab layout), driven by touch events alone (no mouse event is dispatched,
and the page must see none made up for a touch). A tap passes the splash; the fixture chapter's
opening conversation is read forward and back by swipes and skipped by its control; the brief's
hint control asks for a hint; the options' mute row mutes; a route is drawn by a drag, undone by a
two-finger tap, drawn again by tapping one city and then the other (a pinch from a city
draws and undoes nothing), closed by a tap once the time
cursor is dragged into the past and reopened by a long press; the plan is submitted, the review
skipped by a tap and chapter 1 won. Where a finger taps no pointer is drawn. Held upright, the
game asks to be turned and takes no tap; turned back, it is where it was.

Usage: browser_touch.py SOURCE_DIR SITE_DIR OUTPUT_DIR (as browser_play.py; VELDRANE_LAB likewise)
"""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_play as bp  # noqa: E402
from browser_play import Failure  # noqa: E402

PHONE_WIDTH, PHONE_HEIGHT, PHONE_RATIO = 844, 390, 3
PLAN_FILE = "/save/veldrane/chapter01.plan"
# Counts every mouse event the page sees, on the capture path, before anything can stop it.
COUNT_MICE = """window.veldraneMice = [];
for (const kind of ['mousedown', 'mouseup', 'mousemove', 'click', 'dblclick', 'contextmenu'])
  window.addEventListener(kind, e => window.veldraneMice.push(kind), true);"""


# At 844x390 the game plays in its small layout: every point below is in its coordinates, seen
# through the view of the screen shown (veldrane-lab layout).
SMALL = bp.LAYOUT["layouts"]["small"]
TARGETS = {t["screen"] + " " + t["name"]: t for t in SMALL["targets"]}


def image_size(path):
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", path), "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def middle(name):
    """The middle of a target of the small layout: a box, or an image button at its scale."""
    t = TARGETS[name]
    if "image" in t:
        w, h = image_size(t["image"])
        return int(t["x"] + w * SMALL["buttonScale"] / 2), int(t["y"] + h * SMALL["buttonScale"] / 2)
    return t["x"] + t["w"] // 2, t["y"] + t["h"] // 2


class Phone(bp.Game):
    """The game on a touch screen: fingers in game coordinates."""

    def __init__(self, browser, output):
        super().__init__(browser, output)

    def _page_point(self, x, y):
        """Where the game's point shows on the page, through the small layout's view of the screen
        shown (the game fits it as the desktop's: whole factors when they fill most of the page)."""
        states = self.states()
        state = states[-1] if states else bp.TITLE
        view = SMALL["views"]["title" if state in (bp.TITLE, bp.STATES["EPILOGUE"]) else
                              "selection" if state == bp.SELECTION else
                              "options" if state == bp.STATES["OPTIONS"] else "planning"]
        left, top, css_width, drawable_width, drawable_height = self.browser.evaluate(
            "(() => { const c = document.getElementById('canvas'); const r = c.getBoundingClientRect();"
            " return [r.left, r.top, r.width, c.width, c.height]; })()")
        fit = min(drawable_width / view["w"], drawable_height / view["h"])
        scale = int(fit) if int(fit) >= 1 and int(fit) / fit >= 0.85 else fit
        box_x = (drawable_width - round(view["w"] * scale)) // 2
        box_y = (drawable_height - round(view["h"] * scale)) // 2
        css = css_width / drawable_width
        return (left + (box_x + (x - view["x"]) * scale) * css, top + (box_y + (y - view["y"]) * scale) * css)

    def _touch(self, kind, points):
        touch_points = []
        for ident, (x, y) in enumerate(points):
            px, py = self._page_point(x, y)
            touch_points.append({"x": px, "y": py, "id": ident, "radiusX": 4, "radiusY": 4, "force": 1})
        self.browser.call("Input.dispatchTouchEvent", type=kind, touchPoints=touch_points)

    def tap(self, x, y, hold=0.15):
        self._touch("touchStart", [(x, y)])
        time.sleep(hold)
        self._touch("touchEnd", [])
        time.sleep(0.3)

    def tap_until(self, x, y, state):
        """Holds a finger at (x, y) until the game reaches `state` (never long enough to be a long press
        unless the state takes that long), so no frame misses it."""
        self._touch("touchStart", [(x, y)])
        try:
            self.expect(state, limit=0.4)
        finally:
            self._touch("touchEnd", [])
        time.sleep(0.1)

    def tap_to(self, x, y, state):
        self.tap(x, y)
        self.expect(state)

    def drag(self, points, hold=0.1):
        self._touch("touchStart", [points[0]])
        time.sleep(hold)
        for point in points[1:]:
            self._touch("touchMove", [point])
            time.sleep(0.05)
        time.sleep(0.15)
        self._touch("touchEnd", [])
        time.sleep(0.3)

    def long_press(self, x, y, seconds=0.9):
        """A finger held still; returns the share of amber pixels on the ring's circle a third of a
        second in, as the ring round the finger fills."""
        self._touch("touchStart", [(x, y)])
        time.sleep(0.35)
        self.region(".ring.png", x, y, 32)
        time.sleep(max(seconds - 0.35, 0))
        self._touch("touchEnd", [])
        time.sleep(0.3)
        width, height, channels, rows = bp.read_png(os.path.join(self.output, ".ring.png"))
        amber = total = 0
        for j, row in enumerate(rows):
            for i in range(width):
                # On the ring: 26 of the region's 64 game pixels from its middle, give or take two.
                if abs(((i - width / 2) ** 2 + (j - height / 2) ** 2) ** 0.5 - width * 26 / 64) > width * 2 / 64:
                    continue
                r, g, b = row[i * channels:i * channels + 3]
                total += 1
                amber += r >= 200 and 120 <= g <= 230 and b <= 170
        return amber / max(total, 1)

    def two_finger_tap(self, first, second):
        self._touch("touchStart", [first])
        time.sleep(0.03)
        self._touch("touchStart", [first, second])
        time.sleep(0.12)
        self._touch("touchEnd", [])
        time.sleep(0.3)

    def pinch(self, first, second, spread=60):
        """Two fingers down, drawn apart along the line between them, lifted."""
        self._touch("touchStart", [first])
        time.sleep(0.03)
        self._touch("touchStart", [first, second])
        for k in range(1, 6):
            grow = spread * k / 5
            self._touch("touchMove", [(first[0] - grow, first[1]), (second[0] + grow, second[1])])
            time.sleep(0.05)
        self._touch("touchEnd", [])
        time.sleep(0.3)

    def plan_lines(self):
        text = self.browser.evaluate(
            f"(() => {{ try {{ return Module.FS.readFile('{PLAN_FILE}', {{encoding: 'utf8'}}); }}"
            " catch (e) { return ''; } })()") or ""
        # The plan's actions; the file's other lines (what is shown, the time spent) start with a mark.
        return [line for line in text.splitlines() if line and line.split()[0] in ("create", "close", "open",
                                                                                   "remove", "undo", "redo", "time")]

    def hints_used(self, limit=5.0):
        end = time.monotonic() + limit
        while True:
            text = self.browser.evaluate(
                f"(() => {{ try {{ return Module.FS.readFile('{PLAN_FILE}', {{encoding: 'utf8'}}); }}"
                " catch (e) { return ''; } })()") or ""
            counts = [int(line.split()[-1]) for line in text.splitlines() if line.startswith("# hints-used ")]
            if counts and counts[0] > 0 or time.monotonic() > end:
                return counts[0] if counts else None
            time.sleep(0.1)

    def expect_plan(self, wanted, what, limit=5.0):
        end = time.monotonic() + limit
        while True:
            lines = [line.split()[0] for line in self.plan_lines()]
            if [kind for kind in lines if kind != "time"] == wanted:
                return
            if time.monotonic() > end:
                raise Failure(f"{what}: the kept plan holds {self.plan_lines()}, expected actions {wanted}")
            time.sleep(0.1)

    def settings_line(self, key):
        text = self.browser.evaluate(
            f"(() => {{ try {{ return Module.FS.readFile('{bp.SETTINGS_FILE}', {{encoding: 'utf8'}}); }}"
            " catch (e) { return ''; } })()") or ""
        for line in text.splitlines():
            if line.split()[:1] == [key]:
                return line.split()[1:]
        return None

    def region(self, name, x, y, half=24):
        """A screenshot of the square of the game's space around (x, y), as rows of pixels."""
        left, top = self._page_point(x - half, y - half)
        right, bottom = self._page_point(x + half, y + half)
        path = os.path.join(self.output, name)
        self.browser.screenshot(path, (left, top, right - left, bottom - top))
        return bp.read_png(path)[3]


def phone_view(browser, width, height):
    browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=PHONE_RATIO,
                 mobile=True, screenOrientation={"type": "landscapePrimary" if width > height else "portraitPrimary",
                                                 "angle": 90 if width > height else 0})


def conversation_read_back(phone):
    """In the opening conversation: a tap shows the second line; a swipe to the right reads the first
    again, as it was first shown, and a swipe to the left comes forward."""
    x, y, half = 320, 150, 140  # both speakers' boxes
    time.sleep(2.0)  # the first line types out
    first = phone.region(".line-1.png", x, y, half)
    phone.tap(400, 250)
    time.sleep(2.0)
    second = phone.region(".line-2.png", x, y, half)
    if second == first:
        raise Failure("a tap in the conversation did not show its next line")
    phone.drag([(200, 250), (280, 252), (360, 254), (440, 256)])
    time.sleep(1.0)
    back = phone.region(".line-back.png", x, y, half)
    if back == second:
        raise Failure("a swipe to the right did not read the conversation back")
    phone.drag([(440, 250), (360, 252), (280, 254), (200, 256)])
    time.sleep(1.0)
    forward = phone.region(".line-forward.png", x, y, half)
    if forward == back:
        raise Failure("a swipe to the left did not read the conversation forward again")
    phone.shot("touch-conversation.png")


def play(source, site, output):
    os.makedirs(output, exist_ok=True)
    work = tempfile.mkdtemp(prefix="veldrane-touch-")
    server = browser = None
    try:
        site_folder = bp.make_site(source, site, work)
        server = bp.serve(site_folder)
        url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
        browser = bp.Browser(work, "phone", ("zh-CN", "zh"))
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        phone_view(browser, PHONE_WIDTH, PHONE_HEIGHT)
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=COUNT_MICE)
        phone = Phone(browser, output)
        browser.call("Page.addScriptToEvaluateOnNewDocument",
                     source="window.veldraneEnvironment = {VELDRANE_STATE_LOG: '/states'};")
        bp.load(browser, phone, url, lambda: phone.tap(320, 240))  # the splash, in the desktop's view
        time.sleep(1.0)
        phone.shot("touch-title.png")

        phone.tap_to(*middle("title begin"), bp.SELECTION)  # title: 开始
        time.sleep(0.5)
        # No pointer where the finger was: a tap where nothing acts leaves the screen as it was.
        before = phone.region(".empty-before.png", 650, 250)
        phone.tap(650, 250)
        time.sleep(0.3)
        if phone.region(".empty-after.png", 650, 250) != before:
            raise Failure("a tap on an empty part of the selection changed what is drawn there: a pointer?")
        phone.shot("touch-selection.png")
        phone.tap_to(*middle("selection continue"), bp.INTRO)  # chapter 1
        conversation_read_back(phone)
        phone.tap_to(*middle("planning conversationSkip"), bp.BRIEF)

        phone.tap_to(*middle("brief options"), bp.STATES["OPTIONS"])
        phone.tap(*middle("options row 2"))  # 静音
        end = time.monotonic() + 5
        while phone.settings_line("mute") != ["1"]:
            if time.monotonic() > end:
                raise Failure(f"a tap on the options' mute row kept muted as {phone.settings_line('muted')}")
            time.sleep(0.1)
        phone.shot("touch-options-muted.png")
        phone.tap(*middle("options row 2"))  # and back
        phone.tap_to(*middle("options row 10"), bp.BRIEF)  # 返回
        # The brief's hint control: the hint, shown over the map.
        phone.tap_to(*middle("brief hint"), bp.PLANNING)
        time.sleep(0.5)
        phone.shot("touch-hint.png")
        if phone.hints_used() != 1:
            raise Failure(f"after a tap on the brief's hint control the plan counts {phone.hints_used()} hints")

        # A route by dragging from 乙城 (450, 150) to 甲城 (200, 150), then undone by two fingers.
        phone.drag([(450, 150), (420, 150), (380, 150), (340, 150), (300, 150), (260, 150), (220, 150), (200, 150)])
        phone.expect_plan(["create"], "after a drag from 乙城 to 甲城")
        phone.two_finger_tap((320, 250), (380, 250))
        phone.expect_plan(["create", "undo"], "after a two-finger tap")
        # Tap, tap: the same route.
        phone.tap(450, 150)
        phone.tap(200, 150)
        phone.expect_plan(["create"], "after a tap on 乙城, then on 甲城")
        # A pinch whose first finger goes from 乙城 to 甲城 draws nothing, and undoes nothing.
        phone.pinch((450, 150), (480, 200), spread=250)
        time.sleep(0.5)
        phone.expect_plan(["create"], "after a pinch from 乙城")
        if phone.states()[-1] != bp.PLANNING:
            raise Failure(f"a pinch left the planning screen (states {phone.states()[-5:]})")
        # The cursor into the past, then a tap on the route closes it there; a long press reopens it.
        bar = TARGETS["planning timebar"]
        phone.drag([(bar["x"] + 2, bar["y"] + bar["h"] // 2), (bar["x"] + 100, bar["y"] + bar["h"] // 2),
                    (bar["x"] + bar["w"] // 2, bar["y"] + bar["h"] // 2)])
        phone.tap(325, 150)
        phone.expect_plan(["create", "close"], "after a tap on the route with the cursor in the past")
        phone.shot("touch-closed.png")
        ring = phone.long_press(325, 150)
        if not 0.1 <= ring <= 0.9:
            raise Failure(f"a third of a second into a long press the ring round the finger is {ring:.0%} lit")
        phone.expect_plan(["create", "close", "open"], "after a long press on the closed route")
        phone.shot("touch-play.png")

        phone.tap_to(*middle("planning submit"), bp.REVIEW)
        phone.tap(*middle("planning reviewSkip"))
        phone.expect(bp.OUTRO)
        phone.tap_to(*middle("planning conversationSkip"), bp.SELECTION)
        phone.wait_for_saves()
        progress = phone.progress()
        if not progress or progress[0] != 2:
            raise Failure(f"after winning chapter 1 by touch the progress file holds {progress}")
        mice = browser.evaluate("window.veldraneMice")
        if mice:
            raise Failure(f"the page saw {len(mice)} mouse events made up for the touches: {sorted(set(mice))}")

        # Upright: the game asks to be turned, in the middle of a screen otherwise dark, and takes no
        # press; turned back, the selection is there as it was.
        phone_view(browser, PHONE_HEIGHT, PHONE_WIDTH)
        time.sleep(1.0)
        phone.shot("touch-upright.png")
        _, height, channels, rows = bp.read_png(os.path.join(output, "touch-upright.png"))

        def lit(top, bottom):
            return sum(1 for y in range(int(top * height), int(bottom * height))
                       for i in range(0, len(rows[y]), channels * 4) if sum(rows[y][i:i + 3]) > 300)
        # The request (a phone turned, and the words under it) stands tall in the middle: a 4:3 picture
        # letterboxed upright would leave the band above it dark.
        if lit(0.30, 0.40) < 50 or lit(0.45, 0.56) < 50 or lit(0.60, 0.95) > 20:
            raise Failure(f"held upright the screen shows no request to turn it: {lit(0.30, 0.40)} and "
                          f"{lit(0.45, 0.56)} lit pixels in its middle, {lit(0.60, 0.95)} below")
        states_before = len(phone.states())
        browser.call("Input.dispatchTouchEvent", type="touchStart",
                     touchPoints=[{"x": PHONE_HEIGHT / 2, "y": PHONE_WIDTH / 2, "id": 0}])
        time.sleep(0.2)
        browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        time.sleep(0.5)
        if len(phone.states()) != states_before:
            raise Failure(f"held upright a tap was taken: the states went on to {phone.states()[states_before:]}")
        phone_view(browser, PHONE_WIDTH, PHONE_HEIGHT)
        time.sleep(0.5)
        if phone.states()[-1] != bp.SELECTION:
            raise Failure(f"turned back the game is not at the selection (states {phone.states()[-4:]})")
        browser.check()
        print(f"PASS: chapter 1 won by touch alone at {PHONE_WIDTH}x{PHONE_HEIGHT} CSS px, {PHONE_RATIO} device "
              f"pixels to one, with no mouse event; the long press's ring {ring:.0%} lit a third of a second in; screenshots in {output}")
        return 0
    except Failure as failure:
        print(f"FAIL: {failure}")
        if browser:
            print("console (last 30 lines):\n  " + "\n  ".join(browser.console[-30:]))
            try:
                browser.screenshot(os.path.join(output, "touch-failure.png"))
            except Exception:  # noqa: BLE001 - the failure above is what counts
                pass
        return 1
    finally:
        if browser:
            browser.close()
        if server:
            server.shutdown()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    bp.main(__doc__, play)
