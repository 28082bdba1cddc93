#!/usr/bin/python3
"""Every Python program of the source tree read by pyflakes: its .py files and
whatever else starts with a Python #! line. No name is used that is not
defined, and no import is left unused.
Usage: check-python.py SOURCE_DIR"""
import os
import sys

from pyflakes.api import checkPath, isPythonFile
from pyflakes.reporter import Reporter

SKIPPED = {"build", ".git", "node_modules"}


def programs(source):
    for folder, folders, files in os.walk(source):
        folders[:] = sorted(name for name in folders if name not in SKIPPED)
        for name in sorted(files):
            path = os.path.join(folder, name)
            if isPythonFile(path):
                yield path


def main():
    found = list(programs(sys.argv[1]))
    if not found:
        sys.exit(f"pyflakes: FAIL: no Python programs found in {sys.argv[1]}")
    reporter = Reporter(sys.stdout, sys.stderr)
    warnings = sum(checkPath(path, reporter) for path in found)
    if warnings:
        sys.exit(f"pyflakes: FAIL, {warnings} warnings")
    print(f"pyflakes: PASS, {len(found)} programs")


main()
