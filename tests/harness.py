"""The options CTest passes to the pytest files, as the cases use them."""
import os
import subprocess
from pathlib import Path

import pytest

SOURCE = Path(__file__).resolve().parents[1]

# Every option a test file is given: (option, help). A path is resolved from
# the folder CTest runs in.
OPTIONS = [
    ("--program", "the program to test"),
    ("--platform", "linux or windows: the platform the program is for (default linux)"),
    ("--host-tools", "the Linux build's folder of expected_result and layout_facts"),
    ("--artifacts", "where a failing case leaves its screenshots (default: artifacts)"),
    ("--launcher", "what runs the program: wine-run.py, wine32-run.py"),
    ("--deb-on-other-release", "drive what this Linux build's .deb installs in a root of the other Debian release"),
    ("--display-server", "x11 or wayland: where the screen reader's cases show the window (default x11)"),
    ("--version-expected", "the version the program must say it is"),
    ("--build", "the build folder under test"),
    ("--builds", "the four builds whose downloads are built again: linux, windows-i686, windows-x64, web"),
    ("--msi", "the MSI the MSI's cases install"),
    ("--msi-version", "the version it installs"),
    ("--later-msi", "a later version's MSI, installed over it"),
    ("--later-msi-version", "the later version"),
    ("--zip", "the Windows zip under test"),
    ("--make-msi", "the build's recipe for the MSI (make-msi.cmake)"),
    ("--unsigned", "the build's program, unsigned"),
    ("--arch", "the Windows architecture: i686 or x86_64"),
    ("--upgrade-code", "the MSI's fixed upgrade code"),
    ("--min-windows", "the oldest Windows the program runs on, as MAJOR.MINOR"),
    ("--page", "the page under test"),
]
PATHS = {"program", "host_tools", "artifacts", "launcher", "deb_on_other_release", "build", "msi", "later_msi", "zip",
         "make_msi", "unsigned", "page"}


class Options:
    """The options as the cases use them: a path as a Path, an option not
    given as None; the launcher as the words put before the program."""

    def __init__(self, config):
        for option, _ in OPTIONS:
            name = option[2:].replace("-", "_")
            value = config.getoption(option)
            if value is not None and name in PATHS:
                value = Path(value).resolve()
            setattr(self, name, value)
        self.platform = self.platform or "linux"
        self.display_server = self.display_server or "x11"
        self.artifacts = self.artifacts or Path("artifacts").resolve()
        self.launcher = [str(self.launcher)] if self.launcher else []
        if self.builds:
            self.builds = dict(zip(["linux", "windows-i686", "windows-x64", "web"],
                                   (Path(build).resolve() for build in self.builds)))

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
