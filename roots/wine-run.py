#!/usr/bin/python3
"""Runs a 64-bit Windows program under wine64 for the tests, in no root: on
this machine itself (tests/win/wine.py says how, and what in the
environment it reads).
Usage: wine-run.py PROGRAM.exe [ARGS...]   or   wine-run.py msiexec|reg|start|cmd ARGS..."""
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path[:0] = [str(Path(__file__).resolve().parents[1] / "tests" / "win")]
import wine  # noqa: E402

sys.exit(wine.launch("wine-run", wine.Wine64, sys.argv[1:]))
