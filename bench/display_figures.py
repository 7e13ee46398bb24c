#!/usr/bin/env python3
"""The game's figures on a display, side by side with a bare SDL+OpenGL window, in one run.

usage: display_figures.py --bare EXE --probe LIB [--runs N] [--soak-minutes M] GAME_FOLDER...

Each GAME_FOLDER holds a built `veldrane` with its gfx/, music/ and level/ (this checkout, and for
a before-and-after table older checkouts built elsewhere; one without a game, or whose game cannot
`--watch` a recording, gets no display figures). Everything runs under one private Xvfb with Mesa's
software OpenGL, the way the tests run the game, and the game is driven by recordings
(recordings.py) that it plays with `--watch`, so every column sees the same frames. Figures:

  frame, busiest  processor time a presented frame (all threads, software OpenGL's included) in
                  chapter 19 with its 8 cities and 20 routes, the time cursor in a famine, the
                  pointer sweeping the map; the bare window's frame (cleared and swapped, paced
                  the same way) beside it
  frame, title    the same on the title screen with the pointer moving
  start-up        exec to the first frame presented, the game's deliberate pause taken out (the
                  probe times sleeps of half a second or more before the first frame)
  memory, title   resident set on the title screen
  memory growth   resident set at the end of a long recording of drawing and undoing routes, less
                  the same a tenth of the way in (and past its set-up); played unpaced, so M
                  minutes of play take less

The probe (baseline/frame_probe.c, preloaded) counts swaps and notes the first. Frame costs and
start-ups are medians of runs interleaved across the columns, so a busy moment of the machine
falls on all of them alike. Nothing here is a pass or fail: it prints what it measured.
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")
HERE = os.path.dirname(os.path.abspath(__file__))
STARTS = 5              # start-ups measured per program
MEASURE_SECONDS = 8     # length of each frame-cost measurement, inside a recording's 15 s stretch
TITLE, NORMAL, DRAGTIMEBAR = 0, 1, 4


class Probe:
    """The probe's shared file: frames presented, first frame time, pause before it."""

    def __init__(self, folder, name):
        self.path = os.path.join(folder, name + ".probe")
        if os.path.exists(self.path):
            os.remove(self.path)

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
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        pass
    return None


def median(values):
    values = sorted(v for v in values if v is not None)
    return values[len(values) // 2] if values else None


class Display:
    def __init__(self):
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

    def close(self):
        self.server.terminate()
        self.server.wait()


class Program:
    """One run of the game or the bare window under the probe."""

    def __init__(self, display, probe_lib, work, name, command, folder, extra_env=None):
        self.probe = Probe(work, name)
        env = display.env()
        env.update(extra_env or {})
        env["LD_PRELOAD"] = probe_lib
        env["BENCH_PROBE_FILE"] = self.probe.path
        self.started_ns = time.time_ns()
        self.process = subprocess.Popen(command, cwd=folder, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def alive(self):
        return self.process.poll() is None

    def wait_frames(self, count, timeout=60):
        end = time.time() + timeout
        while self.probe.frames() < count:
            if not self.alive() or time.time() > end:
                raise RuntimeError("the program stopped or showed no frame")
            time.sleep(0.005)

    def startup_ms(self):
        self.wait_frames(1)
        _, first_ns, paused_ns = self.probe.read()
        return (first_ns - self.started_ns - paused_ns) / 1e6

    def frame_ms(self, seconds):
        """Processor time a presented frame over the next `seconds`."""
        cpu0, frames0 = cpu_seconds(self.process.pid), self.probe.frames()
        time.sleep(seconds)
        cpu1, frames1 = cpu_seconds(self.process.pid), self.probe.frames()
        frames = frames1 - frames0
        return (cpu1 - cpu0) * 1000.0 / frames if frames else None

    def stop(self):
        if self.alive():
            self.process.kill()
        self.process.wait()


class Game:
    """One checkout's game, run with a private data folder and a state log the benchmark follows."""

    def __init__(self, display, probe_lib, work, folder, name):
        self.display, self.probe_lib, self.folder, self.name = display, probe_lib, folder, name
        self.work = tempfile.mkdtemp(prefix=name + "-", dir=work)
        self.states = os.path.join(self.work, "states")
        self.env = {"XDG_DATA_HOME": os.path.join(self.work, "xdg"), "HOME": self.work,
                    "VELDRANE_STATE_LOG": self.states}

    def can_watch(self):
        if not os.path.exists(os.path.join(self.folder, "veldrane")):
            return False
        usage = subprocess.run([os.path.join(self.folder, "veldrane"), "--help"], capture_output=True,
                               text=True).stdout
        return "--watch" in usage

    def start(self, tag, recording=None, unpaced=False):
        command = [os.path.join(self.folder, "veldrane"), "--windowed"]
        if recording:
            command += ["--watch", recording]
        env = dict(self.env, VELDRANE_UNPACED="1" if unpaced else "0")
        if os.path.exists(self.states):
            os.remove(self.states)
        return Program(self.display, self.probe_lib, self.work, f"{self.name}-{tag}", command, self.folder, env)

    def log(self):
        try:
            with open(self.states) as f:
                return [int(word) for word in f.read().split()]
        except OSError:
            return []

    def wait_for(self, program, done, what, timeout=120):
        end = time.time() + timeout
        while not done(self.log()):
            if not program.alive() or time.time() > end:
                raise RuntimeError(f"{self.name}: {what} never came (states {self.log()[-6:]})")
            time.sleep(0.05)


def setup_done(log):
    """The recording's last set-up step: the time cursor dragged into the famine and let go."""
    return any(a == DRAGTIMEBAR and b == NORMAL for a, b in zip(log, log[1:]))


def check_recording(game_folder, recording):
    """A headless replay must reach the title, the map and the time bar, or nothing is measured."""
    out = subprocess.run([os.path.join(game_folder, "veldrane"), "--replay", recording], capture_output=True,
                         text=True, timeout=600).stdout.split()
    states = [int(w) for w in out if w.lstrip("-").isdigit()]
    if TITLE not in states or not setup_done(states):
        sys.exit(f"{recording} does not drive {game_folder} to the busiest map (states {states[:12]})")


def frames_run(game, recording, round_):
    """Title and busiest-map frame costs and the title's memory, from one watched recording."""
    p = game.start(f"frames{round_}", recording)
    try:
        game.wait_for(p, lambda log: TITLE in log, "the title")
        time.sleep(2.5)  # past the fade from black
        title_mb = resident_mb(p.process.pid)
        title_ms = p.frame_ms(MEASURE_SECONDS)
        game.wait_for(p, setup_done, "the busiest map")
        time.sleep(1.0)
        busiest_ms = p.frame_ms(MEASURE_SECONDS)
        return title_ms, busiest_ms, title_mb
    finally:
        p.stop()


def soak_run(game, recording, total_frames):
    """Resident memory a tenth of the way into the long recording, its set-up done, and at its end."""
    p = game.start("soak", recording, unpaced=True)
    early = last = None
    started = time.time()
    try:
        while p.alive():
            mb = resident_mb(p.process.pid)
            frames = p.probe.frames()
            if mb is not None:
                last = mb
                if early is None and frames >= total_frames // 10 and setup_done(game.log()):
                    early = mb
            time.sleep(0.1)
    finally:
        p.stop()
    return (last - early if early is not None and last is not None else None), time.time() - started


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bare", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--soak-minutes", type=float, default=30.0)
    parser.add_argument("games", nargs="+")
    args = parser.parse_args()
    bare_exe, probe_lib = os.path.abspath(args.bare), os.path.abspath(args.probe)
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is needed (scripts/deps.sh installs it)")

    work = tempfile.mkdtemp(prefix="veldrane-bench-")
    frames_rec, soak_rec = os.path.join(work, "frames.rec"), os.path.join(work, "soak.rec")
    recordings = os.path.join(HERE, "recordings.py")
    subprocess.run([sys.executable, recordings, "frames", frames_rec], check=True)
    subprocess.run([sys.executable, recordings, "soak", soak_rec, str(args.soak_minutes)], check=True)
    with open(soak_rec) as f:
        soak_frames = sum(1 for line in f if line.startswith("f "))

    display = Display()
    names = [os.path.basename(os.path.abspath(g)) or g for g in args.games]
    games = [Game(display, probe_lib, work, os.path.abspath(g), n) for g, n in zip(args.games, names)]
    watching = [g for g in games if g.can_watch()]
    for g in games:
        if g not in watching:
            print(f"{g.name}: no game that can --watch a recording; no display figures for it")
    for g in watching:
        check_recording(g.folder, frames_rec)
    columns = ["bare"] + names
    samples = {}

    def add(row, column, value):
        samples.setdefault(row, {}).setdefault(column, []).append(value)

    try:
        for round_ in range(STARTS):
            p = Program(display, probe_lib, work, f"bare-start{round_}", [bare_exe], work)
            add("start-up ms", "bare", p.startup_ms())
            p.stop()
            for g in watching:
                p = g.start(f"start{round_}")
                add("start-up ms", g.name, p.startup_ms())
                p.stop()
        for round_ in range(args.runs):
            bare = Program(display, probe_lib, work, f"bare{round_}", [bare_exe], work)
            bare.wait_frames(30)
            add("resident MB at the title", "bare", resident_mb(bare.process.pid))
            add("frame ms, bare loop", "bare", bare.frame_ms(MEASURE_SECONDS))
            bare.stop()
            for g in watching:
                title_ms, busiest_ms, title_mb = frames_run(g, frames_rec, round_)
                add("frame ms, title, pointer moving", g.name, title_ms)
                add("frame ms, busiest play", g.name, busiest_ms)
                add("resident MB at the title", g.name, title_mb)
        soak_row = f"memory growth MB, {args.soak_minutes:g} min of play"
        for g in watching:
            growth, took = soak_run(g, soak_rec, soak_frames)
            add(soak_row, g.name, growth)
            print(f"{g.name}: {args.soak_minutes:g} minutes of play ({soak_frames} frames) took {took:.0f} s unpaced")
    finally:
        display.close()
        shutil.rmtree(work, ignore_errors=True)

    rows = {row: {c: median(v) for c, v in values.items()} for row, values in samples.items()}
    report(rows, columns, names)


def report(rows, columns, names):
    width = max(len(r) for r in rows) + 2
    print("".ljust(width) + "".join(c.rjust(14) for c in columns))
    for row, values in rows.items():
        print(row.ljust(width) + "".join(
            (f"{values[c]:.2f}" if values.get(c) is not None else "-").rjust(14) for c in columns))
    bare_frame = rows["frame ms, bare loop"]["bare"]
    print("\nagainst the bare window (goals: busiest <= 3x, title <= 2x, start-up <= +40 ms, memory <= +25 MB):")
    for name in names:
        parts = []
        for row in ("frame ms, busiest play", "frame ms, title, pointer moving"):
            value = rows.get(row, {}).get(name)
            if value is not None and bare_frame:
                parts.append(f"{row.split(', ', 1)[1].split(',')[0]} {value / bare_frame:.2f}x")
        for row, unit in (("start-up ms", "ms"), ("resident MB at the title", "MB")):
            value = rows.get(row, {}).get(name)
            if value is not None and rows[row].get("bare") is not None:
                parts.append(f"{row.split(' ')[0]} {value - rows[row]['bare']:+.1f} {unit}")
        print(f"  {name}: " + (", ".join(parts) or "not measured"))
    if len(names) > 1:
        print(f"\n{names[0]} against the others:")
        for row, values in rows.items():
            mine = values.get(names[0])
            ratios = [f"{mine / values[n]:.2f}x {n}" for n in names[1:] if mine and values.get(n)]
            if ratios and not row.startswith("memory growth"):
                print(f"  {row}: " + ", ".join(ratios))


if __name__ == "__main__":
    main()
