#!/usr/bin/env python3
"""Lists each test that the last run of every build under BUILD_ROOT (build/
unless given) reported skipped, with its reason: the last line of its output
that begins "Skipped: " (as the tests' GoogleTest main, their pytest
configuration and the page's suites write one), or else CTest's own. The
runs' outcomes are the JUnit files the test presets write.
Usage: skipped-tests.py [BUILD_ROOT]"""
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

PREFIX = "Skipped: "


def skipped(results):
    for case in ElementTree.parse(results).iter("testcase"):
        mark = case.find("skipped")
        if mark is None:
            continue
        output = case.findtext("system-out") or ""
        reasons = [line[len(PREFIX):] for line in output.splitlines() if line.startswith(PREFIX)]
        yield case.get("name"), reasons[-1] if reasons else mark.get("message", "")


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else "build")
    found = [(results.parents[1].name, name, reason)
             for results in sorted(root.glob("*/Testing/results.xml"))
             for name, reason in skipped(results)]
    if not found:
        print("Skipped: no test.")
        return
    print("Skipped, and why:")
    for build, name, reason in found:
        print(f"  {build}: {name}: {reason}")


if __name__ == "__main__":
    main()
