#!/usr/bin/env python3
"""Fails when the game's logic includes a display, audio, image or font library, or platform code
other than its pure interfaces: those folders must build and run without any of them. Fails too when
a folder reaches up into one that builds on it (each may use only the folders below it; the
platform adapters only the streams and the records' text), and on any include that climbs out of
its folder with "..", which would hide such a reach."""
import os
import re
import sys

CORE_FOLDERS = ["model", "sim", "game", "ui", "lab", "app", "stream", "headless", "platform"]
EXEMPT = {os.path.join("app", "main.cpp")}  # the one place that wires the real platform in
SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".h", ".hpp", ".inl")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"]([^>"]+)[>"]|([A-Za-z_][A-Za-z0-9_]*))')
FORBIDDEN = [
    (re.compile(r"^(SDL2?/|SDL[_.])"), "SDL"),
    (re.compile(r"^(GL|GLES\d*|EGL|KHR)/"), "OpenGL"),
    (re.compile(r"^png(conf|libconf)?\.h$"), "libpng"),
    (re.compile(r"^(ogg|vorbis)/"), "Ogg/Vorbis"),
    (re.compile(r"^(rtaudio/|RtAudio\.h$)", re.I), "RtAudio"),
    (re.compile(r"^(alsa/|sys/asoundlib\.h$)"), "ALSA"),
]

# What each logic folder may include of the others: the floors of cmake/floors.txt, each with every
# floor beneath it.
def read_floors(path):
    on = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if words:
                on[words[0]] = words[1:]
    below = {}
    for floor in on:
        seen, todo = set(), list(on[floor])
        while todo:
            nxt = todo.pop()
            if nxt not in seen:
                seen.add(nxt)
                todo += on.get(nxt, [])
        below[floor] = seen
    return below


BELOW = read_floors(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake", "floors.txt"))


def problem(header, folder=None):
    """Why including `header` from folder `folder` is not allowed, or None."""
    if ".." in header.split("/"):
        return "an include climbing out with .."
    if folder != "platform":
        for pattern, library in FORBIDDEN:
            if pattern.search(header):
                return library + " header"
        if header.startswith("platform/") and not header.startswith("platform/api/"):
            return "platform code outside platform/api/"
    if header.startswith("platform/api/"):
        return None  # the interfaces every floor draws, reads input and plays music through
    target = header.split("/", 1)[0]
    if folder in BELOW and target in BELOW and target != folder and target not in BELOW[folder]:
        return f"{folder}/ builds below {target}/"
    return None


def check_file(path, shown, folder=None):
    found = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            if m.group(3):  # an include through a macro names no header to judge
                continue
            why = problem(m.group(2), folder)
            if why:
                found.append(f"{shown}:{number}: {line.strip()} ({why})")
    return found


def check_tree(root):
    found = []
    for folder in CORE_FOLDERS:
        for dirpath, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(dirpath, name)
                shown = os.path.relpath(path, root)
                if shown not in EXEMPT:
                    found += check_file(path, shown, folder)
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    found = check_tree(root)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} forbidden include(s) in core code", file=sys.stderr)
        return 1
    print("core includes: clean")
    return 0


if __name__ == "__main__":
    sys.exit(main())
