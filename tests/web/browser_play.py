#!/usr/bin/python3
"""The browser build in headless chromium, driven through the DevTools protocol: one Escape after the
first picture reaches the title, the browser's own keys are left to the browser, the title offers
no 结束, the fixture chapter is played with one route and submitted, and after a reload at a device
pixel ratio of 2 the progress is still there and the canvas draws at device pixels; an address
ending in #plan=CODE opens chapter 1 with the code's plan, which passes review; a chapter file
uploaded through the page is kept, listed in the selection, played, and downloads back the same; that browser
is set to Chinese, and page and game speak it. Then, in a fresh browser set to English, the page
and the game come up in English, and a click on 中文 on the title switches to Chinese, which a
reload keeps, and the editor takes a name written in the page's text box (as an input method commits
it); browsers set to French, then English, and to French, then German, come up in English and in
Chinese. Last, after one visit the page passes chromium's installability check and, with
the server stopped, a reload still plays (its offline worker). Any console error, WebGL complaint, uncaught exception or complaint of the game
fails the run. It also prints what it measured: seconds to the first picture and to the title,
and the page's work per frame.

Usage: browser_play.py SOURCE_DIR SITE_DIR OUTPUT_DIR
SITE_DIR is the browser build (index.html, veldrane.js, veldrane.wasm); screenshots go to OUTPUT_DIR.
VELDRANE_LAB names the built veldrane-lab, whose table gives the game's state numbers and the
title's language control.
"""
import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket  # Debian's python3-websocket

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "smoke"))
from screen_check import read_png  # noqa: E402


def lab_layout():
    """The game's state numbers and fixed figures, from its own table."""
    lab = os.environ.get("VELDRANE_LAB", "")
    if not os.access(lab, os.X_OK):
        sys.exit("VELDRANE_LAB does not name the built veldrane-lab")
    return json.loads(subprocess.run([lab, "layout"], check=True, capture_output=True, text=True).stdout)


LAYOUT = lab_layout()
STATES = LAYOUT["states"]
# The title's language control: a box for each language code.
LANGUAGE_BOXES = LAYOUT["languageChoice"]
TITLE, PLANNING, DRAGGING, REVIEW = STATES["TITLEMENU"], STATES["NORMAL"], STATES["DRAGGING"], STATES["REVIEW"]
BRIEF, SELECTION, INTRO, OUTRO = STATES["BRIEFPANEL"], STATES["SELECTLEVEL"], STATES["INTRO"], STATES["OUTRO"]
# A viewport larger than the game's 640x480, so the page's scaling and the letterboxed path run.
VIEW_WIDTH, VIEW_HEIGHT = 800, 600
# Console lines that are no errors to the browser but are faults of ours: WebGL refusing a call, and
# the saved files being copied twice at once.
FAULTY_LINES = ("WebGL:", "texImage2D", "syncfs operations in flight")
PROGRESS_FILE = "/save/veldrane/game.cfg"
SETTINGS_FILE = "/save/veldrane/settings.cfg"


class Failure(Exception):
    pass


class Browser:
    """One chromium page over the DevTools protocol, with a profile of its own and the given
    preferred languages; console trouble is collected as it comes."""

    def __init__(self, work, name, languages):
        self.process = None
        try:
            self._start(os.path.join(work, name), languages)
        except BaseException:
            # Nobody holds this browser yet to close it: one that failed to start ends here.
            if self.process:
                self.process.kill()
                self.process.wait(10)
            raise

    def _start(self, work, languages):
        # The languages a player sets in the browser's settings: headless chromium here reports
        # --accept-lang as navigator.languages, while --lang leaves them at en-US.
        self.process = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
             "--enable-unsafe-swiftshader", "--use-gl=angle", "--use-angle=swiftshader",
             "--accept-lang=" + ",".join(languages),
             "--remote-debugging-port=0", "--remote-allow-origins=*", "--user-data-dir=" + os.path.join(work, "profile"), "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(work, "profile", "DevToolsActivePort")
        for _ in range(300):
            if os.path.exists(port_file) and open(port_file).read().count("\n") >= 1:
                break
            if self.process.poll() is not None:
                raise Failure("chromium exited during start-up")
            time.sleep(0.1)
        else:
            raise Failure("chromium did not open its DevTools port")
        port = open(port_file).read().split("\n")[0]
        pages = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(p for p in pages if p["type"] == "page")
        # Chromium refuses DevTools connections that carry an Origin its flag above does not allow;
        # the client sends none at all.
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=30, suppress_origin=True)
        self.next_id = 0
        self.problems = []
        self.console = []
        for domain in ("Runtime", "Log", "Page", "Performance"):
            self.call(domain + ".enable")
        self.view(VIEW_WIDTH, VIEW_HEIGHT)
        reported = self.evaluate("navigator.languages")
        if reported != list(languages):
            raise Failure(f"chromium reports the languages {reported}, not {list(languages)}")

    def view(self, width, height, ratio=1):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=ratio, mobile=False)

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            self.process.wait(10)

    def _event(self, message):
        method, params = message.get("method"), message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append(f"{params['type']}: {text}")
            # The game's own complaints go to stderr, which the page shows as warnings.
            if params["type"] == "error" or text.startswith("veldrane:") or any(f in text for f in FAULTY_LINES):
                self.problems.append(f"console {params['type']}: {text}")
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.problems.append("exception: " + details.get("exception", {}).get("description", details["text"]))
        elif method == "Log.entryAdded":
            entry = params["entry"]
            self.console.append(f"log {entry['level']}: {entry['text']}")
            if entry["level"] == "error" or any(f in entry["text"] for f in FAULTY_LINES):
                self.problems.append(f"log {entry['level']}: {entry['text']} {entry.get('url', '')}")

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise Failure(f"{method}: {message['error']}")
                return message.get("result", {})
            self._event(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise Failure(f"evaluating {expression!r}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def check(self):
        if self.problems:
            raise Failure("the page reported trouble:\n  " + "\n  ".join(self.problems))

    def cpu_seconds(self):
        """CPU time used so far by chromium and every process it started."""
        parents = {}
        times = {}
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                fields = open(f"/proc/{entry}/stat").read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            parents[int(entry)] = int(fields[1])
            times[int(entry)] = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
        family = {self.process.pid}
        grew = True
        while grew:
            grew = False
            for pid, parent in parents.items():
                if parent in family and pid not in family:
                    family.add(pid)
                    grew = True
        return sum(times.get(pid, 0.0) for pid in family)

    def screenshot(self, path, clip=None):
        """The page, or only `clip` (left, top, width, height in the page's pixels)."""
        extra = {}
        if clip:
            extra["clip"] = dict(zip(("x", "y", "width", "height"), clip), scale=1)
        data = self.call("Page.captureScreenshot", format="png", **extra)["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))


class Game:
    """The game in the page: its state log, the pointer in game coordinates, keys."""

    def __init__(self, browser, output):
        self.browser = browser
        self.output = output
        self.seen = 0

    def states(self):
        text = self.browser.evaluate(
            "(() => { try { return Module.FS.readFile('/states', {encoding: 'utf8'}); } catch (e) { return ''; } })()")
        return [int(line) for line in (text or "").split()]

    def expect(self, state, limit=20.0, while_waiting=None):
        """Waits until the next states written include `state`."""
        end = time.monotonic() + limit
        while time.monotonic() < end:
            states = self.states()
            while self.seen < len(states):
                self.seen += 1
                if states[self.seen - 1] == state:
                    return
            self.browser.check()
            if while_waiting:
                while_waiting()
            time.sleep(0.1)
        raise Failure(f"state {state} did not come within {limit} s (states so far: {self.states()})")

    def _page_point(self, x, y):
        """Where the game's point shows on the page: the canvas fills the page and the game sits in
        it as the desktop letterboxes it (whole factors when they fill most of the space)."""
        left, top, css_width, drawable_width, drawable_height = self.browser.evaluate(
            "(() => { const c = document.getElementById('canvas'); const r = c.getBoundingClientRect();"
            " return [r.left, r.top, r.width, c.width, c.height]; })()")
        fit = min(drawable_width / 640.0, drawable_height / 480.0)
        scale = int(fit) if int(fit) >= 1 and int(fit) / fit >= 0.85 else fit
        box_x = (drawable_width - round(640 * scale)) // 2
        box_y = (drawable_height - round(480 * scale)) // 2
        css = css_width / drawable_width
        return left + (box_x + x * round(640 * scale) / 640.0) * css, top + (box_y + y * round(480 * scale) / 480.0) * css

    def mouse(self, kind, x, y):
        px, py = self._page_point(x, y)
        extra = {"button": "left", "clickCount": 1} if kind != "mouseMoved" else {}
        self.browser.call("Input.dispatchMouseEvent", type=kind, x=px, y=py, **extra)

    def click(self, x, y):
        """A click where the game's state need not change."""
        self.mouse("mouseMoved", x, y)
        time.sleep(0.1)
        self.mouse("mousePressed", x, y)
        time.sleep(0.3)
        self.mouse("mouseReleased", x, y)
        time.sleep(0.3)

    def press(self, x, y, state):
        """Holds the left button at (x, y) until the game reaches `state`, so no frame misses it."""
        self.mouse("mouseMoved", x, y)
        time.sleep(0.1)
        self.mouse("mousePressed", x, y)
        self.expect(state)
        self.mouse("mouseReleased", x, y)
        time.sleep(0.1)

    def key(self, name, code):
        for kind in ("keyDown", "keyUp"):
            self.browser.call("Input.dispatchKeyEvent", type=kind, key=name, code=name,
                              windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)
        time.sleep(0.3)

    def escape(self):
        self.key("Escape", 27)

    def space(self):
        self.browser.call("Input.dispatchKeyEvent", type="keyDown", key=" ", code="Space", text=" ",
                          windowsVirtualKeyCode=32, nativeVirtualKeyCode=32)
        self.browser.call("Input.dispatchKeyEvent", type="keyUp", key=" ", code="Space",
                          windowsVirtualKeyCode=32, nativeVirtualKeyCode=32)
        time.sleep(0.3)

    def volume_keys(self, louder, times):
        """The music's volume keys, = or -, pressed `times` times."""
        key, code, vk = ("=", "Equal", 187) if louder else ("-", "Minus", 189)
        for _ in range(times):
            for kind in ("keyDown", "keyUp"):
                self.browser.call("Input.dispatchKeyEvent", type=kind, key=key, code=code,
                                  windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk)
            time.sleep(0.05)
        time.sleep(0.3)

    def listen(self, seconds):
        """The loudest sample the game's audio output gave over `seconds` (0 to 1), read by an
        analyser hung on SDL's audio node."""
        self.browser.evaluate(LISTEN)
        self.browser.evaluate("window.veldranePeak = 0")
        time.sleep(seconds)
        return self.browser.evaluate("window.veldranePeak")

    def shot(self, name):
        self.browser.screenshot(os.path.join(self.output, name))

    def wait_for_saves(self):
        for _ in range(100):
            if self.browser.evaluate("Module.savesPending") == 0:
                return
            time.sleep(0.1)
        raise Failure("the save was not stored in IndexedDB within 10 s")

    def audio_state(self):
        """The state of SDL's audio context: 'running' once sound plays."""
        return self.browser.evaluate(
            "(() => { const a = Module.SDL2 && Module.SDL2.audioContext; return a ? a.state : 'none'; })()")

    def frame_cost(self, seconds=3.0):
        """Over `seconds`: frames per second the page drew, the page's busy milliseconds per frame
        (its main thread: the game and the GL emulation), and the CPU milliseconds per frame of all
        the browser's processes (with its software GPU)."""
        self.browser.evaluate(
            "if (window.veldraneFrames === undefined) { window.veldraneFrames = 0;"
            " (function count() { veldraneFrames++; requestAnimationFrame(count); })(); } 0")

        def sample():
            metrics = {m["name"]: m["value"] for m in self.browser.call("Performance.getMetrics")["metrics"]}
            return self.browser.evaluate("veldraneFrames"), metrics["TaskDuration"], self.browser.cpu_seconds()

        frames_before, busy_before, cpu_before = sample()
        time.sleep(seconds)
        frames_after, busy_after, cpu_after = sample()
        frames = max(frames_after - frames_before, 1)
        return frames / seconds, 1000.0 * (busy_after - busy_before) / frames, 1000.0 * (cpu_after - cpu_before) / frames

    def kept_language(self):
        """The language kept in settings.cfg (a player's choice on the title), or None."""
        text = self.browser.evaluate(
            f"(() => {{ try {{ return Module.FS.readFile('{SETTINGS_FILE}', {{encoding: 'utf8'}}); }}"
            " catch (e) { return ''; } })()")
        for line in (text or "").splitlines():
            if line.startswith("language "):
                return line.split()[1]
        return None

    def amber_shares(self):
        """For each box of the title's language control, the share of its pixels that are bright
        amber: the language in use is named in amber and underlined, the other in dim white."""
        shares = {}
        for code, box in LANGUAGE_BOXES.items():
            left, top = self._page_point(box["x"], box["y"])
            right, bottom = self._page_point(box["x"] + box["w"], box["y"] + box["h"])
            path = os.path.join(self.output, f".language-{code}.png")
            self.browser.screenshot(path, (left, top, right - left, bottom - top))
            _, _, channels, rows = read_png(path)
            os.remove(path)
            pixels = [row[i:i + 3] for row in rows for i in range(0, len(row), channels)]
            amber = sum(1 for r, g, b in pixels if r >= 180 and r - b >= 70)
            shares[code] = amber / max(len(pixels), 1)
        return shares

    def expect_language(self, code, limit=5.0):
        """Waits until the title's language control shows `code` in use (its fade-in, or the frame
        after a choice), and no other."""
        self.mouse("mouseMoved", 600, 40)  # the pointer away from the control
        end = time.monotonic() + limit
        while True:
            shares = self.amber_shares()
            others = [share for other, share in shares.items() if other != code]
            if shares[code] >= 0.02 and all(share < 0.005 for share in others):
                return
            if time.monotonic() > end:
                raise Failure(f"the title's language control does not show {code} in use: the share of "
                              f"amber pixels in each of its boxes is {shares}")
            time.sleep(0.2)

    def progress(self):
        return self.browser.evaluate(
            f"(() => {{ try {{ return Array.from(Module.FS.readFile('{PROGRESS_FILE}')); }}"
            " catch (e) { return null; } })()")


def make_site(source, site, work):
    """The browser build with the fixture chapter as chapter 1 and the real ones after it (the game
    counts the chapters its folder holds)."""
    test_site = os.path.join(work, "site")
    os.makedirs(test_site)
    for name in ("index.html", "veldrane.js", "veldrane.wasm", "favicon.png", "sw.js", "manifest.webmanifest"):
        shutil.copy(os.path.join(site, name), test_site)
    shutil.copytree(os.path.join(site, "words"), os.path.join(test_site, "words"))
    shutil.copytree(os.path.join(site, "icons"), os.path.join(test_site, "icons"))
    level = os.path.join(work, "level")
    os.makedirs(level)
    shutil.copy(os.path.join(source, "tests/game/fixtures/chapter.lua"), os.path.join(level, "level1.lua"))
    for n in range(2, 21):
        shutil.copy(os.path.join(source, "level", "level%d.lua" % n), level)
    subprocess.run([os.path.join(source, "web/package-data.sh"), test_site, os.path.join(source, "gfx"),
                    os.path.join(source, "music"), level, os.path.join(source, "sound")], check=True)
    return test_site


# Hangs an analyser on SDL's audio output once, and keeps the loudest sample it has seen.
LISTEN = """(() => {
  if (window.veldraneListening) return true;
  const context = Module.SDL2 && Module.SDL2.audioContext, node = Module.SDL2 && Module.SDL2.audio &&
    Module.SDL2.audio.scriptProcessorNode;
  if (!context || !node) return false;
  const analyser = context.createAnalyser();
  analyser.fftSize = 2048;
  node.connect(analyser);
  const samples = new Float32Array(analyser.fftSize);
  window.veldranePeak = 0;
  const timer = setInterval(() => {
    analyser.getFloatTimeDomainData(samples);
    for (const v of samples) window.veldranePeak = Math.max(window.veldranePeak, Math.abs(v));
  }, 10);
  // Taken off again before the frame costs are measured, which it would otherwise add to.
  window.veldraneListening = () => { clearInterval(timer); node.disconnect(analyser); };
  return true;
})()"""


def late_data(browser):
    """Waits for the chapters' music and the effects, fetched after the first picture; returns the
    seconds from the first picture to their arrival."""
    end = time.monotonic() + 20
    while browser.evaluate("Module.lateData || ''") != "unpacked":
        browser.check()
        if browser.evaluate("Module.lateData || ''") == "failed" or time.monotonic() > end:
            raise Failure(f"the music and sounds did not arrive ({browser.evaluate('Module.lateData')})")
        time.sleep(0.05)
    for path in ("/sound/draw.ogg", "/sound/met.ogg", "/music/1.ogg"):
        if browser.evaluate(f"Module.FS.analyzePath('{path}').exists") is not True:
            raise Failure(f"{path} is not in the game's files once the late data arrived")
    return (browser.evaluate("veldraneLateData") - browser.evaluate("veldraneFirstFrame")) / 1000.0


def check_page_language(browser, code):
    """The page speaks `code`: its html lang, and the loading words' picture for it, found."""
    lang, source, found = browser.evaluate(
        "(() => { const w = document.getElementById('words');"
        " return [document.documentElement.lang, w.getAttribute('src'), w.complete && w.naturalWidth > 0]; })()")
    expected = "words/en/loading.png" if code == "en" else "words/loading.png"
    if (lang, source, found) != (code, expected, True):
        raise Failure(f"the page should speak {code} with {expected}: it has lang {lang!r}, the picture "
                      f"{source!r}, {'found' if found else 'not found'}")


def serve(folder):
    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def load(browser, game, url, press):
    """Opens the page, waits for the game's first picture and skips the splash with one press;
    returns the seconds from navigation to the first picture (by the page's clock) and to the title."""
    game.seen = 0
    started = time.monotonic()
    browser.call("Page.navigate", url=url)
    end = started + 60
    while not browser.evaluate("window.veldraneFirstFrame || 0"):
        browser.check()
        if time.monotonic() > end:
            raise Failure("no picture within 60 s")
        time.sleep(0.05)
    first_picture = browser.evaluate("veldraneFirstFrame") / 1000.0
    if browser.evaluate("document.getElementById('status').hidden") is not True:
        raise Failure("the loading indication stays over the first picture")
    press()
    # The image on screen fades out (20 frames), then the title: no second press is needed.
    game.expect(TITLE, limit=5)
    return first_picture, time.monotonic() - started


# A key event as the page's canvas (or, with `on_body`, the page around it) receives it; true when
# something cancelled it. Synthetic events run every listener but take no default action, so a
# browser key is safe to send.
KEY_PROBE = """(() => {
  const [code, key, ctrl, shift, onBody] = %s;
  const target = onBody ? document.body : document.getElementById('canvas');
  const event = new KeyboardEvent('keydown', {code, key, ctrlKey: ctrl, shiftKey: shift, bubbles: true,
                                                cancelable: true});
  return !target.dispatchEvent(event);
})()"""

KEY_CASES = (
    # code, key, Ctrl, Shift, sent to the body instead of the canvas, cancelled
    ("F5", "F5", False, False, False, False),
    ("KeyR", "r", True, False, False, False),
    ("KeyL", "l", True, False, False, False),
    ("Minus", "-", True, False, False, False),
    ("F11", "F11", False, False, False, False),
    ("F12", "F12", False, False, False, False),
    ("PageDown", "PageDown", False, False, False, False),
    # The game's own keys, cancelled while the canvas has the focus only. The game sees them too, on
    # its title, so none here acts there (L would switch its language).
    ("Tab", "Tab", False, False, False, True),
    ("Space", " ", False, False, False, True),
    ("KeyZ", "z", True, False, False, True),
    ("KeyZ", "Z", True, True, False, True),
    ("KeyH", "h", False, False, False, True),
    ("BracketRight", "}", False, True, False, True),
    # Keys alone play the game: the arrows and Backspace, and any letter a player may bind.
    ("ArrowDown", "ArrowDown", False, False, False, True),
    ("Backspace", "Backspace", False, False, False, True),
    ("KeyQ", "q", False, False, False, True),
    ("Tab", "Tab", False, False, True, False),
    ("KeyZ", "z", True, False, True, False),
)


def open_shared_plan(browser, game, url, source, site_folder):
    """A page address ending in #plan=CODE (chapter 1's winning route, open since the win) opens that
    chapter after the splash, its plan pasted once the opening conversation is over: the submit
    button is there to press."""
    plan = os.path.join(os.path.dirname(site_folder), "shared.plan")
    with open(plan, "w") as out:
        out.write("create 2 1 3\n")
    chapter = os.path.join(os.path.dirname(site_folder), "level", "level1.lua")
    code = subprocess.run([os.environ["VELDRANE_LAB"], "code", chapter, plan], check=True, capture_output=True,
                          text=True, cwd=source).stdout.strip()
    game.seen = 0
    browser.call("Page.navigate", url=f"{url}?shared#plan={code}")
    end = time.monotonic() + 60
    while not browser.evaluate("window.veldraneFirstFrame || 0"):
        browser.check()
        if time.monotonic() > end:
            raise Failure("no picture within 60 s of the address with a plan code")
        time.sleep(0.05)
    game.space()
    game.expect(INTRO, limit=10)
    game.escape()
    game.expect(BRIEF)
    game.press(110, 266, PLANNING)
    game.shot("browser-shared-plan.png")
    game.press(222, 351, REVIEW)  # submit: the pasted plan meets the target
    game.escape()
    game.expect(OUTRO)
    game.escape()
    game.expect(SELECTION)


def player_chapters(browser, game, source, work):
    """A chapter file uploaded through the page's chapter files panel is kept in the browser's
    storage, listed in the selection's second row and played; the panel downloads it back byte for
    byte. Starts on the title and ends on the chapter's planning screen (the next check loads the
    page anew)."""
    plan = os.path.join(work, "given.plan")
    with open(plan, "w") as out:
        out.write("create 2 1 1\n")
    given = os.path.join(work, "given.chapter")
    subprocess.run([os.environ["VELDRANE_LAB"], "publish", "tests/game/fixtures/chapter.lua", plan, given,
                    "--threads", "1"], check=True, capture_output=True, cwd=source)
    browser.evaluate("document.getElementById('chapters').click()")
    document = browser.call("DOM.getDocument")["root"]["nodeId"]
    upload = browser.call("DOM.querySelector", nodeId=document, selector="#chapter-upload")["nodeId"]
    browser.call("DOM.setFileInputFiles", files=[given], nodeId=upload)
    end = time.monotonic() + 10
    while "given.chapter" not in browser.evaluate("Module.playerChapters.list()"):
        if time.monotonic() > end:
            raise Failure(f"the uploaded chapter was not kept: {browser.evaluate('Module.playerChapters.list()')}")
        time.sleep(0.1)
    game.wait_for_saves()
    downloads = os.path.join(work, "chapter-downloads")
    os.makedirs(downloads)
    browser.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
    browser.evaluate("document.querySelector('.chapter-file').click()")
    end = time.monotonic() + 10
    while not os.path.exists(os.path.join(downloads, "given.chapter")) and time.monotonic() < end:
        time.sleep(0.1)
    with open(given, "rb") as a, open(os.path.join(downloads, "given.chapter"), "rb") as b:
        if a.read() != b.read():
            raise Failure("the downloaded chapter file differs from the one uploaded")
    browser.evaluate("document.getElementById('chapters').click()")
    game.press(358, 252, SELECTION)  # title: begin
    row = LAYOUT["playerChapterRow"]
    game.click(row["x"] + 100, row["y"] + row["h"] // 2)
    game.shot("browser-player-chapters.png")
    game.press(110, 212, INTRO)  # selection: continue, the uploaded chapter chosen
    game.escape()
    game.expect(BRIEF)
    game.press(110, 266, PLANNING)  # brief: continue, onto the uploaded chapter's map


def check_keys(browser):
    wrong = []
    for code, key, ctrl, shift, on_body, cancelled in KEY_CASES:
        if browser.evaluate(KEY_PROBE % json.dumps([code, key, ctrl, shift, on_body])) != cancelled:
            where = "the page" if on_body else "the canvas"
            wrong.append(f"{'Ctrl+' if ctrl else ''}{'Shift+' if shift else ''}{code} on {where} "
                         f"{'was not' if cancelled else 'was'} cancelled")
    if wrong:
        raise Failure("keys: " + "; ".join(wrong))


def check_device_pixels(browser, ratio):
    """The drawing buffer has the canvas's size in device pixels."""
    css_width, css_height, width, height, buffer_width, buffer_height = browser.evaluate(
        "(() => { const c = document.getElementById('canvas'); const r = c.getBoundingClientRect();"
        " const gl = c.getContext('webgl'); return [r.width, r.height, c.width, c.height,"
        " gl.drawingBufferWidth, gl.drawingBufferHeight]; })()")
    expected = (int(css_width * ratio), int(css_height * ratio))
    if (width, height) != expected or (buffer_width, buffer_height) != expected:
        raise Failure(f"at a pixel ratio of {ratio} the {css_width}x{css_height} canvas draws {width}x{height} "
                      f"({buffer_width}x{buffer_height} in WebGL), expected {expected[0]}x{expected[1]}")


def game_in(browser, output):
    # The game's environment variables for tests reach it through the page.
    browser.call("Page.addScriptToEvaluateOnNewDocument",
                 source="window.veldraneEnvironment = {VELDRANE_STATE_LOG: '/states'};")
    return Game(browser, output)


def play_in_english(browser, url, output):
    """A first visit from a browser set to English: the page and the game speak English, without
    keeping it as a choice; 中文 on the title switches the game, and a reload keeps that choice over
    the browser's language (the page's own words still follow the browser)."""
    game = game_in(browser, output)
    load(browser, game, url, game.escape)
    check_page_language(browser, "en")
    game.expect_language("en")
    if game.kept_language() is not None:
        raise Failure(f"a first visit kept the language {game.kept_language()!r} before any choice")
    game.shot("browser-title-en.png")
    game.press(358, 252, SELECTION)  # title: begin
    time.sleep(0.5)
    game.shot("browser-selection-en.png")
    game.press(100, 250, TITLE)  # selection: back

    box = LANGUAGE_BOXES["zh"]
    game.click(box["x"] + box["w"] // 2, box["y"] + box["h"] // 2)
    for _ in range(50):
        if game.kept_language() is not None:
            break
        time.sleep(0.1)
    if game.kept_language() != "zh":
        raise Failure(f"after a click on 中文 settings.cfg keeps the language {game.kept_language()!r}")
    game.wait_for_saves()
    game.expect_language("zh")
    game.shot("browser-title-en-chose-zh.png")

    load(browser, game, url, game.escape)
    check_page_language(browser, "en")
    game.expect_language("zh")
    game.shot("browser-title-en-reload.png")
    write_in_editor(browser, game)
    browser.check()


def write_in_editor(browser, game):
    """The editor takes words through the page's hidden text box, as a browser's input method commits
    them: from the title's 制作章节, the second city's Chinese name is written anew (Enter starts the
    writing, Backspace takes the old name off, the box receives 北港, Enter ends it), and the kept
    draft holds the name; the canvas has the focus again afterwards."""
    box = LAYOUT["titleEditor"]
    game.press(box["x"] + box["w"] // 2, box["y"] + box["h"] // 2, STATES["EDITOR"])
    time.sleep(0.5)
    for name, code in (("ArrowLeft", 37), ("ArrowDown", 40), ("ArrowDown", 40), ("ArrowDown", 40), ("Enter", 13)):
        game.key(name, code)
    if browser.evaluate("document.activeElement.id") != "typing":
        raise Failure("writing a name in the editor did not give the page's text box the focus")
    for _ in range(3):
        game.key("Backspace", 8)
    browser.call("Input.insertText", text="北港")
    time.sleep(0.3)
    game.key("Enter", 13)
    end = time.monotonic() + 5
    draft = ""
    while "e58c97e6b8af" not in draft and time.monotonic() < end:  # 北港 in UTF-8, as the draft keeps text
        draft = browser.evaluate("(() => { try { return Module.FS.readFile('/save/veldrane/editor.draft',"
                                 " {encoding: 'utf8'}); } catch (e) { return ''; } })()") or ""
        time.sleep(0.2)
    if "e58c97e6b8af" not in draft:
        raise Failure(f"the name written in the page's text box is not in the editor's draft: {draft!r}")
    if browser.evaluate("document.activeElement.id") != "canvas":
        raise Failure("after the writing the canvas did not have the focus again")
    game.shot("browser-editor-written.png")
    game.escape()
    game.expect(TITLE)


# Further first visits: the browser's languages in order, and the language page and game must speak.
# The first of them the game has counts, not only the first of all; none of them gives Chinese.
FIRST_VISITS = (
    (("fr-FR", "en-US"), "en"),
    (("fr-FR", "de"), "zh"),
)


def first_visit(work, url, output, languages, expected):
    browser = Browser(work, "first-" + "-".join(languages), languages)
    try:
        game = game_in(browser, output)
        load(browser, game, url, game.escape)
        check_page_language(browser, expected)
        game.expect_language(expected)
        browser.check()
    except Failure as failure:
        raise Failure(f"a browser set to {', '.join(languages)}: {failure}") from None
    finally:
        browser.close()


def offline(work, url, output, server):
    """After one visit the page is kept: the manifest passes chromium's installability check, and with
    the server stopped a reload still reaches the title. Stops the server; returns the worker's files."""
    browser = Browser(work, "offline", ("zh-CN", "zh"))
    try:
        game = game_in(browser, output)
        load(browser, game, url, game.escape)
        end = time.monotonic() + 60
        while browser.call("Runtime.evaluate", expression="navigator.serviceWorker.ready.then(r => !!r.active)",
                           awaitPromise=True, returnByValue=True)["result"].get("value") is not True:
            if time.monotonic() > end:
                raise Failure("no offline worker came to be active within 60 s")
            time.sleep(0.2)
        kept = browser.call("Runtime.evaluate", awaitPromise=True, returnByValue=True, expression=(
            "caches.keys().then(names => Promise.all(names.map(n => caches.open(n).then(c => c.keys()))))"
            ".then(lists => lists.flat().length)"))["result"].get("value")
        errors = browser.call("Page.getInstallabilityErrors").get("installabilityErrors", [])
        if errors:
            raise Failure(f"the page cannot be installed: {errors}")
        server.shutdown()
        server.server_close()
        load(browser, game, url, game.escape)
        game.shot("browser-offline-title.png")
        browser.check()
        return kept
    finally:
        browser.close()


def play(source, site, output):
    os.makedirs(output, exist_ok=True)
    work = tempfile.mkdtemp(prefix="veldrane-browser-")
    server = browser = None
    try:
        site_folder = make_site(source, site, work)
        server = serve(site_folder)
        url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
        browser = Browser(work, "zh", ("zh-CN", "zh"))
        game = game_in(browser, output)

        first_picture, to_title = load(browser, game, url, game.escape)
        late = late_data(browser)
        check_page_language(browser, "zh")
        check_keys(browser)
        time.sleep(1)  # the title fades in
        game.shot("browser-title.png")
        game.expect_language("zh")
        title_cost = game.frame_cost()
        if game.progress() is not None:
            raise Failure("a fresh browser profile already holds progress")
        # Where 结束 stands on the desktop: in the browser it is not there, and the game goes on.
        game.mouse("mouseMoved", 358, 292)
        game.mouse("mousePressed", 358, 292)
        time.sleep(0.3)
        game.mouse("mouseReleased", 358, 292)
        time.sleep(0.3)
        if game.states()[-1] != TITLE or browser.evaluate("document.getElementById('status').hidden") is not True:
            raise Failure(f"a press where 结束 was left the title (states {game.states()})")
        # The page's full-screen control, then the title's 开始 through the pointer mapping it leaves.
        browser.call("Input.dispatchMouseEvent", type="mousePressed", x=VIEW_WIDTH - 26, y=26, button="left",
                     clickCount=1)
        browser.call("Input.dispatchMouseEvent", type="mouseReleased", x=VIEW_WIDTH - 26, y=26, button="left",
                     clickCount=1)
        time.sleep(0.5)
        full_screen = browser.evaluate("document.fullscreenElement !== null")
        game.press(358, 252, SELECTION)  # title: begin (开始)
        # The first click lets the title music play.
        if game.audio_state() != "running":
            raise Failure(f"no sound after the first click: the audio context is {game.audio_state()}")
        if full_screen:
            browser.evaluate("document.exitFullscreen().then(() => 0)")
        time.sleep(0.5)
        game.shot("browser-selection.png")
        game.press(110, 212, INTRO)  # selection: chapter 1
        game.escape()  # skip the opening conversation
        game.expect(BRIEF)
        game.press(110, 266, PLANNING)  # brief: continue

        # Drag a route from 乙城 (450, 150) to 甲城 (200, 150): with the music turned all the way
        # down, what is heard is its effect and the target's.
        game.volume_keys(False, 10)
        quiet = game.listen(0.6)
        game.mouse("mouseMoved", 450, 150)
        time.sleep(0.2)
        game.mouse("mousePressed", 450, 150)
        game.expect(DRAGGING)
        for x in (420, 380, 340, 300, 260, 220, 200):
            game.mouse("mouseMoved", x, 150)
            time.sleep(0.05)
        time.sleep(0.2)
        game.mouse("mouseReleased", 200, 150)
        game.expect(PLANNING)
        effects = game.listen(0.8)
        if quiet > 0.001 or effects < 0.02:
            raise Failure(f"the route's effects were not heard over silent music: loudest {quiet:.4f} before "
                          f"the release, {effects:.4f} after")
        browser.evaluate("window.veldraneListening(), window.veldraneListening = null")
        game.volume_keys(True, 7)  # back to the default
        time.sleep(3.2)  # the volume sign shows for three seconds, and would count in the figures below
        game.mouse("mouseMoved", 320, 260)
        time.sleep(0.3)
        game.shot("browser-play.png")
        play_cost = game.frame_cost()

        game.press(222, 351, REVIEW)  # submit (shown only when the target holds)
        # The review's 存动图: in the browser the plan's animated picture comes as a download.
        downloads = os.path.join(work, "downloads")
        os.makedirs(downloads)
        browser.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        picture = LAYOUT["reviewPicture"]
        game.click(picture["x"] + picture["w"] // 2, picture["y"] + picture["h"] // 2)
        gif = None
        end = time.monotonic() + 60
        while gif is None and time.monotonic() < end:
            done = [name for name in os.listdir(downloads) if name.endswith(".gif")]
            gif = os.path.join(downloads, done[0]) if done else None
            time.sleep(0.2)
        if gif is None:
            raise Failure(f"the review's 存动图 gave no download (the folder holds {os.listdir(downloads)})")
        with open(gif, "rb") as file:
            head = file.read(6)
        gif_size = os.path.getsize(gif)
        if head != b"GIF89a" or not 10_000 < gif_size < 2_000_000:
            raise Failure(f"the downloaded picture is no animated GIF of a plan: {head!r}, {gif_size} bytes")
        game.escape()  # review: straight to the present
        game.expect(OUTRO)
        game.escape()  # skip the closing conversation
        game.expect(SELECTION)
        game.wait_for_saves()
        if game.progress() != [2, 0, 0, 0]:
            raise Failure(f"after winning chapter 1 the progress file holds {game.progress()}")

        # A reload starts the game afresh from the page; the progress must come back from IndexedDB.
        # This time on a screen with two device pixels to the page's pixel.
        browser.view(VIEW_WIDTH, VIEW_HEIGHT, ratio=2)
        load(browser, game, url, game.space)
        check_device_pixels(browser, 2)
        kept = game.progress()
        if kept != [2, 0, 0, 0]:
            raise Failure(f"after a reload the progress file holds {kept}, expected [2, 0, 0, 0]")
        time.sleep(2)  # four times the pixels: the title's fade-in may take longer here
        game.shot("browser-title-ratio2.png")
        game.press(358, 252, SELECTION)
        time.sleep(0.5)
        game.shot("browser-selection-after-reload.png")
        # A large screen: the game takes the largest whole factor, as on the desktop.
        browser.view(1920, 1080)
        time.sleep(0.5)
        check_device_pixels(browser, 1)
        game.press(100, 250, TITLE)  # selection: back (返回), through the new mapping
        time.sleep(1)
        game.shot("browser-title-1920x1080.png")
        browser.view(VIEW_WIDTH, VIEW_HEIGHT)
        player_chapters(browser, game, source, work)
        open_shared_plan(browser, game, url, source, site_folder)
        browser.check()
        browser.close()
        browser = None

        browser = Browser(work, "en", ("en-US", "en"))
        play_in_english(browser, url, output)
        browser.close()
        browser = None
        for languages, expected in FIRST_VISITS:
            first_visit(work, url, output, languages, expected)
        kept_files = offline(work, url, output, server)
        server = None
        print(f"PASS: chapter played and progress kept across a reload; in an English browser the game came "
              f"up in English and kept 中文 once chosen; screenshots in {output}")
        print(f"measured: first picture {first_picture:.2f} s after navigation; {to_title:.1f} s from page load "
              "to the title with one Escape")
        sizes = {name: os.path.getsize(os.path.join(site, name)) for name in
                 ("veldrane.wasm", "veldrane.js", "veldrane.data", "veldrane-data.js", "veldrane-late.data")}
        early = sum(size for name, size in sizes.items() if "late" not in name)
        print(f"measured: {early / 1e6:.2f} MB fetched before the first picture (at 10 Mbit/s "
              f"{early * 8 / 10e6:.1f} s), then {sizes['veldrane-late.data'] / 1e6:.2f} MB of music and sounds, "
              f"unpacked {late:.2f} s after the first picture here")
        print(f"measured: loudest sample with the music at 0: {quiet:.4f} before the route, {effects:.4f} "
              "during its effects")
        print(f"measured: full screen {'entered' if full_screen else 'refused by this browser'} from the page's control")
        print(f"measured: the review's picture downloaded as a {gif_size / 1000:.0f} kB GIF")
        print(f"measured: {kept_files} files kept for play without a network; a reload with the server stopped "
              "reached the title, and the page passes the installability check")
        for screen, (rate, page, cpu) in (("title", title_cost), ("play screen", play_cost)):
            print(f"measured: {screen}: {rate:.0f} frames/s, {page:.1f} ms of page work and {cpu:.1f} ms of "
                  "the browser's CPU per frame")
        return 0
    except Failure as failure:
        print(f"FAIL: {failure}")
        if browser:
            print("console (last 30 lines):\n  " + "\n  ".join(browser.console[-30:]))
        return 1
    finally:
        if browser:
            browser.close()
        if server:
            server.shutdown()
        shutil.rmtree(work, ignore_errors=True)


def main(usage, run):
    """A browser test's command line: SOURCE_DIR SITE_DIR OUTPUT_DIR, skipped (77) without a browser build."""
    if len(sys.argv) != 4:
        sys.exit(usage)
    if not os.path.exists(os.path.join(sys.argv[2], "veldrane.wasm")):
        print(f"SKIP: no browser build in {sys.argv[2]} (bash scripts/web.sh makes it)")
        sys.exit(77)
    sys.exit(run(*sys.argv[1:]))


if __name__ == "__main__":
    main(__doc__, play)
