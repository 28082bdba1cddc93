"""The Linux build installed into a scratch root and packed as a .deb, as a
desktop and a software centre meet it: the program, its launcher, icons, man
page and licence where they look for them, each valid, and nothing lintian
or appstreamcli object to.
Option: --build, the Linux build."""
import os
import re
import subprocess

import pytest

ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]
FILES = ["bin/tajnovec", "share/applications/tajnovec.desktop", "share/metainfo/org.example.tajnovec.metainfo.xml",
         "share/man/man1/tajnovec.1.gz", "share/doc/tajnovec/copyright", "share/doc/tajnovec/changelog.gz",
         *(f"share/icons/hicolor/{size}x{size}/apps/tajnovec.png" for size in ICON_SIZES)]


def run(command, **options):
    return subprocess.run([str(part) for part in command], capture_output=True, text=True, **options)


@pytest.fixture(scope="module")
def installed(options, tmp_path_factory):
    """/usr as cmake --install lays it out."""
    usr = tmp_path_factory.mktemp("root") / "usr"
    done = run(["cmake", "--install", options.build, "--prefix", usr])
    assert done.returncode == 0, done.stderr
    return usr


@pytest.fixture(scope="module")
def deb(source, options, tmp_path_factory):
    """The .deb, packed as make package packs it."""
    done = run([source / "scripts" / "make-deb.sh", options.build, tmp_path_factory.mktemp("deb")])
    assert done.returncode == 0, f"cpack failed: {done.stderr}"
    return done.stdout.strip()


@pytest.mark.parametrize("file", FILES)
def test_installed(installed, file):
    assert (installed / file).is_file()


def test_the_desktop_entry_is_valid(installed):
    done = run(["desktop-file-validate", installed / "share/applications/tajnovec.desktop"])
    assert done.returncode == 0 and done.stdout == "", done.stdout + done.stderr


@pytest.mark.parametrize("size", ICON_SIZES)
def test_each_icon_is_a_png_of_its_size(installed, size):
    described = run(["file", installed / f"share/icons/hicolor/{size}x{size}/apps/tajnovec.png"]).stdout
    assert f"PNG image data, {size} x {size}" in described


def test_appstreamcli_takes_the_metainfo(installed):
    done = run(["appstreamcli", "validate", "--no-net", installed / "share/metainfo/org.example.tajnovec.metainfo.xml"])
    assert done.returncode == 0, done.stdout + done.stderr


def test_the_man_page_has_no_faults(installed):
    # Read as a Czech reader's terminal shows it, in UTF-8: in the C locale
    # groff warns of every Czech letter it cannot draw in ASCII, which is no
    # fault of the page.
    done = run(["man", "--warnings", "-l", installed / "share/man/man1/tajnovec.1.gz"],
               env=dict(os.environ, LC_ALL="C.UTF-8"))
    assert done.returncode == 0 and done.stderr == "", done.stderr


@pytest.fixture(scope="module")
def contents(deb):
    return run(["dpkg-deb", "-c", deb]).stdout


@pytest.mark.parametrize("file", FILES)
def test_packed(contents, file):
    assert re.search(rf" \./usr/{re.escape(file)}$", contents, re.M)


@pytest.mark.parametrize("field, package", [("Depends", "libqt6widgets6"), ("Recommends", "qt6-wayland")],
                         ids=["depends on Qt's widgets", "recommends Qt's Wayland plugin"])
def test_the_package_names_what_it_needs(deb, field, package):
    assert package in run(["dpkg-deb", "-f", deb, field]).stdout


def test_lintian_reports_no_error_or_warning(deb, tmp_path):
    # The informational tags are listed and left. Its TMPDIR is ours:
    # lintian leaves a file of its own there.
    said = run(["lintian", "--pedantic", "--display-info", deb], env=dict(os.environ, TMPDIR=str(tmp_path)))
    print("\n".join(line for line in said.stdout.splitlines() if re.match(r"[IPX]: ", line)))
    assert [line for line in said.stdout.splitlines() if re.match(r"[EW]: ", line)] == [], said.stderr
