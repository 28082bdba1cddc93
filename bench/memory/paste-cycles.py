#!/usr/bin/python3
"""The program's memory over five cycles of pasting 10 MiB into Edit1 and
clearing it, as a person would, in an X session of its own. Prints the
resident size after start, after each paste and after each clear; a bounded
edit keeps the cleared figures flat. The floor is the size after start.
Usage: paste-cycles.py PROGRAM HOST_TOOLS [LAUNCHER]   (a launcher such as wine-run.py)
  HOST_TOOLS: the folder of layout_facts, which says where Edit1 is."""
import subprocess
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "desktop"))
from desktop import Layout, ProgramWindow, scratch_desktop  # noqa: E402


def resident_mb(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) // 1024
    return 0


def settle(pid):
    """Waits until the size stops changing, and gives it."""
    last = -1
    for _ in range(60):
        now = resident_mb(pid)
        if now == last:
            return now
        last = now
        time.sleep(0.5)
    return last


def main():
    program, tools = sys.argv[1], Path(sys.argv[2])
    launcher = sys.argv[3:4]
    with scratch_desktop("tajnovec-paste-cycles-") as desktop:
        process = desktop.spawn([*launcher, program], "program.log")
        window = ProgramWindow.of(desktop, Layout(tools / "layout_facts"), process)
        if window is None:
            sys.exit("paste cycles: no window")
        # The program's own process: under Wine, the one named after the .exe.
        pid = process.pid
        if launcher:
            pid = int(subprocess.run(["pgrep", "-x", Path(program).name], capture_output=True, text=True,
                                     check=True).stdout.split()[0])
        desktop.set_clipboard("x" * (10 * 1024 * 1024))
        window.activate()
        window.click_on("Edit1")
        print(f"after start: {settle(pid)} MB", flush=True)
        for cycle in range(1, 6):
            desktop.keys("ctrl+a", "ctrl+v")
            pasted = settle(pid)
            desktop.keys("ctrl+a", "Delete")
            print(f"cycle {cycle}: pasted {pasted} MB, cleared {settle(pid)} MB", flush=True)

if __name__ == "__main__":
    main()
