#!/usr/bin/env python3
"""The simulation's three figures, optionally side by side with another build of the lab.

usage: sim_figures.py [--lab PATH] [--baseline PATH]... [--runs N]

  --lab       this build's veldrane-lab (default build/veldrane-lab); veldrane-bench is taken
              from the same folder
  --baseline  another build's veldrane-lab to measure beside it (its veldrane-bench too, when
              that folder has one); may be given more than once

Figures, each the best of N runs, in processor time (the machine is shared, so wall time says
more about the neighbours than about the code):
  recompute   one full recomputation of the slices, 10 events, 8 cities (veldrane-bench)
  edits       `veldrane-lab sim` of 3,000 edits and undos on chapter 19 (plan from edit_plan.py)
  solve       `veldrane-lab solve` on chapter 19, seed 1: plans tried per second
"""
import argparse
import json
import os
import resource
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHAPTER = os.path.join(ROOT, "level", "level19.lua")


def cpu_seconds(command):
    """Runs a command to its end; returns (processor seconds, standard output, standard error)."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    done = subprocess.run(command, capture_output=True, text=True, cwd=ROOT)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    used = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return used, done.stdout, done.stderr, done.returncode


def recompute_us(bench, runs):
    if not os.path.exists(bench):
        return None
    out = subprocess.run([bench, "--benchmark_filter=BM_UpdateSlices/10$", "--benchmark_format=json",
                          "--benchmark_repetitions=%d" % runs], capture_output=True, text=True, check=True).stdout
    times = [b["cpu_time"] for b in json.loads(out)["benchmarks"] if b.get("run_type") == "iteration"]
    return min(times)


def edits_ms(lab, plan, runs):
    best = None
    for _ in range(runs):
        used, _, err, status = cpu_seconds([lab, "sim", CHAPTER, plan])
        if status != 0:
            sys.exit("sim failed: " + err)
        best = used if best is None else min(best, used)
    return best * 1000.0


def solve_rate(lab, runs):
    best = None
    for _ in range(runs):
        used, out, err, _ = cpu_seconds([lab, "solve", CHAPTER, "--seed", "1"])
        # "... after N plans (seed 1)" when found, "(N plans tried)" when not.
        text = out + err
        words = text.replace("(", " ").split()
        plans = next((int(words[i - 1]) for i, w in enumerate(words) if w == "plans" and words[i - 1].isdigit()), None)
        if plans is None:
            sys.exit("solve printed no count: " + text)
        rate = plans / used
        best = rate if best is None else max(best, rate)
    return best


def city_count(lab):
    out = subprocess.run([lab, "sim", CHAPTER], capture_output=True, text=True, check=True, cwd=ROOT).stdout
    return len(json.loads(out)["cities"])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lab", default=os.path.join(ROOT, "build", "veldrane-lab"))
    parser.add_argument("--baseline", action="append", default=[])
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()

    def checkout(lab):  # the folder holding build/
        return os.path.basename(os.path.dirname(os.path.dirname(os.path.abspath(lab)))) or lab

    labs = [(checkout(args.lab), os.path.abspath(args.lab))]
    labs += [(checkout(b), os.path.abspath(b)) for b in args.baseline]
    with tempfile.NamedTemporaryFile("w", suffix=".plan", delete=False) as plan:
        plan.write(subprocess.run([sys.executable, os.path.join(ROOT, "bench", "edit_plan.py"),
                                   str(city_count(args.lab)), "3000", "1"],
                                  capture_output=True, text=True, check=True).stdout)
    try:
        rows = {"recompute, 10 events, 8 cities (us)": [], "sim of 3,000 edits and undos (ms)": [],
                "solve chapter 19 (plans/s)": []}
        for _, lab in labs:
            bench = os.path.join(os.path.dirname(lab), "veldrane-bench")
            values = [recompute_us(bench, args.runs), edits_ms(lab, plan.name, args.runs), solve_rate(lab, args.runs)]
            for row, value in zip(rows.values(), values):
                row.append(value)
    finally:
        os.unlink(plan.name)

    header = "%-40s" % "simulation figure" + "".join("%14s" % name for name, _ in labs)
    header += "".join("%14s" % ("/" + name) for name, _ in labs[1:])
    print(header)
    for name, values in rows.items():
        line = "%-40s" % name + "".join("%14s" % ("-" if v is None else "%.1f" % v) for v in values)
        line += "".join("%14s" % ("-" if None in (values[0], v) else "%.2fx" % (values[0] / v)) for v in values[1:])
        print(line)


if __name__ == "__main__":
    main()
