#!/usr/bin/python3
"""Runs a program that a .deb installs, in a root of its own, as root, for the
window's tests there: the other-debian root (another Debian release's) or
the arm64 root (roots.txt). Each run installs the .deb afresh over the
root, which it sees writable through an overlay that goes with the run
(root.sh enter --writable): the root is never written, and every run finds
it as it was made.
Usage: installed-run.py ROOT PACKAGE.deb PROGRAM [ARGS...]
  ROOT is the root's name; PROGRAM is the path the package installs it at,
  such as /usr/bin/tajnovec, or what runs it there, such as the arm64
  root's qemu."""
import os
import signal
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent / "root.sh"
# The package installed, then the program run in its place.
STEPS = """
if ! installed=$(dpkg --install "$0" 2>&1); then
  printf 'installed-run: dpkg could not install %s:\\n%s\\n' "$0" "$installed" >&2
  exit 1
fi
exec "$@"
"""


def main(arguments):
    if len(arguments) < 3:
        print("usage: installed-run.py ROOT PACKAGE.deb PROGRAM [ARGS...]", file=sys.stderr)
        return 2
    root, package, program = arguments[0], os.path.realpath(arguments[1]), arguments[2:]
    # A stop asked for ends the run, and the root's session with it.
    for stop in (signal.SIGINT, signal.SIGTERM):
        signal.signal(stop, lambda number, frame: sys.exit(128 + number))
    returncode = subprocess.run([str(ROOT), "enter", root, "--writable", "--keep-env", "--share",
                                 str(Path(package).parent), "sh", "-c", STEPS, package, *program]).returncode
    return 128 - returncode if returncode < 0 else returncode


sys.exit(main(sys.argv[1:]))
