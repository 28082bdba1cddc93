#!/usr/bin/env python3
"""Checks that the page's WebAssembly carries nothing the browser has no use
for: no custom section (names, producers, debug information) and no run of
zero bytes in its data, which the module's memory starts with anyway.
Usage: check-page-bytes.py PAGE.html"""
import base64
import re
import sys

# A run this long is cheaper as a gap between two data segments: binaryen's
# memory packing leaves only shorter ones.
LONGEST_ZERO_RUN = 16


if len(sys.argv) != 2:
    sys.exit(__doc__)


def leb128(data, at):
    """The unsigned LEB128 number at `at`, and where the next thing starts."""
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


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
    print(f"page bytes: {len(page.encode())} bytes of page, {len(module)} of WebAssembly")
    if problems:
        sys.exit("page bytes: FAIL: " + "; ".join(problems))
    print("page bytes: PASS")


if __name__ == "__main__":
    main()
