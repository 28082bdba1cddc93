#!/usr/bin/python3
"""Runs a 32-bit Windows program for the tests, as wine-run.py runs a 64-bit
one, under the Wine of the win32 root (roots.txt), as root
(tests/win/win32_root.py says how).
Usage: wine32-run.py PROGRAM.exe [ARGS...]   or   wine32-run.py msiexec|reg|start|cmd ARGS..."""
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path[:0] = [str(Path(__file__).resolve().parents[1] / "tests" / "win")]
import wine  # noqa: E402
from win32_root import Win32Root  # noqa: E402

sys.exit(wine.launch("wine32-run", Win32Root, sys.argv[1:]))
