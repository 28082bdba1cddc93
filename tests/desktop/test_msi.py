"""The MSI under Wine, in a Wine prefix of its own, as a user installs it:
msiexec /i quietly, the installed program, its Start-menu shortcut and its
entry in Programs and Features; the installed program started and its window
seen; a later version installed over it, which must replace it; and
everything taken away again with msiexec /x. The cases share one prefix on
purpose, as one user's machine, and go in that order; a case run alone
first takes the prefix through the stages before its own.
Options: --msi, --msi-version, --later-msi, --later-msi-version and --launcher
(wine-run.py, or wine32-run.py for a 32-bit MSI)."""
import getpass
import re
import shutil
import subprocess
from pathlib import Path

import pytest

from desktop import ProgramWindow, wait_for_exit

pytestmark = pytest.mark.platform("windows", reason="an MSI is Windows'")

UNINSTALL = r"Microsoft\Windows\CurrentVersion\Uninstall"


class Prefix:
    """The prefix, brought to the stage a case needs: each case may run
    alone (pytest -k), and in the file's order each stage is reached once."""
    STAGES = ["new", "installed", "upgraded", "removed"]

    def __init__(self, desktop, options):
        self.desktop = desktop
        self.launcher = options.launcher
        work = desktop.work / "msi"
        (work / "downloads").mkdir(parents=True)
        self.env = dict(desktop.env, WINEPREFIX=str(work / "prefix"), WINE_TMPDIR=str(work / "wine-tmp"))
        # The packages are installed from copies, as from a user's downloads:
        # the emulated 32-bit msiexec overflows its stack on a package whose
        # path is long (one of about 230 characters, in a clone under a long
        # folder name), though it is within what Windows takes.
        self.packages = {}
        for name, source in (("msi", options.msi), ("later_msi", options.later_msi)):
            assert source.is_file(), f"no {source}"
            self.packages[name] = work / "downloads" / source.name
            shutil.copy2(source, self.packages[name])
        self.version = options.msi_version
        self.later_version = options.later_msi_version
        self.stage = "new"
        user = Path(work / "prefix" / "drive_c" / "users" / getpass.getuser())
        self.program = user / "AppData/Local/Programs/Tajnovec/Tajnovec.exe"
        self.shortcut = user / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tajnovec.lnk"
        self.work = work

    def wine(self, *arguments, timeout=600):
        """Runs a Wine program; gives back its status and what it wrote. Its
        output goes to a file: Wine's server, which it starts, stays a while
        after it and would hold a pipe open."""
        log = self.work / "wine.log"
        with open(log, "w") as output:
            status = subprocess.run([*self.launcher, *arguments], env=self.env, stdout=output,
                                    stderr=subprocess.STDOUT, timeout=timeout).returncode
        return status, log.read_text(errors="replace")

    def msiexec(self, action, package):
        status, said = self.wine("msiexec", action, str(self.packages[package]), "/qn")
        assert status == 0, f"msiexec {action} failed: {said}"

    def reach(self, stage):
        """Takes the prefix through every stage before `stage` it has not
        been through, and then to `stage`."""
        steps = {"installed": ("/i", "msi"), "upgraded": ("/i", "later_msi"), "removed": ("/x", "later_msi")}
        while self.STAGES.index(self.stage) < self.STAGES.index(stage):
            self.stage = self.STAGES[self.STAGES.index(self.stage) + 1]
            self.msiexec(*steps[self.stage])

    def listed_versions(self):
        """The versions Programs and Features lists for Tajnovec. It lists what
        is under either root (Wine keeps a per-user install's entry under
        HKLM), in either view: a 32-bit installer's entry under HKLM is in
        the 32-bit view, Wow6432Node. One Wine start asks all three; a key
        that is not there fails its query, which says nothing. An entry seen
        in two views is one entry."""
        query = " & ".join(f"reg query {root}\\{UNINSTALL} /s" for root in
                           ("HKCU\\Software", "HKLM\\Software", "HKLM\\Software\\Wow6432Node"))
        output = self.wine("cmd", "/c", query)[1].replace("\r", "")
        entries = {}
        for block in re.split(r"\n(?=HKEY)", output):
            lines = block.splitlines()
            if not lines or not lines[0].startswith("HKEY"):
                continue
            named = any(re.search(r"\bDisplayName\s+REG_SZ\s+.*Tajnovec", line) for line in lines)
            version = next((m.group(1) for line in lines if (m := re.search(r"\bDisplayVersion\s+REG_SZ\s+(\S+)", line))),
                           None)
            if named and version:
                entries[lines[0].rsplit("\\", 1)[-1]] = version
        return sorted(entries.values())

    def stop(self):
        # The 32-bit root's sessions stop their own server; this machine's
        # wine64 leaves it running a while after the last program.
        if self.launcher[0].endswith("wine32-run.py"):
            return
        server = shutil.which("wineserver") or "/usr/lib/wine/wineserver64"
        # Found by the prefix's own record of its server's folder, which a
        # TMPDIR would misplace (and with which Debian's Wine 10 aborts).
        env = {key: value for key, value in self.env.items() if key != "TMPDIR"}
        subprocess.run([server, "-k"], env=env, capture_output=True)


@pytest.fixture(scope="module")
def prefix(desktop, options):
    made = Prefix(desktop, options)
    try:
        yield made
    finally:
        made.stop()


def test_msiexec_installs_it_quietly_for_this_user(prefix):
    prefix.reach("installed")
    assert prefix.program.is_file(), f"no {prefix.program}"
    assert prefix.shortcut.is_file(), "no Start-menu shortcut"
    assert prefix.listed_versions() == [prefix.version], "listed once, at its version, in Programs and Features"
    assert (prefix.program.parent / "LICENSE.txt").is_file(), "no licence beside the program"


def test_the_installed_program_shows_its_window(prefix, layout):
    prefix.reach("installed")
    desktop = prefix.desktop
    process = desktop.spawn([*prefix.launcher, str(prefix.program)], "installed-program.log", env=prefix.env)
    window = ProgramWindow.of(desktop, layout, process)
    assert window is not None, "no window from the installed program"
    window.activate()
    assert window.takes_keys(), "the installed program takes no keys"
    desktop.keys("alt+F4")
    assert wait_for_exit(process) == 0, "the installed program did not end well after Alt+F4"


def test_a_later_version_replaces_it(prefix):
    prefix.reach("upgraded")
    assert prefix.listed_versions() == [prefix.later_version], "the later version did not replace the earlier"
    assert prefix.program.is_file() and prefix.shortcut.is_file(), "the program or its shortcut went with the upgrade"


def test_msiexec_takes_it_all_away(prefix):
    prefix.reach("removed")
    assert not prefix.program.exists(), "the program is still there"
    assert not prefix.program.parent.exists(), f"its folder is still there: {list(prefix.program.parent.iterdir())}"
    assert not prefix.shortcut.exists(), "the shortcut is still there"
    assert prefix.listed_versions() == [], "still listed in Programs and Features"
