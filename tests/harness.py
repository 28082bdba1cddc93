"""The options CTest passes to the pytest files, as the cases use them."""
import os
import subprocess
from pathlib import Path
from typing import NamedTuple

import pytest

SOURCE = Path(__file__).resolve().parents[1]


class Option(NamedTuple):
    name: str
    help: str
    path: bool = False   # resolved from the folder CTest runs in
    default: object = None
    count: object = None  # how many values it takes, where more than one


# Every option a test file is given, and how the cases get it.
OPTIONS = [
    Option("--program", "the program to test", path=True),
    Option("--platform", "linux or windows: the platform the program is for", default="linux"),
    Option("--host-tools", "the Linux build's folder of expected_result and layout_facts", path=True),
    Option("--artifacts", "where a failing case leaves its screenshots", path=True, default="artifacts"),
    Option("--launcher", "what runs the program: wine-run.py, wine32-run.py, arm64-run.sh", path=True),
    Option("--deb-on-other-release", "drive what this Linux build's .deb installs in a root of the other Debian "
                                     "release", path=True),
    Option("--deb-on-arm64", "drive what this arm64 build's .deb installs in the arm64 root, under its qemu",
           path=True),
    Option("--display-server", "x11 or wayland: where the screen reader's cases show the window", default="x11"),
    Option("--version-expected", "the version the program must say it is"),
    Option("--build", "the build folder under test", path=True),
    Option("--builds-root", "the folder of the builds whose downloads are built again", path=True),
    Option("--msi", "the MSI the MSI's cases install", path=True),
    Option("--msi-version", "the version it installs"),
    Option("--later-msi", "a later version's MSI, installed over it", path=True),
    Option("--later-msi-version", "the later version"),
    Option("--zip", "the Windows zip under test", path=True),
    Option("--make-msi", "the build's recipe for the MSI (make-msi.cmake)", path=True),
    Option("--unsigned", "the build's program, unsigned", path=True),
    Option("--signed", "the folder of the signed downloads and their keys (make-signed-downloads.py)", path=True),
    Option("--arch", "the Windows architecture: i686 or x86_64"),
    Option("--upgrade-code", "the MSI's fixed upgrade code"),
    Option("--min-windows", "the oldest Windows the program runs on, as MAJOR.MINOR"),
    Option("--page", "the page under test", path=True),
]


class Options:
    """The options as the cases use them: a path as a Path, an option not
    given as its default or None; the launcher
    as the words put before the program."""

    def __init__(self, config):
        for option in OPTIONS:
            value = config.getoption(option.name)
            if value is not None and option.path:
                value = [Path(one).resolve() for one in value] if option.count else Path(value).resolve()
            setattr(self, option.name[2:].replace("-", "_"), value)
        self.launcher = [str(self.launcher)] if self.launcher else []

    def expected(self, direction, text):
        """What Edit2 must show after converting `text`, as the Linux build's
        own tool says."""
        done = subprocess.run([str(self.host_tools / "expected_result"), direction, text], check=True,
                              capture_output=True, text=True)
        return done.stdout.removesuffix("\n")


_READ = pytest.StashKey[Options]()


def options_of(config):
    """The run's options, read once."""
    if _READ not in config.stash:
        config.stash[_READ] = Options(config)
    return config.stash[_READ]


# Folders of the tree that are not its source: builds, history, npm's.
NOT_SOURCE = {"build", ".git", "node_modules"}


def source_files(chosen):
    """The source tree's files (not links) for which `chosen(path)` holds,
    relative to it, in name order."""
    for folder, folders, files in os.walk(SOURCE):
        folders[:] = sorted(name for name in folders if name not in NOT_SOURCE)
        for name in sorted(files):
            path = Path(folder) / name
            if path.is_file() and not path.is_symlink() and chosen(path):
                yield str(path.relative_to(SOURCE))


def copy_source(destination):
    """Everything of the source tree but its builds and history, copied into
    `destination` (made if need be), as a downloaded archive of it holds."""
    destination.mkdir(parents=True, exist_ok=True)
    packed = subprocess.Popen(["tar", "-C", str(SOURCE), "--exclude=./build", "--exclude=./.git", "-cf", "-", "."],
                              stdout=subprocess.PIPE)
    subprocess.run(["tar", "-C", str(destination), "-xf", "-"], stdin=packed.stdout, check=True)
    assert packed.wait() == 0, f"could not copy the source to {destination}"
    return destination
