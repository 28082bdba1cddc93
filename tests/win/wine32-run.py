#!/usr/bin/python3
"""Runs a 32-bit Windows program for the tests, as wine-run.py runs a 64-bit
one, under the Wine of the 32-bit root, as root (win32_root.py says how).
Usage: wine32-run.py PROGRAM.exe [ARGS...]   or   wine32-run.py msiexec|reg|start|cmd ARGS...
  The root is where make-win32-root.sh --where says (TAJNOVEC_WIN32_ROOT
  names another)."""
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path[:0] = [str(Path(__file__).resolve().parent), str(Path(__file__).resolve().parents[1])]
import wine  # noqa: E402
from win32_root import Win32Root  # noqa: E402

sys.exit(wine.launch("wine32-run", Win32Root, sys.argv[1:]))
