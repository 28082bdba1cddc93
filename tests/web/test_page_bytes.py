"""The page's WebAssembly carries nothing the browser has no use for: no
custom section (names, producers, debug information, target features) and no
run of zero bytes in its data, which the module's memory starts with anyway.
Its translation to JavaScript is there, compressed, under a hash the page's
policy allows, and the whole page stays within what it may weigh.
Option: --page, the page."""
import base64
import gzip
import hashlib
import pathlib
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


# The one-file page is sent as an e-mail's attachment and opened from a USB
# stick; with its translation it is to stay within this. Releases are built
# on Debian 12 (docs/release.md). Debian 13's libc++ 19 brings the C
# library's printf into the module (through its messages for a failed
# allocation and its to_string), which makes the page of a build there half
# as large again: there the weight is not the release's, and is not held.
MOST_BYTES = 64 * 1024
RELEASE_BUILT_ON = "12"


def debian_release():
    lines = pathlib.Path("/etc/os-release").read_text().splitlines()
    fields = dict(line.split("=", 1) for line in lines if "=" in line)
    return fields.get("VERSION_ID", "").strip('"')


@pytest.fixture(scope="module")
def page(options):
    return options.page.read_text(encoding="utf-8")


@pytest.fixture(scope="module")
def module(page):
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


def test_the_page_is_within_its_weight(page):
    release = debian_release()
    if release != RELEASE_BUILT_ON:
        pytest.skip(f"the page built on Debian {release} is {len(page.encode())} bytes; a release's is built on "
                    f"Debian {RELEASE_BUILT_ON}")
    assert len(page.encode()) <= MOST_BYTES


def test_the_translation_runs_under_a_hash_the_policy_allows(page):
    found = re.search(r'<script type="application/gzip" id="translation">([^<]*)</script>', page)
    assert found, "no translation in the page"
    translation = gzip.decompress(base64.b64decode(found.group(1)))
    assert translation.startswith(b"document.currentScript.translated = function (imports) {")
    policy = re.search(r'http-equiv="Content-Security-Policy" content="([^"]*)"', page).group(1)
    digest = base64.b64encode(hashlib.sha256(translation).digest()).decode()
    assert f"'sha256-{digest}'" in policy.split("script-src", 1)[1].split(";", 1)[0]
