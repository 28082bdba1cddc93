#!/usr/bin/python3
"""Runs a program that a .deb installs, in a root of its own: another Debian
release's (scripts/make-debian-root.sh) or the arm64 root
(make-arm64-root.sh), as root, for the window's tests there. Each run
installs the .deb afresh over the root, which it sees writable through an
overlay that goes with the run (root_session.py says how): the root is never
written, and every run finds it as it was made.
Usage: installed-run.py ROOT PACKAGE.deb PROGRAM [ARGS...]
  PROGRAM is the path the package installs it at, such as /usr/bin/tajnovec,
  or what runs it there, such as the arm64 root's qemu."""
import os
import signal
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import root_session  # noqa: E402


def environment(environ):
    """The caller's environment (its display, a test's theme) as it holds in
    the root: the root's own home, paths and /tmp, and no runtime folder or
    session bus of the caller's, which are not there."""
    env = {key: value for key, value in environ.items()
           if key not in ("XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS")}
    return dict(env, HOME="/root", PATH="/usr/local/bin:/usr/bin:/bin", TMPDIR="/tmp")


def main(arguments):
    if len(arguments) < 3:
        print("usage: installed-run.py ROOT PACKAGE.deb PROGRAM [ARGS...]", file=sys.stderr)
        return 2
    root, package, program = arguments[0], os.path.realpath(arguments[1]), arguments[2:]
    if os.geteuid() != 0:
        print("installed-run: entering the root needs root", file=sys.stderr)
        return 1
    # A stop asked for ends the run through the session's clean-up.
    for stop in (signal.SIGINT, signal.SIGTERM):
        signal.signal(stop, lambda number, frame: sys.exit(128 + number))

    def steps(run):
        installed = subprocess.run(["dpkg", "--install", package], capture_output=True, text=True)
        if installed.returncode != 0:
            print(f"installed-run: dpkg could not install {package}:\n{installed.stdout}{installed.stderr}",
                  file=sys.stderr)
            return 1
        return run(program)

    return root_session.exit_code(root_session.session(root, environment(os.environ), steps,
                                                       shares=[Path(package).parent], writable=True))


sys.exit(main(sys.argv[1:]))
