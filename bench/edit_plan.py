#!/usr/bin/env python3
"""Writes a long plan of edits and undos that the lab can play on a chapter of N cities.

usage: edit_plan.py CITIES ACTIONS [SEED]

Every line is one the lab accepts: the script keeps its own copy of the route log (times in
steps of 1/400, the time bar's pointer) to know which routes are open where it closes,
removes or reopens one, and of its steps: an undo takes back a whole edit, a new route with the
close of the route it replaced.
"""
import random
import sys

TICKS = 400


def time_text(ticks):
    text = "%.4f" % (ticks / TICKS)
    return text.rstrip("0").rstrip(".")


class Log:
    def __init__(self):
        self.events = []  # (kind, route, tick, serial)
        self.steps = []   # events each edit added, oldest first
        self.routes = []  # (from, toward, type, start tick)
        self.serial = 0

    def add(self, kind, route, tick):
        self.serial += 1
        self.events.append((kind, route, tick, self.serial))

    def end_step(self, events_before):
        if len(self.events) > events_before:
            self.steps.append(len(self.events) - events_before)

    def undo(self):
        del self.events[len(self.events) - self.steps.pop():]

    def open_at(self, tick):
        removed = {e[1] for e in self.events if e[0] == "remove"}
        result = []
        for kind, route, t, _ in sorted(self.events, key=lambda e: (e[2], e[3])):
            if t > tick:
                break
            f, w = self.routes[route][:2]
            result = [r for r in result if {self.routes[r][0], self.routes[r][1]} != {f, w}]
            if kind == "create" or (kind == "reopen" and route not in removed):
                result.append(route)
        return result

    def end_tick(self, route):
        end = TICKS
        for kind, r, t, _ in self.events:
            if r == route and kind in ("create", "reopen"):
                end = TICKS
            elif r == route and kind == "close":
                end = t
        return end


def main():
    cities, count = int(sys.argv[1]), int(sys.argv[2])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    log, cursor, lines = Log(), 0, []
    while len(lines) < count:
        roll = rng.random()
        if roll < 0.15:
            cursor = rng.randrange(TICKS + 1)
            lines.append("time " + time_text(cursor))
            continue
        if roll < 0.35 and log.steps:
            log.undo()
            lines.append("undo")
            continue
        open_now = log.open_at(cursor)
        if roll < 0.7 or not open_now:
            f = rng.randrange(1, cities + 1)
            w = rng.randrange(1, cities)
            w += w >= f
            kind = rng.randrange(1, 4)
            if any(log.routes[r][:3] == (f, w, kind) for r in open_now):
                continue
            before = len(log.events)
            for r in open_now:
                rf, rw = log.routes[r][:2]
                if (rf, rw) == (f, w) or (rf, rw) == (w, f):
                    log.add("close", r, cursor)
            log.routes.append((f, w, kind, cursor))
            log.add("create", len(log.routes) - 1, cursor)
            log.end_step(before)
            lines.append("create %d %d %d" % (f, w, kind))
            continue
        route = rng.choice(open_now)
        f, w, _, start = log.routes[route]
        action = rng.choice(("close", "remove", "open"))
        before = len(log.events)
        if action == "close":
            log.add("close", route, cursor)
        elif action == "remove":
            log.add("remove", route, start)
        else:
            end = log.end_tick(route)
            if end != TICKS:
                log.add("reopen", route, end)
        log.end_step(before)
        lines.append("%s %d %d" % (action, f, w))
    print("# %d edits and undos on %d cities, made by bench/edit_plan.py" % (count, cities))
    print("\n".join(lines))


if __name__ == "__main__":
    main()
