"""The program as on a bare desktop: an empty home and temporary folder, no
session bus, no XDG_RUNTIME_DIR, and, beside a copy of the program file, a
qt.conf and plugin folders that anyone who could write there might have put.
It is started under strace, converts a text and is closed with Alt+F4 once;
each case then checks one thing the run must not have done: the cases share
that one run on purpose, and any of them run alone makes it first."""
import os
from pathlib import Path

import pytest

from desktop import ProgramWindow, wait_for_exit

pytestmark = pytest.mark.platform("linux", reason="the bare environment is a Linux desktop's")

TEXT = "Ahoj svete"


class BareRun:
    """What one run in a bare environment did."""

    def __init__(self, desktop, layout, options):
        work = desktop.work / "clean-env"
        self.folders = {name: work / name for name in ("home", "tmp", "cwd", "bin")}
        for folder in self.folders.values():
            folder.mkdir(parents=True)
        self.bin = self.folders["bin"]
        program = self.bin / "tajnovec"
        program.write_bytes(options.program.read_bytes())
        program.chmod(0o755)
        (self.bin / "qt.conf").write_text(f"[Paths]\nPrefix={work}/planted\nPlugins={work}/planted\n")
        for plugins in ("platforms", "platformthemes", "styles", "accessiblebridge", "imageformats"):
            (self.bin / plugins).mkdir()
            (self.bin / plugins / "libplanted.so").write_text("not a plugin\n")
        self.trace = work / "trace"
        self.log = work / "program.log"
        self.marker = f"TAJNOVEC_RUN={work}"
        environment = {"PATH": "/usr/bin:/bin", "DISPLAY": desktop.env["DISPLAY"], "HOME": str(self.folders["home"]),
                       "TMPDIR": str(self.folders["tmp"]), "TAJNOVEC_RUN": str(work)}
        self.program = program
        process = desktop.spawn(["strace", "-f", "-qq", "-s", "4096", "-e", "trace=execve,openat,mkdir",
                                 "-o", str(self.trace), *options.launcher, str(program)],
                                "clean-env/program.log", env=environment, cwd=self.folders["cwd"])
        self.converted = self.want = None
        self.status = None
        window = ProgramWindow.of(desktop, layout, process)
        if window is not None:
            window.activate()
            if window.takes_keys():
                desktop.type(TEXT)
                window.click_on("CheckBox1")
                self.want = options.expected("encrypt", TEXT)
                self.converted = window.press_and_read(self.want)
                desktop.keys("alt+F4")
                self.status = wait_for_exit(process)
        self.window_found = window is not None

    def calls(self):
        return self.trace.read_text().splitlines() if self.trace.exists() else []

    def started(self):
        """The programs started, each as (process id, call)."""
        return [tuple(call.split(" ", 1)) for call in self.calls() if "execve(" in call and "= -1 " not in call]


@pytest.fixture(scope="module")
def bare(desktop, layout, options):
    return BareRun(desktop, layout, options)


def test_converts_with_nothing_around_it(bare):
    assert bare.window_found, f"no window: {bare.log.read_text()}"
    assert bare.converted == bare.want


def test_ends_well_after_alt_f4(bare):
    started = [call for call in bare.calls() if "execve(" in call]
    assert bare.status is not None, f"the program, or a process it started, did not end after Alt+F4: {started}"
    assert bare.status == 0, bare.log.read_text()[-2000:]


def test_writes_nothing_in_its_home_temporary_folder_or_working_folder(bare):
    written = [str(path) for name in ("home", "tmp", "cwd") for path in bare.folders[name].rglob("*")]
    assert written == []


def test_starts_no_other_program(bare):
    # Only the one process the run began with executes anything: the program,
    # or a launcher that ends by executing it (or the emulator that runs it).
    started = bare.started()
    assert started and {process for process, _ in started} == {started[0][0]}, started


def test_leaves_nothing_running(bare):
    left = []
    for environ in Path("/proc").glob("[0-9]*/environ"):
        if environ.parent.name == str(os.getpid()):
            continue
        try:
            if bare.marker.encode() in environ.read_bytes().split(b"\0"):
                left.append(environ.parent.name)
        except OSError:
            pass
    assert left == []


def test_reads_nothing_beside_its_file(bare):
    # An emulator opens the program's own file to run it: that file alone.
    beside = [call for call in bare.calls()
              if f'"{bare.bin}/' in call and "execve(" not in call and f'"{bare.program}"' not in call]
    assert beside == []


def test_prints_nothing(bare):
    assert bare.log.read_text() == ""


def test_the_trace_names_the_program(bare):
    # A trace that saw nothing would pass every check above. The program is
    # what is executed, or what the launcher's last step is given to run.
    assert any(f'"{bare.program}"' in call for _, call in bare.started()), bare.started()
