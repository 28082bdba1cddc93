#!/usr/bin/python3
"""Start-up of programs as a user feels it, in one X session, rounds of one run
of each row in turn so that all see the same machine: launch to mapped
window, CPU time and peak memory, the medians of RUNS rounds, and each row
against the first, the floor.
Usage: run-startup-bench.py MEASURE_TOOL RUNS [--launcher LAUNCHER...] -- ROW...
  ROW is "LABEL|WINDOW_TITLE|PROGRAM [ARGS...]"; LAUNCHER runs each PROGRAM
  (wine-run.py, say)."""
import shutil
import statistics
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "desktop"))
from desktop import scratch_desktop  # noqa: E402


def arguments(argv):
    measure, runs, rest = argv[1], int(argv[2]), argv[3:]
    launcher = []
    if rest[:1] == ["--launcher"]:
        end = rest.index("--")
        launcher, rest = rest[1:end], rest[end:]
    if rest[:1] != ["--"]:
        sys.exit(f"usage: {argv[0]} MEASURE_TOOL RUNS [--launcher LAUNCHER...] -- ROW...")
    rows = [row.split("|", 2) for row in rest[1:]]
    return measure, runs, launcher, rows


def main():
    measure, runs, launcher, rows = arguments(sys.argv)
    if launcher:
        launcher[0] = shutil.which(launcher[0]) or str(Path(launcher[0]).resolve())
    with scratch_desktop("tajnovec-startup-") as desktop:
        runtime = desktop.work / "runtime"
        runtime.mkdir(mode=0o700)
        env = dict(desktop.env, XDG_RUNTIME_DIR=str(runtime))

        def run(row):  # -> [mapped_ms, cpu_ms, rss_kib, rss_when_mapped_kib]
            _, title, command = row
            done = subprocess.run([measure, title, *launcher, *command.split()], env=env, capture_output=True,
                                  text=True, check=True)
            return [float(value) for value in done.stdout.split()]

        # One untimed round warms the caches for all of them.
        for row in rows:
            run(row)
        # Each round starts at the next row, so no row always follows the
        # same one (a run can leave Wine's server or the disk cache warmer
        # for the next).
        found = [[] for _ in rows]
        for round_number in range(runs):
            for step in range(len(rows)):
                i = (round_number + step) % len(rows)
                found[i].append(run(rows[i]))

    medians = [[statistics.median(column) for column in zip(*values)] for values in found]
    print(f"start-up, median of {runs} rounds; each row against the first. Peak memory: of the whole run, and")
    print('("when mapped") the largest peak among the row\'s processes at the moment its window was mapped.')
    print(f"{'':44} {'mapped ms':>10} {'CPU ms':>7} {'peak KiB':>9} {'when mapped':>11} | {'/ floor':>10}")
    floor = medians[0]
    for (label, _, _), (m, c, r, s) in zip(rows, medians):
        mf, cf, rf, sf = floor
        print(f"{label:44} {m:10.1f} {c:7.1f} {r:9.0f} {s:11.0f} | {m / mf:5.2f}x {m - mf:+6.1f} ms, "
              f"{c / cf:5.2f}x {c - cf:+6.1f} ms, {r / rf:5.2f}x {r - rf:+7.0f} KiB, {s / sf:5.2f}x {s - sf:+7.0f} KiB")


if __name__ == "__main__":
    main()
