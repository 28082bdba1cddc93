#!/usr/bin/env python3
"""Checks what make-page.py leaves of the page's script (SCRIPT.js) for a
module by what it imports: the functions it imports and those they call,
nothing else, and a stopped build where it imports one the script lacks.
Usage: check-carried-script.py SCRIPT.js MAKE-PAGE.py"""
import runpy
import sys
import types

make_page = types.SimpleNamespace(**runpy.run_path(sys.argv[2]))
source = open(sys.argv[1], encoding="utf-8").read()

# What a module imports, and what the script should have of its import objects.
CASES = [
    ({("dom", "text_length")}, {"dom.text_length"}),
    # control_create places what it makes with dom.control_place.
    ({("dom", "control_create")}, {"dom.control_create", "dom.control_place"}),
    # environ_sizes_get answers as wasi.args_sizes_get does.
    ({("wasi_snapshot_preview1", "environ_sizes_get")}, {"wasi.environ_sizes_get", "wasi.args_sizes_get"}),
    (set(), set()),
]


def carried_names(text):
    return {f"{owner}.{name}" for owner, name, _, _ in make_page.import_functions(text.splitlines())}


problems = []
for imports, expected in CASES:
    carried = make_page.carried_script(source, imports)
    if carried_names(carried) != expected:
        problems.append(f"for {sorted(imports)}: {sorted(carried_names(carried))}, not {sorted(expected)}")
# A module that imports every function has the script as it stands.
everything = {(make_page.IMPORT_OBJECTS[owner], name) for owner, name, _, _ in make_page.import_functions(source.splitlines())}
if make_page.carried_script(source, everything) != source:
    problems.append("the script for a module that imports all its functions is not the script")
for imports in ({("dom", "no_such_function")}, {("env", "text_length")}):
    try:
        make_page.carried_script(source, imports)
        problems.append(f"a module importing {sorted(imports)} built")
    except SystemExit as stop:
        if "no " not in str(stop):
            problems.append(f"a module importing {sorted(imports)} stopped with: {stop}")
if problems:
    sys.exit("carried script: FAIL: " + "; ".join(problems))
print("carried script: PASS")
