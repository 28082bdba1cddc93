#!/usr/bin/env python3
"""Checks that the page's WebAssembly carries nothing the browser has no use
for: no custom section (names, producers, debug information) and no run of
zero bytes in its data, which the module's memory starts with anyway; and
that of the functions the script (SCRIPT.js) hands a module, the page
carries those its module imports and those they call, and no other.
Usage: check-page-bytes.py PAGE.html SCRIPT.js MAKE-PAGE.py"""
import base64
import re
import runpy
import sys
import types

# A run this long is cheaper as a gap between two data segments: binaryen's
# memory packing leaves only shorter ones.
LONGEST_ZERO_RUN = 16


if len(sys.argv) != 4:
    sys.exit(__doc__)
# The page builder, whose readers of a module and of the page's script this
# shares.
make_page = types.SimpleNamespace(**runpy.run_path(sys.argv[3]))
leb128 = make_page.read_unsigned


def sections(module):
    at = 8  # magic and version
    while at < len(module):
        kind = module[at]
        size, at = leb128(module, at + 1)
        yield kind, module[at:at + size]
        at += size


def data_segments(section):
    count, at = leb128(section, 0)
    for _ in range(count):
        flags, at = leb128(section, at)
        if flags == 2:
            _, at = leb128(section, at)  # memory index
        if flags != 1:  # an active segment: its offset's constant expression ends at `end`
            at = section.index(0x0B, at) + 1
        size, at = leb128(section, at)
        yield section[at:at + size]
        at += size


def script_problems(page, module):
    source = open(sys.argv[2], encoding="utf-8").read()
    carried = re.search(r"<script>(.*?)</script>", page, re.S).group(1)
    imports = make_page.module_imports(module)
    problems = []
    for owner, name, _, _ in make_page.import_functions(source.splitlines()):
        imported = (make_page.IMPORT_OBJECTS[owner], name) in imports
        called = re.search(rf"\b{owner}\.{name}\b", carried)
        has = re.search(rf"^{name}(\(|: )", carried, re.M)
        if imported and not has:
            problems.append(f"the script has no {owner}.{name}, which its module imports")
        if has and not imported and not called:
            problems.append(f"the script has {owner}.{name}, which nothing uses")
    return problems


def main():
    page = open(sys.argv[1], encoding="utf-8").read()
    found = re.search(r'<script type="application/wasm" id="program"[^>]*>([^<]*)</script>', page)
    if not found:
        sys.exit("page bytes: FAIL: no program in the page")
    module = base64.b64decode(found.group(1))
    problems = []
    for kind, body in sections(module):
        if kind == 0:
            name_length, at = leb128(body, 0)
            problems.append(f"a custom section '{body[at:at + name_length].decode()}' of {len(body)} bytes")
        if kind == 11:
            for index, segment in enumerate(data_segments(body)):
                longest = max((len(run) for run in re.findall(rb"\0+", segment)), default=0)
                if longest > LONGEST_ZERO_RUN:
                    problems.append(f"data segment {index} has a run of {longest} zero bytes")
    problems += script_problems(page, module)
    print(f"page bytes: {len(page.encode())} bytes of page, {len(module)} of WebAssembly")
    if problems:
        sys.exit("page bytes: FAIL: " + "; ".join(problems))
    print("page bytes: PASS")


if __name__ == "__main__":
    main()
