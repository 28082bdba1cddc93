"""A screen reader's view of the program, through the real AT-SPI bus: a
session bus of its own, the AT-SPI bus, accessibility switched on as a screen
reader switches it on, in Xvfb or (--display-server wayland) under a headless
weston. The cases walk the window's accessible tree and use it as an
assistive technology would: typing through EditableText, ticking and pressing
through Action, reading through Text.

The cases share one run of the program and its buses on purpose, as one
screen reader's session: the states at start are read before the typing
case changes them, and each case, run alone, finds the program as it
starts."""
import os
import subprocess
import time
import warnings
from pathlib import Path

import pytest

from desktop import Desktop, wait_until

EXPECTED_CONTROLS = [("text", "Text:"), ("label", "Text:"), ("check box", "Zašifrovat"), ("check box", "Odšifrovat"),
                     ("push button", "Proveď"), ("text", "Výsledek"), ("label", "Napsal tým Tajnovce, 2026")]
TYPED = "Ahoj světe"


class ReaderSession:
    """The buses, the display server and the program, and the accessible
    objects a screen reader finds."""

    def __init__(self, options, display_server, owner):
        """`owner` is a desktop, not started but for X11, which starts and
        ends every process of the session."""
        self.work = owner.work
        self.owner = owner
        self.display_server = display_server
        env = {key: value for key, value in os.environ.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS")}
        # The buses' sockets, the session's and the accessibility bus's, in
        # the session's own folder: a bus ended with SIGKILL leaves its socket.
        runtime = self.work / "runtime"
        runtime.mkdir(mode=0o700)
        env["XDG_RUNTIME_DIR"] = str(runtime)
        read_end, write_end = os.pipe()
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", f"--address=unix:dir={runtime}",
                                f"--print-address={write_end}"],
                               pass_fds=[write_end], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
        os.close(write_end)
        owner.processes.append(bus)
        with os.fdopen(read_end) as told:
            env["DBUS_SESSION_BUS_ADDRESS"] = told.readline().strip()
        assert env["DBUS_SESSION_BUS_ADDRESS"], "no session bus"
        if display_server == "wayland":
            env.update(WAYLAND_DISPLAY="tajnovec-test", QT_QPA_PLATFORM="wayland")
            self.spawn(["weston", "--backend=headless-backend.so", "--socket=tajnovec-test", "--idle-time=0"], env,
                       "weston.log")
            assert wait_until(10, lambda: (runtime / "tajnovec-test").is_socket()), \
                f"weston did not start: {(self.work / 'weston.log').read_text()}"
        else:
            env["DISPLAY"] = owner.start().env["DISPLAY"]
        self.env = env
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env, "bus.log")
        # What a screen reader does when it starts: tell every program that
        # one is there, once the bus launcher answers.
        announce = ("from gi.repository import Gio, GLib\n"
                    "bus = Gio.bus_get_sync(Gio.BusType.SESSION)\n"
                    "bus.call_sync('org.a11y.Bus', '/org/a11y/bus', 'org.freedesktop.DBus.Properties', 'Set',\n"
                    "    GLib.Variant('(ssv)', ('org.a11y.Status', 'IsEnabled', GLib.Variant('b', True))),"
                    " None, 0, -1)\n")
        wait_until(5, lambda: subprocess.run(["/usr/bin/python3", "-c", announce], env=env,
                                             capture_output=True).returncode == 0)
        self.program = self.spawn([*options.launcher, str(options.program)], env, "program.log")
        # This process becomes the screen reader: the AT-SPI library finds
        # its bus through the session bus it is started on.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = env["DBUS_SESSION_BUS_ADDRESS"]
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
        warnings.filterwarnings("ignore", category=DeprecationWarning)  # libatspi renames, not removals
        self.Atspi = Atspi
        self.application = self.find_application("tajnovec")

    def spawn(self, command, env, log):
        return self.owner.spawn(command, log, env=env)

    def find_application(self, name, seconds=15):
        desktop = self.Atspi.get_desktop(0)
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            for i in range(desktop.get_child_count()):
                application = desktop.get_child_at_index(i)
                if application is not None and application.get_name() == name and application.get_child_count() > 0:
                    return application
            time.sleep(0.2)
        return None

    # Roles that at-spi2-core renamed, by the name the cases know them by: a
    # push button is a "button" from 2.56 on.
    RENAMED_ROLES = {"button": "push button"}

    def role(self, accessible):
        name = accessible.get_role_name()
        return self.RENAMED_ROLES.get(name, name)

    def states(self, accessible):
        state_set = accessible.get_state_set()
        return {s.value_nick for s in self.Atspi.StateType.__enum_values__.values() if state_set.contains(s)}

    def text_of(self, accessible):
        return self.Atspi.Text.get_text(accessible, 0, -1)

    def do_action(self, accessible, wanted):
        Action = self.Atspi.Action
        names = [Action.get_action_name(accessible, i) for i in range(Action.get_n_actions(accessible))]
        for i, name in enumerate(names):
            if name.lower() in wanted:
                Action.do_action(accessible, i)
                return
        raise AssertionError(f"{accessible.get_name()} has no action among {wanted}: {names}")

@pytest.fixture(scope="module")
def reader(options, tmp_path_factory):
    owner = Desktop(tmp_path_factory.mktemp("at-spi"))
    try:
        session = ReaderSession(options, options.display_server, owner)
        assert session.application is not None, \
            f"no application named tajnovec on the bus: {(owner.work / 'program.log').read_text()}"
        yield session
    finally:
        owner.stop()


@pytest.fixture(scope="module")
def frame(reader):
    return reader.application.get_child_at_index(0)


@pytest.fixture(scope="module")
def controls(reader, frame):
    found = {}
    for i in range(frame.get_child_count()):
        child = frame.get_child_at_index(i)
        found.setdefault((reader.role(child), child.get_name()), child)
    return found


def test_one_window_announced_as_the_frame_tajnovec(reader, frame, layout):
    assert reader.application.get_child_count() == 1, "top-level objects besides the one window"
    assert (reader.role(frame), frame.get_name()) == ("frame", "Tajnovec")
    # The controls' area fits in it, and it is no larger than the outer size
    # that frames it.
    size = reader.Atspi.Component.get_size(frame)
    _, _, outer_width, outer_height = layout.form
    assert 257 <= size.x <= outer_width and 197 <= size.y <= outer_height, f"{size.x} x {size.y}"


def test_the_controls_are_right_inside_the_window_by_their_names(reader, frame, controls, web_address):
    for i in range(frame.get_child_count()):
        child = frame.get_child_at_index(i)
        if reader.role(child) == "scroll bar":
            assert "showing" not in reader.states(child), "a scroll bar shows though the controls fit"
        else:
            assert not (child.get_child_count() and reader.role(child) == "filler"), \
                "an unnamed layer between the window and its controls"
    expected = set(EXPECTED_CONTROLS + [("label", web_address)])
    named = {key for key in controls if key[0] != "scroll bar"}
    assert named == expected


def test_focus_states_and_texts_at_start(reader, frame, controls):
    edit1, edit2 = controls[("text", "Text:")], controls[("text", "Výsledek")]
    boxes = [controls[("check box", "Zašifrovat")], controls[("check box", "Odšifrovat")]]
    # The focus is Edit1's when the window is active (a headless compositor
    # activates no window).
    edit1_states = {"editable", "focusable"} | ({"focused"} if "active" in reader.states(frame) else set())
    wanted = [(edit1, edit1_states), (edit2, {"editable", "focusable"}), (boxes[0], {"focusable"}),
              (boxes[1], {"focusable"}), (controls[("push button", "Proveď")], {"focusable"})]
    for accessible, states in wanted:
        assert states <= reader.states(accessible), f"{accessible.get_name()} lacks {states - reader.states(accessible)}"
    assert not any("checked" in reader.states(box) for box in boxes), "a box is ticked at start"
    assert reader.text_of(edit1) == "Edit1"
    assert reader.text_of(edit2) == "Zašifrováno bude pouze prvních 38 znaků"


def test_typing_ticking_and_pressing_through_the_accessible_interfaces(reader, controls, options):
    Atspi = reader.Atspi
    edit1, edit2 = controls[("text", "Text:")], controls[("text", "Výsledek")]
    encrypt, decrypt = controls[("check box", "Zašifrovat")], controls[("check box", "Odšifrovat")]
    button = controls[("push button", "Proveď")]
    assert Atspi.EditableText.set_text_contents(edit1, TYPED), "Edit1 refused its text through EditableText"
    assert wait_until(5, lambda: reader.text_of(edit1) == TYPED), "Edit1 did not take the text"
    reader.do_action(encrypt, {"toggle", "press", "click"})
    assert wait_until(5, lambda: "checked" in reader.states(encrypt)), "its action did not tick Zašifrovat"
    reader.do_action(button, {"press", "click"})
    want = options.expected("encrypt", TYPED)
    assert wait_until(5, lambda: reader.text_of(edit2) == want), f"Edit2 reads {reader.text_of(edit2)!r}"
    reader.do_action(decrypt, {"toggle", "press", "click"})
    reader.do_action(button, {"press", "click"})
    assert wait_until(5, lambda: reader.text_of(edit2) == "Nelze"), f"both ticked: {reader.text_of(edit2)!r}"


@pytest.mark.display_server("wayland", reason="the program is asked this under weston")
def test_under_weston_it_is_a_wayland_client(reader):
    assert "wayland" in Path(f"/proc/{reader.program.pid}/maps").read_text().lower()
