#!/usr/bin/env python3
"""The game's figures on a display, side by side with a bare SDL+OpenGL window, in one run.

usage: display_figures.py --bare EXE --probe LIB GAME_FOLDER [GAME_FOLDER ...]

Each GAME_FOLDER holds a built `veldrane` with its gfx/, music/ and level/ (this checkout, and for
a before-and-after table an older checkout built elsewhere). Everything runs under one private
Xvfb with Mesa's software OpenGL, the way the tests run the game. Figures:

  frame, busiest   processor time a presented frame (all threads, software OpenGL's included) in
                   chapter 19 with its 8 cities and 20 routes, time cursor in a famine, pointer
                   sweeping the map; the bare window's frame beside it
  frame, title     the same on the title screen with the pointer moving
  start-up         exec to the first frame presented, the game's deliberate pause taken out
                   (the probe times sleeps of half a second or more before the first frame)
  memory, title    resident set on the title screen
  memory growth    resident set after two minutes of drawing and undoing routes, less before

The probe (frame_probe.c, preloaded) counts swaps and notes the first; the game is driven with
xdotool. Nothing here is a pass or fail: it prints what it measured.
"""
import argparse
import math
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")
STARTS = 5          # start-ups measured per program; the median is reported
SWEEP_SECONDS = 6   # length of each frame-cost measurement
SOAK_SECONDS = 120  # length of the memory-growth run

# Chapter 19's cities in the drawing space (level/level19.lua), and places on the screens.
CITIES = [(281, 43), (120, 70), (500, 60), (222, 171), (375, 220), (570, 200), (270, 290), (460, 300)]
BEGIN_BUTTON = (358, 252)
CHAPTER_19_CELL = (535, 125)
SELECT_CONTINUE = (110, 212)
BRIEF_CONTINUE = (105, 292)
UNDO_BUTTON = (569, 351)
TIME_IN_FAMINE = (364, 395)  # 0.4 on the time bar, inside the first famine


class Probe:
    """The probe's shared file: frames presented, first frame time, pause before it."""

    def __init__(self, folder, name):
        self.path = os.path.join(folder, name + ".probe")

    def read(self):
        try:
            with open(self.path, "rb") as f:
                data = f.read(24)
        except OSError:
            return 0, 0, 0
        return struct.unpack("<qqq", data) if len(data) == 24 else (0, 0, 0)

    def frames(self):
        return self.read()[0]


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def resident_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


class Display:
    def __init__(self, work):
        self.work = work
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "640x480x24", "-nolisten", "tcp"],
            pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                sys.exit("Xvfb did not start")
            number += chunk
        os.close(read)
        self.name = ":" + number.decode().strip()

    def env(self):
        env = dict(os.environ, DISPLAY=self.name, LIBGL_ALWAYS_SOFTWARE="1")
        env.pop("SDL_VIDEODRIVER", None)
        return env

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env(), check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def close(self):
        self.server.terminate()
        self.server.wait()


class Program:
    """One run of the game or the bare window under the probe."""

    def __init__(self, display, probe_lib, command, folder, name, extra_env=None):
        self.display = display
        self.probe = Probe(display.work, name)
        if os.path.exists(self.probe.path):
            os.remove(self.probe.path)
        env = display.env()
        env.update(extra_env or {})
        env["LD_PRELOAD"] = probe_lib
        env["BENCH_PROBE_FILE"] = self.probe.path
        self.started_ns = time.time_ns()
        self.process = subprocess.Popen(command, cwd=folder, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def wait_frames(self, count, timeout=60):
        end = time.time() + timeout
        while self.probe.frames() < count:
            if self.process.poll() is not None or time.time() > end:
                raise RuntimeError("the program stopped or showed no frame")
            time.sleep(0.005)

    def startup_ms(self):
        self.wait_frames(1)
        _, first_ns, paused_ns = self.probe.read()
        return (first_ns - self.started_ns - paused_ns) / 1e6

    def frame_ms(self, seconds, during=None):
        """Processor time a presented frame over `seconds`, while `during` drives the program."""
        driver = during() if during else None
        time.sleep(0.5)
        cpu0, frames0 = cpu_seconds(self.process.pid), self.probe.frames()
        time.sleep(seconds)
        cpu1, frames1 = cpu_seconds(self.process.pid), self.probe.frames()
        if driver:
            driver.kill()
            driver.wait()
        frames = frames1 - frames0
        return (cpu1 - cpu0) * 1000.0 / frames if frames else float("nan"), frames / seconds

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


def sweep(display, points, seconds):
    """One xdotool run that moves the pointer along `points` again and again, faster than frames."""
    steps = []
    for _ in range(int(seconds * 120 / len(points)) + 2):
        for x, y in points:
            steps += ["mousemove", str(x), str(y), "sleep", "0.008"]
    return subprocess.Popen(["xdotool", *steps], env=display.env(),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def circle(cx, cy, radius, count=48):
    return [(int(cx + radius * math.cos(2 * math.pi * i / count)),
             int(cy + radius * math.sin(2 * math.pi * i / count))) for i in range(count)]


def map_sweep():
    """Across the map and back, over every city and the routes between them."""
    points = []
    for (x1, y1), (x2, y2) in zip(CITIES, CITIES[1:] + CITIES[:1]):
        for i in range(12):
            points.append((int(x1 + (x2 - x1) * i / 12), int(y1 + (y2 - y1) * i / 12)))
    return points


def route_pairs():
    """Twenty of the 28 pairs of cities, each drawn once."""
    return [(a, b) for a in range(8) for b in range(a + 1, 8)][:20]


class Game:
    def __init__(self, display, probe_lib, folder, name):
        self.display = display
        self.work = tempfile.mkdtemp(prefix=name + "-", dir=display.work)
        xdg = os.path.join(self.work, "xdg")
        os.makedirs(os.path.join(xdg, "veldrane"))
        # Every chapter open, without touching the checkout's own progress.
        with open(os.path.join(xdg, "veldrane", "game.cfg"), "wb") as f:
            f.write(struct.pack("<i", 21))
        self.states = os.path.join(self.work, "states")
        self.env = {"VELDRANE_WINDOWED": "1", "XDG_DATA_HOME": xdg, "HOME": self.work,
                    "VELDRANE_STATE_LOG": self.states}
        self.folder = folder
        self.probe_lib = probe_lib
        self.name = name
        self.origin = (0, 0)  # the window's place on the screen

    def start(self, tag):
        return Program(self.display, self.probe_lib, [os.path.join(self.folder, "veldrane")], self.folder,
                       f"{self.name}-{tag}", self.env)

    def state(self):
        try:
            with open(self.states) as f:
                lines = f.read().split()
            return int(lines[-1]) if lines else None
        except OSError:
            return None

    def wait_state(self, program, wanted, timeout=30, nudge=None):
        end = time.time() + timeout
        while self.state() != wanted:
            if program.process.poll() is not None or time.time() > end:
                raise RuntimeError(f"{self.name}: state {wanted} never came (at {self.state()})")
            if nudge:
                nudge()
            time.sleep(0.3)

    def move(self, point):
        self.display.xdotool("mousemove", "--sync", point[0] + self.origin[0], point[1] + self.origin[1])

    def press(self, program, point, state):
        """Holds the button there until the game reaches `state`, so a slow frame never misses it."""
        self.move(point)
        time.sleep(0.1)
        self.display.xdotool("mousedown", 1)
        self.wait_state(program, state)
        self.display.xdotool("mouseup", 1)
        time.sleep(0.1)

    def tap(self, point):
        """A press held for several frames where the game's state does not change."""
        self.move(point)
        time.sleep(0.1)
        self.display.xdotool("mousedown", 1)
        time.sleep(0.2)
        self.display.xdotool("mouseup", 1)
        time.sleep(0.1)

    def sweep(self, points, seconds):
        return sweep(self.display, [(x + self.origin[0], y + self.origin[1]) for x, y in points], seconds)

    def drag(self, program, start, end):
        self.move(start)
        time.sleep(0.05)
        self.display.xdotool("mousedown", 1)
        self.wait_state(program, 2)  # dragging a route
        self.move(end)
        time.sleep(0.1)
        self.display.xdotool("mouseup", 1)
        self.wait_state(program, 1)

    def find_window(self, program):
        end = time.time() + 30
        while time.time() < end:
            found = subprocess.run(["xdotool", "search", "--name", "^VELDRANE$"], env=self.display.env(),
                                   capture_output=True, text=True).stdout.split()
            if found:
                geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", found[0]],
                                          env=self.display.env(), capture_output=True, text=True).stdout
                values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
                self.origin = (int(values.get("X", 0)), int(values.get("Y", 0)))
                return
            time.sleep(0.1)
        raise RuntimeError(f"{self.name}: no window")

    def to_title(self, program):
        program.wait_frames(1)
        self.find_window(program)
        self.wait_state(program, 0, nudge=lambda: self.display.xdotool("key", "Escape"))
        time.sleep(1.5)  # the fade from black

    def to_busiest(self, program):
        self.press(program, BEGIN_BUTTON, 7)
        self.tap(CHAPTER_19_CELL)
        self.press(program, SELECT_CONTINUE, 10)
        self.wait_state(program, 6, nudge=lambda: self.display.xdotool("key", "Escape"))
        self.press(program, BRIEF_CONTINUE, 1)
        for a, b in route_pairs():
            self.drag(program, CITIES[a], CITIES[b])
        self.press(program, TIME_IN_FAMINE, 4)
        self.display.xdotool("mouseup", 1)
        self.wait_state(program, 1)

    def soak(self, program, seconds):
        """Draws routes and undoes them for `seconds`."""
        end = time.time() + seconds
        pairs = route_pairs()
        i = 0
        while time.time() < end:
            a, b = pairs[i % len(pairs)]
            self.drag(program, CITIES[a], CITIES[b])
            self.tap(UNDO_BUTTON)
            i += 1


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bare", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--soak", type=int, default=SOAK_SECONDS)
    parser.add_argument("games", nargs="+")
    args = parser.parse_args()
    args.bare, args.probe = os.path.abspath(args.bare), os.path.abspath(args.probe)
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is needed (scripts/deps.sh installs it)")

    work = tempfile.mkdtemp(prefix="veldrane-bench-")
    display = Display(work)
    rows = {}
    columns = ["bare"] + [os.path.basename(os.path.abspath(g)) or g for g in args.games]
    try:
        starts = {c: [] for c in columns}
        # Start-ups interleaved, so a busy moment of the machine falls on all of them alike.
        for round_ in range(STARTS):
            p = Program(display, args.probe, [args.bare], work, f"bare-start{round_}")
            starts["bare"].append(p.startup_ms())
            p.stop()
            for column, folder in zip(columns[1:], args.games):
                g = Game(display, args.probe, folder, column)
                p = g.start(f"start{round_}")
                starts[column].append(p.startup_ms())
                p.stop()
        rows["start-up ms"] = {c: median(v) for c, v in starts.items()}

        bare = Program(display, args.probe, [args.bare], work, "bare")
        bare.wait_frames(30)
        rows["memory at title MB"] = {"bare": resident_mb(bare.process.pid)}
        ms, fps = bare.frame_ms(SWEEP_SECONDS, lambda: sweep(display, circle(320, 240, 150), SWEEP_SECONDS + 1))
        rows["frame ms (bare loop)"] = {"bare": ms}
        bare.stop()

        for column, folder in zip(columns[1:], args.games):
            game = Game(display, args.probe, folder, column)
            p = game.start("run")
            try:
                game.to_title(p)
                rows["memory at title MB"][column] = resident_mb(p.process.pid)
                ms, fps = p.frame_ms(SWEEP_SECONDS, lambda: game.sweep(circle(320, 240, 150), SWEEP_SECONDS + 1))
                rows.setdefault("frame ms, title, pointer moving", {})[column] = ms
                game.to_busiest(p)
                ms, fps = p.frame_ms(SWEEP_SECONDS, lambda: game.sweep(map_sweep(), SWEEP_SECONDS + 1))
                rows.setdefault("frame ms, busiest play", {})[column] = ms
                before = resident_mb(p.process.pid)
                game.soak(p, args.soak)
                rows.setdefault(f"memory growth over {args.soak} s of play MB", {})[column] = \
                    resident_mb(p.process.pid) - before
            finally:
                p.stop()
    finally:
        display.close()
        shutil.rmtree(work, ignore_errors=True)

    report(rows, columns)


def report(rows, columns):
    width = max(len(r) for r in rows) + 2
    print("".ljust(width) + "".join(c.rjust(16) for c in columns))
    for row, values in rows.items():
        print(row.ljust(width) + "".join((f"{values[c]:.2f}" if c in values else "").rjust(16) for c in columns))
    bare_frame = rows["frame ms (bare loop)"]["bare"]
    print("\nagainst the bare window:")
    for column in columns[1:]:
        parts = [f"{row.split(', ', 1)[1]} {rows[row][column] / bare_frame:.2f}x"
                 for row in ("frame ms, busiest play", "frame ms, title, pointer moving") if column in rows.get(row, {})]
        parts += [f"{row} +{rows[row][column] - rows[row]['bare']:.1f}"
                  for row in ("start-up ms", "memory at title MB") if column in rows.get(row, {})]
        print(f"  {column}: " + ", ".join(parts))


if __name__ == "__main__":
    main()
