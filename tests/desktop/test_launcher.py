"""The Wine launchers (tests/win/wine-run.py, wine32-run.py), which every
Windows test runs through: a program's status comes back as its own, and a
run stopped from outside (a test's time running out, Ctrl+C) takes with it
everything it started, Wine's server of the 32-bit root too.
Options: --launcher, --program and --host-tools, as for test_window.py."""
import os
import signal
import subprocess
from pathlib import Path

import pytest

from desktop import wait_for_exit, wait_until


def processes():
    """Each process's command line and root folder, as far as /proc shows
    them (a process may end as it is read)."""
    seen = {}
    for entry in Path("/proc").iterdir():
        if entry.name.isdigit():
            try:
                seen[int(entry.name)] = ((entry / "cmdline").read_bytes().replace(b"\0", b" ").decode(errors="replace"),
                                         os.readlink(entry / "root"))
            except OSError:
                pass
    return seen


@pytest.fixture(scope="module")
def left_of():
    """What is still running of a run of a program: a process that names it,
    or one in the 32-bit root (Wine's server there), where the script that
    makes the root says it is."""
    make_root = Path(__file__).resolve().parents[2] / "scripts" / "make-win32-root.sh"
    root = os.path.realpath(subprocess.run([str(make_root), "--where"], check=True, capture_output=True,
                                           text=True).stdout.strip())
    return lambda program: {pid: command for pid, (command, folder) in processes().items()
                            if str(program) in command or folder == root}


@pytest.mark.parametrize("status", [0, 3, 255])
def test_the_status_is_the_programs(options, desktop, status):
    done = subprocess.run([*options.launcher, "cmd", "/c", f"exit {status}"], env=desktop.env, cwd=desktop.work,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
    assert done.returncode == status


@pytest.mark.parametrize("stop", [signal.SIGTERM, signal.SIGINT], ids=["SIGTERM", "SIGINT"])
def test_a_run_stopped_from_outside_leaves_nothing_running(options, desktop, program, window_of, left_of, stop):
    launcher = subprocess.Popen([*options.launcher, str(program)], env=desktop.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
    try:
        window_of(launcher)
        assert left_of(program), "the run shows no process to stop"
        launcher.send_signal(stop)
        assert wait_for_exit(launcher) == 128 + stop
        assert wait_until(10, lambda: not left_of(program)), f"left running: {left_of(program)}"
    finally:
        launcher.kill()
        launcher.wait()


# case | environment | arguments | status | what it says on stderr
REFUSALS = [
    ("no program", {}, [], 2, "usage: "),
    pytest.param("no root", {"TAJNOVEC_WIN32_ROOT": "/nonexistent/win32-root"}, ["Tajnovec.exe"], 1,
                 "no 32-bit root at /nonexistent/win32-root: make it with scripts/make-win32-root.sh",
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
