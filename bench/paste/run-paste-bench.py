#!/usr/bin/python3
"""From Ctrl+V in Edit1 to the answer of a press, as a user meets it: 38
characters, 64 KiB and 1 MiB of ASCII and of decomposed Czech pasted into
the program and into a bare edit of the same toolkit (the floor: the
toolkit's own edit, a button, a second edit), both open in one X session and
measured in turn. Prints the median of ROUNDS for each, and the ratio.
Usage: run-paste-bench.py PROGRAM "BARE_EDIT [ARGS...]" HOST_TOOLS [ROUNDS] [LAUNCHER]
  HOST_TOOLS: the folder of expected_result and layout_facts (the bare edit
  stands where the program's Edit1 does). LAUNCHER runs both programs:
  roots/wine-run.py or wine32-run.py for the Windows builds, with
  WINEPREFIX set."""
import statistics
import subprocess
import sys
import time
import unicodedata
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "desktop"))
from desktop import Layout, ProgramWindow, scratch_desktop, wait_for_exit, wait_until  # noqa: E402

KINDS = {"ascii": "The quick brown fox jumps over the lazy dog. ",
         "czech-decomposed": "Pr\u030ci\u0301lis\u030c z\u030clut\u030couc\u030cky\u0301 ku\u030an\u030c "}
SIZES = (("38", None), ("64KiB", 32 * 1024), ("1MiB", 512 * 1024))


def texts():
    """Each row's pasted text, the start Edit1 shows, and what each window's
    second edit shows after a press: the program converts the first 38
    characters; the bare edit copies its first 38 UTF-16 units."""
    rows = {}
    for kind, unit in KINDS.items():
        text = unit * (2**20 // len(unit) + 1)
        for name, units in SIZES:
            if units is None:  # the start that holds 38 characters once composed
                n = 0
                while len(unicodedata.normalize("NFC", text[:n])) < 38:
                    n += 1
                while n < len(text) and len(unicodedata.normalize("NFC", text[:n + 1])) == 38:
                    n += 1
                body = text[:n]
            else:
                body = text[:units]
            rows[f"{kind}-{name}"] = {"body": body, "start": text[:200], "bare": body[:38]}
    return rows


class Bench:
    def __init__(self, desktop, layout, launcher):
        self.desktop, self.layout, self.launcher, self.work = desktop, layout, launcher, desktop.work

    def clipboard_is(self, want):
        try:
            done = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.desktop.env,
                                  capture_output=True, timeout=10)
        except subprocess.TimeoutExpired:
            return False
        return done.stdout[:4096].decode(errors="replace") == want

    def serve_clipboard(self, path):
        """Serves the file on the clipboard from a process of our own, which
        ends when another client takes the clipboard: here, the copy of the
        answer. Nobody else may ask for the clipboard while a paste is read
        from it: xclip answers one request at a time, and a second one in the
        middle of a long transfer can stall both, so the sign that it serves
        is its own word."""
        log = self.work / "server.log"
        log.write_text("")
        server = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard"], stdin=open(path, "rb"),
                                  stdout=open(log, "w"), stderr=subprocess.STDOUT, env=self.desktop.env)
        self.desktop.processes.append(server)
        if not wait_until(10, lambda: "Waiting for selection requests" in log.read_text()):
            sys.exit("paste bench: xclip does not serve the clipboard")
        return server

    def measure(self, name, path, want):
        """One measurement, from the keyboard in one go as a quick user would,
        with the focus in the second edit as the measurement before left it:
        Tab to Edit1 (which selects its text), Ctrl+V over it, Tab to the
        button, Space, Tab to the second edit (which selects its text) and
        Ctrl+C; then the wait until the copy holds the answer. No pointer:
        Wine can take a click that comes soon after a clipboard change as one
        at the window's corner, and pointer moves cost xdotool a tenth of a
        second each. The clipboard is never taken from the program meanwhile,
        so the paste is never cut short."""
        tabs = ["Tab", "Tab", "Tab"]  # past the two tick boxes to the button
        # A short text pressed first, so the answer to come is not on show already.
        self.desktop.xdotool("key", "Tab", "type", "x")
        self.desktop.keys(*tabs, "space", "Tab")
        server = self.serve_clipboard(path)
        start = time.monotonic()
        self.desktop.keys("Tab", "ctrl+v", *tabs, "space", "Tab", "ctrl+c")
        while not (server.poll() is not None and self.clipboard_is(want)):
            if time.monotonic() - start > 60:
                sys.exit(f"paste bench: {name}: no answer in a minute, not '{want}'")
        return (time.monotonic() - start) * 1000

    def measure_rows(self, command, title, rows, answer):
        """Each row once in a freshly started window, its second edit to show
        the row's `answer` ("program" or "bare"); gives the times by row."""
        process = self.desktop.spawn([*self.launcher, *command.split()], f"{title}.log")
        window = ProgramWindow.of(self.desktop, self.layout, process, title)
        if window is None:
            sys.exit(f"paste bench: no window titled {title}")
        window.activate()
        window.click_on("Edit1")
        self.desktop.keys("ctrl+a")
        if not window.takes_keys():
            sys.exit(f"paste bench: {title} takes no keys")
        # The program converts only with a direction ticked: the first tick
        # box, then on to the second edit, where each measurement starts.
        self.desktop.keys("Tab", "space", "Tab", "Tab", "Tab")
        times = {name: self.measure(name, self.work / f"{name}.txt", row[answer]) for name, row in rows.items()}
        window.activate()
        self.desktop.keys("alt+F4")
        if wait_for_exit(process) is None:
            process.kill()
        return times


def main():
    program, bare, tools = sys.argv[1], sys.argv[2], Path(sys.argv[3])
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    launcher = sys.argv[5:6]
    rows = texts()
    for name, row in rows.items():
        row["program"] = subprocess.run([str(tools / "expected_result"), "encrypt", row["start"]], check=True,
                                        capture_output=True, text=True).stdout.replace("\n", "")
    found = {"program": {name: [] for name in rows}, "bare": {name: [] for name in rows}}
    with scratch_desktop("tajnovec-paste-bench-") as desktop:
        for name, row in rows.items():
            (desktop.work / f"{name}.txt").write_text(row["body"], encoding="utf-8")
        bench = Bench(desktop, Layout(tools / "layout_facts"), launcher)
        for _ in range(rounds):
            for answer, command, title in (("bare", bare, "Floor"), ("program", program, "Tajnovec")):
                for name, ms in bench.measure_rows(command, title, rows, answer).items():
                    found[answer][name].append(ms)
    print(f"{'pasted':26} {'program ms':>12} {'bare ms':>12} {'ratio':>8}")
    for name in rows:
        p, b = statistics.median_low(found["program"][name]), statistics.median_low(found["bare"][name])
        print(f"{name:26} {int(p):12d} {int(b):12d} {p / b:8.2f}")


if __name__ == "__main__":
    main()
