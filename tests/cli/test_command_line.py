"""The program started from a shell: what it answers to each command line, in
environments where a window can or cannot open, without starting any display
server. Each case runs in an environment of its own (env -i) with its own
home and temporary folder, which must be left empty."""
import os
import re
import subprocess
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import pytest


def absent_display():
    """A display number with no X server behind it."""
    number = 97
    while Path(f"/tmp/.X11-unix/X{number}").exists() or Path(f"/tmp/.X{number}-lock").exists():
        number += 1
    return f":{number}"


NO_X = absent_display()

# name | environment | arguments | status ("runs": still running, its window
# open, after three seconds) | stream | what the stream must say (a regular
# expression; VERSION stands for the version). Otherwise the other stream must
# stay empty.
CASES = [
    ("no display", "", "", 1, "err",
     r"no display to open the window on \(neither DISPLAY nor WAYLAND_DISPLAY is set\); start it in a desktop session$"),
    ("an X display that is not there", f"DISPLAY={NO_X}", "", 1, "err",
     rf"cannot open the window on the display named \(DISPLAY={NO_X}\); start it in a desktop session"),
    ("a Wayland display that is not there", "WAYLAND_DISPLAY=tajnovec-absent", "", 1, "err",
     r"cannot open the window on the display named \(WAYLAND_DISPLAY=tajnovec-absent\)"),
    ("neither display there", f"DISPLAY={NO_X} WAYLAND_DISPLAY=tajnovec-absent", "", 1, "err",
     rf"display named \(DISPLAY={NO_X}, WAYLAND_DISPLAY=tajnovec-absent\)"),
    ("the X display named as Qt's option", "DISPLAY=", f"-display {NO_X}", 1, "err",
     rf"display named \(-display {NO_X}\)"),
    ("--version without a display", "", "--version", 0, "out", r"^Tajnovec VERSION$"),
    ("--version where the display is not there", f"DISPLAY={NO_X}", "--version", 0, "out", r"^Tajnovec VERSION$"),
    ("--help without a display", "", "--help", 0, "out", r"^Usage: tajnovec \[--help \| --version\]$"),
    ("--help says what it does", "", "--help", 0, "out", r"first 38 characters .* fixed table of character pairs"),
    ("--help says it takes nothing else", "", "--help", 0, "out", r"no other arguments"),
    ("the first of --help and --version", "", "--help --version", 0, "out", r"^Usage: tajnovec"),
    ("an unknown option", "", "--verbose", 2, "err", r"^tajnovec: unknown option '--verbose'; see 'tajnovec --help'$"),
    ("an unknown option after --version", "", "--version -x", 2, "err", r"unknown option '-x'"),
    ("a stray file name after --help", "", "--help notes.txt", 2, "err", r"given 'notes.txt'"),
    ("an unknown option before a known one", "", "-x --version", 2, "err", r"unknown option '-x'"),
    ("a stray file name", "", "notes.txt", 2, "err",
     r"opens no files and takes no other arguments, but was given 'notes.txt'"),
    ("a file name after Qt's option", "", "-style fusion notes.txt", 2, "err", r"given 'notes.txt'"),
    ("Qt's option without its value", "", "-style", 2, "err", r"the option '-style' needs a value"),
    ("Qt's option in a form Qt does not read", "", "-reverse=yes", 2, "err", r"unknown option '-reverse=yes'"),
    ("Qt's option taken, then no display", "", "-style fusion", 1, "err", r"no display to open the window on"),
    ("Qt's option with = taken, then no display", "", "--style=fusion -reverse", 1, "err",
     r"no display to open the window on"),
    ("Qt's offscreen platform opens the window", "QT_QPA_PLATFORM=offscreen", "", "runs", "err", ""),
    ("Qt's platform chosen by its option", "", "-platform offscreen -style fusion", "runs", "err", ""),
]


def run_case(program, folder, environment, arguments, status):
    """Runs one row's command line in an environment of its own; gives back
    the status ("runs" if it was still running), what it wrote, and the
    files it left."""
    home, temp = folder / "home", folder / "tmp"
    home.mkdir(parents=True)
    temp.mkdir()
    env = {"PATH": "/usr/bin:/bin", "HOME": str(home), "TMPDIR": str(temp), "LANG": "C.UTF-8"}
    # A sanitizer build's options go through whole: they may name a file
    # under a path with spaces.
    env.update({key: os.environ[key] for key in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS") if key in os.environ})
    # A Wayland display is looked for in XDG_RUNTIME_DIR; elsewhere it is unset.
    if "WAYLAND_DISPLAY" in environment:
        (temp / "runtime").mkdir(mode=0o700)
        env["XDG_RUNTIME_DIR"] = str(temp / "runtime")
    env.update(word.split("=", 1) for word in environment.split())
    # A program that should stay is given three seconds to show it does; one
    # that should end is waited for as long as a loaded machine can need, and
    # fails only if it hangs.
    with open(folder / "out", "w") as out, open(folder / "err", "w") as err:
        process = subprocess.Popen([*program, *arguments.split()], env=env, stdin=subprocess.DEVNULL,
                                   stdout=out, stderr=err)
        try:
            found = process.wait(timeout=3 if status == "runs" else 60)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            found = "runs"
    left = [str(p) for p in (*home.rglob("*"), *temp.rglob("*")) if p != temp / "runtime"]
    return found, (folder / "out").read_text(errors="replace"), (folder / "err").read_text(errors="replace"), left


@pytest.fixture(scope="module")
def answers(program, tmp_path_factory):
    """Every row's answer. The rows run all at once: two of them wait three
    seconds for a window that stays."""
    work = tmp_path_factory.mktemp("command-line")
    with ThreadPoolExecutor(max_workers=len(CASES)) as pool:
        running = {case[0]: pool.submit(run_case, program, work / str(i), case[1], case[2], case[3])
                   for i, case in enumerate(CASES)}
        return {name: future.result() for name, future in running.items()}


@pytest.mark.parametrize("name, environment, arguments, status, stream, pattern", CASES, ids=[c[0] for c in CASES])
def test_command_line(answers, version, name, environment, arguments, status, stream, pattern):
    got_status, out, err, left = answers[name]
    said = {"out": out, "err": err}
    assert got_status == status, f"status {got_status}, not {status}; out: {out!r} err: {err!r}"
    expected = pattern.replace("VERSION", re.escape(version))
    if expected:
        assert re.search(expected, said[stream], re.M), f"std{stream} does not say /{expected}/: {said[stream]!r}"
    if status != "runs":
        other = "err" if stream == "out" else "out"
        assert said[other] == "", f"something on std{other}: {said[other]!r}"
        if stream == "err":
            assert len(err.splitlines()) <= 1, f"more than one line on stderr: {err!r}"
    assert left == [], "it left files behind"
