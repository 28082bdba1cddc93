"""The Wine launchers (roots/wine-run.py, wine32-run.py), which every
Windows test runs through: a program's status comes back as its own, and a
run stopped from outside (a test's time running out, Ctrl+C) takes with it
everything it started, Wine's server of the 32-bit root too. What a run
started is told by a mark in its environment, which everything it starts
inherits: another run of Wine on the machine, or of the 32-bit root, is not
this run's.
Options: --launcher, --program and --host-tools, as for test_window.py."""
import signal
import subprocess
import uuid
from pathlib import Path

import pytest

from desktop import wait_for_exit, wait_until


def left_of(mark):
    """What is still running of the run whose environment holds `mark`: each
    such process's command line, as far as /proc shows them (a process may
    end as it is read)."""
    seen = {}
    for entry in Path("/proc").iterdir():
        if entry.name.isdigit():
            try:
                if mark in (entry / "environ").read_bytes().split(b"\0"):
                    seen[int(entry.name)] = (entry / "cmdline").read_bytes().replace(b"\0", b" ").decode(errors="replace")
            except OSError:
                pass
    return seen


@pytest.mark.parametrize("status", [0, 3, 255])
def test_the_status_is_the_programs(options, desktop, status):
    done = subprocess.run([*options.launcher, "cmd", "/c", f"exit {status}"], env=desktop.env, cwd=desktop.work,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
    assert done.returncode == status


@pytest.mark.parametrize("stop", [signal.SIGTERM, signal.SIGINT], ids=["SIGTERM", "SIGINT"])
def test_a_run_stopped_from_outside_leaves_nothing_running(options, desktop, program, window_of, stop):
    run = str(uuid.uuid4())
    mark = f"TAJNOVEC_RUN={run}".encode()
    launcher = subprocess.Popen([*options.launcher, str(program)], env=dict(desktop.env, TAJNOVEC_RUN=run),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window_of(launcher)
        assert len(left_of(mark)) > 1, f"the run shows no process but its launcher: {left_of(mark)}"
        launcher.send_signal(stop)
        assert wait_for_exit(launcher) == 128 + stop
        assert wait_until(10, lambda: not left_of(mark)), f"left running: {left_of(mark)}"
    finally:
        launcher.kill()
        launcher.wait()


# case | environment | arguments | status | what it says on stderr
REFUSALS = [
    ("no program", {}, [], 2, "usage: "),
    pytest.param("no root", {"TAJNOVEC_ROOTS": "/nonexistent/roots"}, ["Tajnovec.exe"], 1,
                 "no win32 root at /nonexistent/roots/win32: make it with roots/root.sh make win32",
                 marks=pytest.mark.launcher("wine32-run.py", reason="only the 32-bit launcher has a root")),
]


@pytest.mark.parametrize("case, environment, arguments, status, said", REFUSALS,
                         ids=["no program", "no root"])
def test_a_run_that_cannot_start_says_why(options, desktop, case, environment, arguments, status, said):
    done = subprocess.run([*options.launcher, *arguments], env=dict(desktop.env, **environment), capture_output=True,
                          text=True, timeout=60)
    assert (done.returncode, said in done.stderr) == (status, True), done.stderr


def test_a_program_that_is_not_there_fails(options, desktop):
    done = subprocess.run([*options.launcher, str(desktop.work / "Chybí.exe")], env=desktop.env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
    assert done.returncode != 0
