"""Fixtures for the tests that drive the program's window on a real desktop:
the desktop (Xvfb under openbox), the window's layout, the expected answers
and the program started there, under a launcher (wine-run.py, wine32-run.py)
where one is given. A failing case leaves a screenshot of the screen as it
was, named after the case, in the artifacts folder."""
import itertools
import os
import subprocess
from pathlib import Path

import pytest

from desktop import Desktop, Layout, ProgramWindow, copy_to_owner_only_folder
from harness import options_of

# What differs between the platforms, as facts of the platform: a case that
# does not apply to one is skipped there, saying why.
PLATFORMS = {
    "linux": {"frame_slack": 0, "enter_by": "typing"},
    # Under Wine the program's outer rectangle is exact on the Windows side
    # (the in-process tests check it); Wine then trades its own frame for the
    # window manager's, which moves the X frame by a few pixels: up to 6 under
    # Wine 8 (Debian 12), up to 10 under Wine 10 (Debian 13). Wine's
    # keyboard driver drops keys mapped to letters its layout tables do not
    # know, such as the Czech ones: the sentence is pasted, as a person may.
    "windows": {"frame_slack": 10, "enter_by": "paste"},
}


@pytest.fixture(scope="session")
def facts(options):
    """What differs on the platform under test."""
    return PLATFORMS[options.platform]


@pytest.fixture(scope="session")
def layout(options):
    return Layout(options.host_tools / "layout_facts")


@pytest.fixture(scope="session")
def web_address(source):
    """The project's web address, which the build takes from WEB_ADDRESS."""
    return (source / "WEB_ADDRESS").read_text(encoding="utf-8").splitlines()[0]


@pytest.fixture(scope="module")
def desktop(tmp_path_factory):
    session = Desktop(tmp_path_factory.mktemp("desktop")).start()
    try:
        session.give_keys_to(["aacute Aacute", "ccaron Ccaron", "dcaron Dcaron", "eacute Eacute", "ecaron Ecaron",
                              "iacute Iacute", "ncaron Ncaron", "oacute Oacute", "rcaron Rcaron", "scaron Scaron",
                              "tcaron Tcaron", "uacute Uacute", "uring Uring", "yacute Yacute", "zcaron Zcaron",
                              "EuroSign section"])
        yield session
    finally:
        session.stop()


# Where the .deb puts the program.
INSTALLED_PROGRAM = Path("/usr/bin/tajnovec")


def packed(source, build, tmp_path_factory):
    """The build's .deb, packed as make package packs it."""
    folder = tmp_path_factory.mktemp("deb")
    done = subprocess.run([str(source / "scripts" / "make-deb.sh"), str(build), str(folder)],
                          check=True, capture_output=True, text=True)
    return done.stdout.strip()


@pytest.fixture(scope="session")
def installed_deb(options, source, tmp_path_factory):
    """What runs the program where the build's .deb installed it, in a root of
    its own: with --deb-on-other-release, the root of the other Debian
    release that holds what the .deb needs; with --deb-on-arm64, the arm64
    root, whose qemu runs it. It is the launcher, the root and the .deb,
    packed as make package packs it; None without either. A release that
    cannot meet the .deb's dependencies skips the cases, saying why."""
    if options.deb_on_other_release is None and options.deb_on_arm64 is None:
        return None
    if os.geteuid() != 0:
        pytest.skip("the .deb is installed in a root of its own as root")
    run_installed = str(source / "roots" / "installed-run.py")
    if options.deb_on_arm64:
        return [run_installed, "arm64", packed(source, options.deb_on_arm64, tmp_path_factory),
                "/usr/bin/qemu-aarch64", "-L", "/"]
    root = str(source / "roots" / "root.sh")
    deb = packed(source, options.deb_on_other_release, tmp_path_factory)
    subprocess.run([root, "make", "other-debian", "--for", deb], check=True, stdout=subprocess.DEVNULL)
    check = subprocess.run([root, "check", "other-debian", "--for", deb], capture_output=True, text=True)
    if check.returncode == 77:
        pytest.skip(f"the .deb is not tried on the other release: {check.stdout.strip()}")
    assert check.returncode == 0, check.stderr
    return [run_installed, "other-debian", deb]


@pytest.fixture(scope="session")
def launcher(options, installed_deb):
    """What the program is started through: nothing, the build's launcher (a
    Wine launcher, qemu), or the one that runs it where its .deb installed it."""
    return installed_deb or options.launcher


@pytest.fixture(scope="module")
def program(options, desktop, installed_deb):
    """The program, run from a copy in an owner-only Czech-named folder; or,
    in a root of its own, where its .deb installed it."""
    if installed_deb:
        return INSTALLED_PROGRAM
    return copy_to_owner_only_folder(options.program, desktop.work)


@pytest.fixture(scope="module")
def start(launcher, desktop, layout, program):
    """Starts the program (with the launcher's `before` arguments, such as
    `start /min /wait /unix`) and gives back its process; `window` then finds
    its window."""
    count = itertools.count()

    def started(*before):
        return desktop.spawn([*launcher, *before, str(program)], f"program-{next(count)}.log")

    return started


@pytest.fixture(scope="module")
def window_of(desktop, layout):
    def found(process):
        window = ProgramWindow.of(desktop, layout, process)
        assert window is not None, "no window titled Tajnovec"
        return window

    return found


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    report = (yield).get_result()
    if report.failed and "desktop" in getattr(item, "funcargs", {}):
        options = options_of(item.config)
        options.artifacts.mkdir(parents=True, exist_ok=True)
        shot = options.artifacts / f"{item.name}-{options.platform}-failed.png"
        try:
            item.funcargs["desktop"].screenshot(shot)
            report.sections.append(("screenshot", str(shot)))
        except (subprocess.CalledProcessError, OSError):
            pass
