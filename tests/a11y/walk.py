#!/usr/bin/python3
# A screen reader's view of the program, through the real AT-SPI bus: walks
# the window's accessible tree and uses it as an assistive technology would,
# typing through EditableText, ticking and pressing through Action, reading
# through Text. Prints the tree it saw.
# Usage: walk.py ENCRYPTED   (what the result field must hold for "Ahoj světe")
import sys
from pathlib import Path
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

warnings.filterwarnings("ignore", category=DeprecationWarning)  # libatspi renames, not removals


def fail(message):
    print(f"at-spi: FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def find_application(name, seconds=15):
    desktop = Atspi.get_desktop(0)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name and app.get_child_count() > 0:
                return app
        time.sleep(0.2)
    fail(f"no application named {name} on the bus")


def states(accessible):
    state_set = accessible.get_state_set()
    return {s.value_nick for s in Atspi.StateType.__enum_values__.values() if state_set.contains(s)}


def do_action(accessible, wanted):
    names = [Atspi.Action.get_action_name(accessible, i) for i in range(Atspi.Action.get_n_actions(accessible))]
    for i, name in enumerate(names):
        if name.lower() in wanted:
            Atspi.Action.do_action(accessible, i)
            return
    fail(f"{accessible.get_name()} has no action among {wanted}: {names}")


def text_of(accessible):
    return Atspi.Text.get_text(accessible, 0, -1)


def wait_for(condition, what, seconds=5):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.1)
    fail(what)


encrypted = sys.argv[1]
# Label3 shows the project's web address, which the build takes from here.
web_address = (Path(__file__).resolve().parents[2] / "WEB_ADDRESS").read_text(encoding="utf-8").splitlines()[0]
app = find_application("tajnovec")
if app.get_child_count() != 1:
    fail(f"the application has {app.get_child_count()} top-level objects, not one window")
frame = app.get_child_at_index(0)
size = Atspi.Component.get_size(frame)
print(f"at-spi: {frame.get_role_name()} '{frame.get_name()}' {size.x}x{size.y}")
if frame.get_role_name() != "frame" or frame.get_name() != "Tajnovec":
    fail("the window is not announced as the frame 'Tajnovec'")
# The layout's size: the controls' area (257 x 197 at 96 dpi) fits in it, and
# it is no larger than the outer size of 283 x 239 that frames it.
if not (257 <= size.x <= 283 and 197 <= size.y <= 239):
    fail(f"the window is {size.x} x {size.y}, not the layout's client size")

controls = {}
for i in range(frame.get_child_count()):
    child = frame.get_child_at_index(i)
    print(f"at-spi:   {child.get_role_name()} '{child.get_name()}' {sorted(states(child) & {'focusable', 'focused', 'checked', 'editable', 'showing'})}")
    if child.get_role_name() == "scroll bar":
        if "showing" in states(child):
            fail("a scroll bar shows though the controls fit")
        continue
    if child.get_child_count() != 0 and child.get_role_name() == "filler":
        fail("an unnamed layer between the window and its controls")
    controls.setdefault((child.get_role_name(), child.get_name()), child)

expected = [("text", "Text:"), ("label", "Text:"), ("check box", "Zašifrovat"), ("check box", "Odšifrovat"),
            ("push button", "Proveď"), ("text", "Výsledek"), ("label", "Napsal tým Tajnovce, 2026"),
            ("label", web_address)]
for key in expected:
    if key not in controls:
        fail(f"no {key[0]} named '{key[1]}' right inside the window: {sorted(controls)}")
if len(controls) != len(expected):
    fail(f"other objects inside the window: {sorted(set(controls) - set(expected))}")

edit1, edit2 = controls[("text", "Text:")], controls[("text", "Výsledek")]
encrypt, decrypt = controls[("check box", "Zašifrovat")], controls[("check box", "Odšifrovat")]
button = controls[("push button", "Proveď")]
# The focus is Edit1's when the window is active (a headless compositor
# activates no window).
edit1_states = {"editable", "focusable", "focused"} if "active" in states(frame) else {"editable", "focusable"}
for accessible, wanted in [(edit1, edit1_states), (edit2, {"editable", "focusable"}),
                           (encrypt, {"focusable"}), (decrypt, {"focusable"}), (button, {"focusable"})]:
    missing = wanted - states(accessible)
    if missing:
        fail(f"{accessible.get_name()} lacks the states {sorted(missing)}")
for box in (encrypt, decrypt):
    if "checked" in states(box):
        fail(f"{box.get_name()} is ticked at start")
if text_of(edit1) != "Edit1" or text_of(edit2) != "Zašifrováno bude pouze prvních 38 znaků":
    fail(f"initial texts: '{text_of(edit1)}', '{text_of(edit2)}'")

print("at-spi: typing, ticking and pressing through the accessible interfaces")
if not Atspi.EditableText.set_text_contents(edit1, "Ahoj světe"):
    fail("Edit1 refused its text through EditableText")
wait_for(lambda: text_of(edit1) == "Ahoj světe", "Edit1 did not take the text")
do_action(encrypt, {"toggle", "press", "click"})
wait_for(lambda: "checked" in states(encrypt), "ticking Zašifrovat through its action did not tick it")
do_action(button, {"press", "click"})
wait_for(lambda: text_of(edit2) == encrypted, f"Edit2 reads '{text_of(edit2)}', not '{encrypted}'")
do_action(decrypt, {"toggle", "press", "click"})
do_action(button, {"press", "click"})
wait_for(lambda: text_of(edit2) == "Nelze", f"both ticked: Edit2 reads '{text_of(edit2)}'")
print("at-spi: PASS")
