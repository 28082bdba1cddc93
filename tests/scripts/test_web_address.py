"""The project's web address is one setting, WEB_ADDRESS: in a copy of the
source with another address, the window's Label3, the software centres'
entry, the copyright file, the .deb's homepage and the MSI all name it, and
the READMEs name the address it holds now. An address that is not a plain
host and path is refused, by name, before anything else is configured."""
import re
import subprocess

import pytest

from harness import copy_source

ADDRESS = "example.github.io/tajnovec"


@pytest.fixture(scope="module")
def current(source):
    return (source / "WEB_ADDRESS").read_text().splitlines()[0]


@pytest.mark.parametrize("readme", ["README.md", "README.cs.md"])
def test_the_readme_names_the_address(source, current, readme):
    assert f"https://{current}" in (source / readme).read_text()


@pytest.mark.parametrize("readme", ["README.md", "README.cs.md"])
def test_the_readme_names_no_other_address_of_the_project(source, current, readme):
    named = set(re.findall(r"https://[a-z0-9.-]*example\.org", (source / readme).read_text()))
    assert named <= {f"https://{current}"}


@pytest.fixture(scope="module")
def copy(tmp_path_factory):
    """The source without its builds and history, in a folder of its own."""
    return copy_source(tmp_path_factory.mktemp("web-address") / "copy")


def configure(copy, build, *options):
    return subprocess.run(["cmake", "-S", str(copy), "-B", str(build), "-G", "Ninja", *options],
                          capture_output=True, text=True)


@pytest.fixture(scope="module")
def configured(copy):
    """The copy with another address, configured for Linux and for Windows."""
    (copy / "WEB_ADDRESS").write_text(ADDRESS + "\n")
    builds = copy.parent
    for name, options in (("linux", []),
                          ("windows", [f"-DCMAKE_TOOLCHAIN_FILE={copy}/cmake/toolchains/mingw-x86_64.cmake"])):
        done = configure(copy, builds / name, "-DTAJNOVEC_TESTS=OFF", *options)
        assert done.returncode == 0, done.stdout + done.stderr
    return builds


# file in the builds: what names the address there
PLACES = {
    "linux/generated/ui/WebAddress.h": f'u"{ADDRESS}"',
    "linux/packaging/generated/org.example.tajnovec.metainfo.xml": f'<url type="homepage">https://{ADDRESS}</url>',
    "linux/packaging/generated/copyright": f"Source: https://{ADDRESS}",
    "linux/CPackConfig.cmake": f'set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://{ADDRESS}")',
    "windows/packaging/windows/Tajnovec.wxs.template": f'Value="https://{ADDRESS}"',
}


@pytest.mark.parametrize("place", PLACES)
def test_another_address_reaches_each_place(configured, place):
    assert PLACES[place] in (configured / place).read_text()


def test_the_default_address_is_written_nowhere(configured):
    written = [str(path) for folder in ("linux/generated", "linux/packaging/generated")
               for path in (configured / folder).rglob("*")
               if path.is_file() and b"tajnovec.example.org" in path.read_bytes()]
    assert written == []


REFUSED = ["https://tajnovec.example.org", "Tajnovec.example.org", "tajnovec", 'tajnovec.example.org"><b',
           "tajnovec.example.org/a b", ""]


@pytest.mark.parametrize("address", REFUSED)
def test_an_address_that_is_not_a_host_and_path_is_refused_at_once(copy, tmp_path, address):
    web_address = copy / "WEB_ADDRESS"
    kept = web_address.read_text()
    web_address.write_text(address + "\n")
    try:
        done = configure(copy, tmp_path / "refused")
    finally:
        web_address.write_text(kept)
    said = done.stdout + done.stderr
    assert done.returncode != 0, "it was taken"
    assert "not a web address such as" in said
    assert "compiler" not in said, "a compiler was looked for first"
