"""A real desktop for the tests that drive the program's window from outside:
Xvfb on a display of its own with openbox managing it, and what a person does
there (find the window, click, type, copy and paste through the clipboard).
Every helper returns what it found; nothing is handed back in globals."""
import contextlib
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path
from typing import NamedTuple


class Retry(NamedTuple):
    times: int
    why: str


# Every retry of the tests that drive a desktop or Wine, with its reason and
# what the runs showed of it: the one place they are counted. Each is a step
# of the environment's (the window manager, the X server under load, Wine)
# that has failed on a real desktop or under an emulated Wine and worked on
# the next try; a wait for an event is wait_until's, not a retry. Each try
# after the first is told (attempts), so runs can count them.
RETRIES = {
    # Fired 8 to 16 times in each of ten make test runs in a row on two
    # cores, in every build, never past the third try; once in a make test on
    # thirteen free cores, and in none of thirty runs of the desktop's cases
    # on cores of their own.
    "openbox": Retry(5, "openbox announces itself before it manages new windows, so a window mapped in between is "
                        "never framed, and an openbox that could not open the display must be started again"),
    # Fired 2 to 4 times a make test, all in the emulated builds (32-bit Wine
    # and arm64), each time the 3 s the copy was waited for had run out while
    # the program held a megabyte: the copy is now waited for 15 s. Since,
    # only just after the 32-bit program holding a megabyte is restored,
    # where the emulated Wine takes over ten seconds to handle the first
    # clicks: 5 times in ten make test runs in a row (in 3 of them, at most
    # twice a run), never past the second try.
    "copy": Retry(3, "a loaded machine may lose the click that puts the caret into the field copied from"),
    # Never fired in eighteen make test runs. Its first try's own second click
    # (the form left unmapped with the entry's window shown) is needed: the
    # 32-bit window's cases failed in 2 of 3 make test runs without it.
    "restore": Retry(4, "under Wine on a loaded machine, a restore asked for while Wine was still minimising has been "
                        "lost, leaving the form unmapped with the task bar entry's window shown"),
    # A template is made once a build, on a fresh clone alone: too seldom in
    # these runs to show it gone.
    "wine prefix": Retry(2, "Wine has once failed to make a prefix on its first try in a full make test on a fresh "
                            "clone (could not load kernel32.dll as it set the new prefix up), and made one on the next"),
}


def attempts(name):
    """The tries of the step that RETRIES names, as 1, 2, ... up to its
    count. Each try after the first is told on stderr and, where
    TAJNOVEC_RETRY_LOG names a file, added to it as a line, so that runs can
    count the retries that fired."""
    for attempt in range(1, RETRIES[name].times + 1):
        if attempt > 1:
            case = os.environ.get("PYTEST_CURRENT_TEST", "").removesuffix(" (call)").removesuffix(" (setup)")
            note = f"retry: {name}, try {attempt}, in {case or 'no case'}, from {os.getcwd()}"
            print(note, file=sys.stderr)
            if os.environ.get("TAJNOVEC_RETRY_LOG"):
                with open(os.environ["TAJNOVEC_RETRY_LOG"], "a", encoding="utf-8") as log:
                    log.write(note + "\n")
        yield attempt


def wait_until(seconds, ask, until=bool, alive=None):
    """Asks `ask` every tenth of a second until what it answers satisfies
    `until` (is true, unless told otherwise), for at most `seconds`; gives up
    at once when the process `alive` has ended. Gives back the last answer,
    which satisfies `until` only if the wait succeeded. The one way these
    tests wait: for the event they need, never for a fixed time."""
    deadline = time.monotonic() + seconds
    while True:
        answer = ask()
        if until(answer):
            return answer
        if alive is not None and alive.poll() is not None:
            return answer
        if time.monotonic() >= deadline:
            return answer
        time.sleep(0.1)


class Layout:
    """The form's outer bounds and its controls' click points in client pixels
    at 96 dpi, as the layout table holds them (the host tool layout_facts)."""

    def __init__(self, tool):
        self.points = {}
        self.form = None
        for line in subprocess.run([str(tool)], check=True, capture_output=True, text=True).stdout.splitlines():
            name, *numbers = line.split()
            if name == "form":
                self.form = tuple(int(n) for n in numbers)
            else:
                self.points[name] = tuple(int(n) for n in numbers)
        assert self.form and "Edit1" in self.points, f"{tool} gave no layout"


class Desktop:
    """Xvfb and openbox, started by `start` and ended by `stop`, with
    everything a test does on that display."""

    def __init__(self, work):
        self.work = Path(work)
        self.processes = []
        self.env = None

    # The session.

    def start(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten",
                                 "tcp", "-dpi", "96"], pass_fds=[write_end],
                                stdout=subprocess.DEVNULL, stderr=open(self.work / "xvfb.log", "w"))
        os.close(write_end)
        self.processes.append(xvfb)
        with os.fdopen(read_end) as told:
            display = told.readline().strip()
        assert display, f"Xvfb did not start: {(self.work / 'xvfb.log').read_text()}"
        self.env = {key: value for key, value in os.environ.items() if key != "WAYLAND_DISPLAY"}
        self.env["DISPLAY"] = f":{display}"
        # A probe window must get a frame (RETRIES says why it may take more
        # than one openbox).
        openbox = None
        for _ in attempts("openbox"):
            if openbox is None or openbox.poll() is not None:
                openbox = self.spawn(["openbox", "--sm-disable"], "openbox.log")
            probe = self.spawn(["xmessage", "-name", "x-session-probe", "-geometry", "+0+0", "probe"], None)
            framed = wait_until(1, self.probe_is_framed, alive=probe)
            probe.kill()
            probe.wait()
            if framed:
                return self
        raise AssertionError(f"openbox did not start managing windows: {(self.work / 'openbox.log').read_text()}")

    def probe_is_framed(self):
        found = self.run(["xdotool", "search", "--classname", "^x-session-probe$"]).split()
        return bool(found) and "=" in self.run(["xprop", "-id", found[0], "_NET_FRAME_EXTENTS"])

    def stop(self):
        """Ends everything started for the session, each with what it started
        in turn (the AT-SPI bus launcher starts a bus of its own, a Wine
        launcher Wine)."""
        for process in reversed(self.processes):
            # Asked to end first, so that Xvfb takes its socket and lock file
            # out of /tmp; made to end where it does not within moments.
            for stop in (signal.SIGTERM, signal.SIGKILL):
                try:
                    os.killpg(process.pid, stop)
                except ProcessLookupError:  # not a group of its own: one the caller started
                    if process.poll() is None:
                        process.send_signal(stop)
                try:
                    process.wait(timeout=2)
                    break
                except subprocess.TimeoutExpired:
                    pass
            process.wait()
        self.processes = []

    def spawn(self, command, log, env=None, cwd=None):
        """Starts `command` on this display (or with `env`), in a process
        group of its own, its output in the work folder's `log`; it is ended
        with the session."""
        output = open(self.work / log, "a") if log else subprocess.DEVNULL
        process = subprocess.Popen(command, stdout=output, stderr=subprocess.STDOUT, env=env or self.env, cwd=cwd,
                                   start_new_session=True)
        self.processes.append(process)
        return process

    def run(self, command):
        """Runs an X tool on this display and gives back its output ('' if it
        failed, as for a window that has just gone)."""
        done = subprocess.run(command, env=self.env, capture_output=True, text=True)
        return done.stdout if done.returncode == 0 else ""

    def screenshot(self, path, window="root", crop=None):
        command = ["import", "-window", str(window)]
        if crop:
            command += ["-crop", crop, "+repage"]
        subprocess.run(command + [str(path)], env=self.env, check=True)

    # Windows.

    def windows_titled(self, title="Tajnovec", visible=False):
        command = ["xdotool", "search"] + (["--onlyvisible"] if visible else []) + ["--name", f"^{title}$"]
        return [int(w) for w in self.run(command).split()]

    def geometry(self, window):
        """The window's client rectangle on the screen: x, y, width, height."""
        info = self.run(["xwininfo", "-id", str(window)])
        value = lambda label: int(re.search(rf"{label}:\s+(-?\d+)", info).group(1))  # noqa: E731
        return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"))

    def frame_extents(self, window):
        """The frame the window manager put round it: left, right, top, bottom."""
        found = re.search(r"= (\d+), (\d+), (\d+), (\d+)", self.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"]))
        return tuple(int(n) for n in found.groups()) if found else None

    def outer_bounds(self, window):
        x, y, width, height = self.geometry(window)
        left, right, top, bottom = self.frame_extents(window) or (0, 0, 0, 0)
        return (x - left, y - top, width + left + right, height + top + bottom)

    def state(self, window):
        found = re.search(r"window state: (\w+)", self.run(["xprop", "-id", str(window), "WM_STATE"]))
        return found.group(1) if found else None

    def is_viewable(self, window):
        return "IsViewable" in self.run(["xwininfo", "-id", str(window)])

    def find_program_window(self, process, title="Tajnovec"):
        """The program's window: the largest visible one titled `title` (under
        Wine the application window that carries the task bar button has the
        same title and no size), once the window manager has framed it. None
        when the process ends first or 30 seconds pass."""
        def framed():
            sized = [(self.geometry(w)[2], w) for w in self.windows_titled(title, visible=True)
                     if self.run(["xwininfo", "-id", str(w)])]
            sized = [pair for pair in sized if pair[0] >= 100]
            if not sized:
                return None
            window = max(sized)[1]
            return window if self.frame_extents(window) is not None else None

        return wait_until(30, framed, alive=process)

    def colours(self, window):
        """How many colours the window shows: 0 while it cannot be read (as
        while it is being mapped)."""
        shot = self.work / "colours.png"
        if subprocess.run(["import", "-window", str(window), str(shot)], env=self.env,
                          capture_output=True).returncode != 0:
            return 0
        counted = self.run(["convert", str(shot), "-format", "%k", "info:"])
        return int(counted) if counted.strip().isdigit() else 0

    # Input.

    def xdotool(self, *arguments):
        """Runs xdotool; gives back its status (a window that has just gone
        fails a command, which is no error of the test's)."""
        return subprocess.run(["xdotool", *[str(a) for a in arguments]], env=self.env, check=False,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode

    def bring_back(self, window):
        """Activates a minimised window as a click on its task bar entry does."""
        if self.xdotool("windowactivate", window) != 0:
            self.xdotool("windowmap", window)

    def click(self, window, x, y):
        """The X server hands the program a click and the keys after it in
        order, so nothing waits between them; what a step needs to see, it
        waits for."""
        self.xdotool("mousemove", "--window", window, x, y, "click", "1")

    def keys(self, *names):
        self.xdotool("key", *names)

    def type(self, text):
        self.xdotool("type", "--delay", "25", text)

    def give_keys_to(self, characters):
        """Gives every one of `characters` (keysym pairs) a key of its own
        before the program starts: otherwise xdotool remaps a spare key for
        each as it types, and clients still catching up drop characters."""
        for keycode, pair in enumerate(characters, start=230):
            subprocess.run(["xmodmap", "-e", f"keycode {keycode} = {pair}"], env=self.env, check=True)

    # The clipboard. xclip stays behind to serve it until another client takes
    # it, so it must not hold this process's output open.

    def set_clipboard(self, text):
        subprocess.run(["xclip", "-selection", "clipboard"], input=text.encode(), env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)

    def clipboard(self):
        done = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env, capture_output=True)
        return done.stdout.decode(errors="replace") if done.returncode == 0 else ""


@contextlib.contextmanager
def scratch_desktop(prefix):
    """A desktop started in a work folder of its own, both gone after."""
    work = Path(tempfile.mkdtemp(prefix=prefix))
    desktop = Desktop(work)
    try:
        yield desktop.start()
    finally:
        desktop.stop()
        shutil.rmtree(work, ignore_errors=True)


class ProgramWindow:
    """The program started on the desktop, and its window: where a person
    clicks it comes from the layout."""

    def __init__(self, desktop, layout, process, window):
        self.desktop = desktop
        self.layout = layout
        self.process = process
        self.window = window

    @classmethod
    def of(cls, desktop, layout, process, title="Tajnovec"):
        """The window of the program `process` runs, or None if none came."""
        window = desktop.find_program_window(process, title)
        return None if window is None else cls(desktop, layout, process, window)

    def click_on(self, name):
        self.desktop.click(self.window, *self.layout.points[name])

    def activate(self):
        self.desktop.xdotool("windowactivate", "--sync", self.window)

    def copy_field(self, name):
        """The text of the field `name`, copied with Ctrl+A Ctrl+C. No field
        the tests read is empty: an empty clipboard means the copy has not
        arrived yet. An emulated program holding a megabyte takes seconds to
        hand even a short field over; where none comes, the click was lost
        (RETRIES), and it is asked again."""
        copied = ""
        for _ in attempts("copy"):
            self.desktop.set_clipboard("")
            self.click_on(name)
            self.desktop.keys("ctrl+a", "ctrl+c")
            copied = wait_until(15, self.desktop.clipboard)
            if copied:
                break
        return copied

    def takes_keys(self):
        """Whether the program reads the keyboard yet: Ctrl+C in the field that
        has the focus with its text selected puts that text on the clipboard,
        and changes nothing. A window can be framed before its program reads
        the keyboard (an emulated Wine takes a while), and keys sent before
        then are lost."""
        self.desktop.set_clipboard("")

        def copy_arrives():
            self.desktop.keys("ctrl+c")
            return wait_until(2, lambda: self.desktop.clipboard() != "")

        return wait_until(60, copy_arrives)

    def press_and_read(self, want, seconds=None):
        """Presses Button1 and reads Edit2: once, or again until `seconds` have
        passed where an answer may come late."""
        self.click_on("Button1")
        if seconds:
            return wait_until(seconds, lambda: self.copy_field("Edit2"), until=lambda got: got == want)
        return self.copy_field("Edit2")

    def close_with_alt_f4(self):
        """Closes the window as a person does; gives back the exit status, or
        None if the program has not ended within 30 seconds (an emulated Wine
        takes a few to wind down)."""
        self.activate()
        self.desktop.keys("alt+F4")
        return wait_for_exit(self.process)


def wait_for_exit(process, seconds=30):
    try:
        return process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        return None


def copy_to_owner_only_folder(program, work):
    """A copy of the program under a folder only its owner can read, by a path
    like a Czech user's downloads: spaces, brackets, an ampersand, an
    apostrophe and Czech letters."""
    owner_only = Path(work) / "owner-only"
    folder = owner_only / "Stažené soubory (1) & 'Jiří' – Tajnovec"
    folder.mkdir(parents=True)
    owner_only.chmod(0o700)
    copy = folder / Path(program).name
    shutil.copy2(program, copy)
    return copy
