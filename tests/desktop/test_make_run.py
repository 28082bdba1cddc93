"""`make run` without a display: it stops before installing or building
anything and gives advice; the advice, followed word for word, opens the
program's window on a virtual display.
The source is the tree this file is in."""
import os
import re
import signal
import subprocess
from pathlib import Path

import pytest

from desktop import wait_until


@pytest.fixture(scope="module")
def without_display(source, tmp_path_factory):
    """What `make run` said where there is no display, and its status. The
    make that runs the tests is not the user's; what it writes in a temporary
    folder (xvfb-run's key to its display) goes to one of the test's."""
    work = tmp_path_factory.mktemp("make-run")
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "MAKEFLAGS", "MAKELEVEL", "MFLAGS")}
    env["TMPDIR"] = str(work)
    done = subprocess.run(["make", "-C", str(source), "--no-print-directory", "run"], env=env,
                          capture_output=True, text=True)
    return {"source": source, "env": env, "status": done.returncode, "said": done.stdout + done.stderr, "work": work}


def advice_of(said):
    return "\n".join(line[2:] for line in said.splitlines() if line.startswith("  "))


def test_make_run_stops_at_once_saying_there_is_no_display(without_display):
    said = without_display["said"]
    assert without_display["status"] != 0, f"make run succeeded without a display: {said}"
    assert "No display to open the window on" in said
    assert not re.search(r"cmake|Installing", said), f"it installed or built before saying so: {said}"
    assert advice_of(said), f"no command in the advice: {said}"


def test_the_advice_followed_opens_the_window_on_a_virtual_display(without_display):
    advice = advice_of(without_display["said"])
    assert advice, "no advice to follow"
    log = without_display["work"] / "advice.log"
    # Followed as given, from the source folder, in a session of its own so
    # that the program, make and the virtual display all end with it.
    runner = subprocess.Popen(["setsid", "bash", "-c", advice], cwd=without_display["source"],
                              env=without_display["env"], stdout=open(log, "w"), stderr=subprocess.STDOUT)
    try:
        def running():
            found = subprocess.run(["pgrep", "-s", str(runner.pid), "-x", "tajnovec"], capture_output=True, text=True)
            return found.stdout.split()
        program = wait_until(300, running, alive=runner)
        assert program, \
            f"no program (after five minutes, or the advice ended): {log.read_text()[-2000:]}"
        # The virtual display and the key to it, as the program has them.
        environ = dict(entry.split("=", 1) for entry in
                       Path(f"/proc/{program[0]}/environ").read_text().split("\0") if "=" in entry)
        assert environ.get("DISPLAY"), "the program has no display"
        env = dict(os.environ, DISPLAY=environ["DISPLAY"])
        if "XAUTHORITY" in environ:
            env["XAUTHORITY"] = environ["XAUTHORITY"]

        def shown():
            return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tajnovec$"], env=env,
                                  capture_output=True).stdout.strip() != b""
        assert wait_until(10, shown), f"the program shows no window on {environ['DISPLAY']}"
    finally:
        try:
            os.killpg(runner.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            runner.wait(timeout=30)
        except subprocess.TimeoutExpired:
            os.killpg(runner.pid, signal.SIGKILL)
            runner.wait()
