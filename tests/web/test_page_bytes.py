"""The page's WebAssembly carries nothing the browser has no use for: no
custom section (names, producers, debug information, target features) and no
run of zero bytes in its data, which the module's memory starts with anyway.
Option: --page, the page."""
import base64
import re

import pytest

# A run this long is cheaper as a gap between two data segments: binaryen's
# memory packing leaves only shorter ones.
LONGEST_ZERO_RUN = 16
CUSTOM, DATA = 0, 11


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


@pytest.fixture(scope="module")
def module(options):
    page = options.page.read_text(encoding="utf-8")
    found = re.search(r'<script type="application/wasm" id="program"[^>]*>([^<]*)</script>', page)
    assert found, "no program in the page"
    module = base64.b64decode(found.group(1))
    print(f"{len(page.encode())} bytes of page, {len(module)} of WebAssembly")
    return module


def test_the_module_is_webassembly(module):
    assert module[:8] == b"\0asm\1\0\0\0"


def test_no_custom_section(module):
    def name_of(body):
        length, at = leb128(body, 0)
        return f"{body[at:at + length].decode()} ({len(body)} bytes)"
    assert [name_of(body) for kind, body in sections(module) if kind == CUSTOM] == []


def test_no_long_run_of_zero_bytes_in_the_data(module):
    runs = {f"segment {index}": longest
            for kind, body in sections(module) if kind == DATA
            for index, segment in enumerate(data_segments(body))
            if (longest := max(map(len, re.findall(rb"\0+", segment)), default=0)) > LONGEST_ZERO_RUN}
    assert runs == {}, f"runs longer than {LONGEST_ZERO_RUN} zero bytes"
