"""The built program on a real desktop (Xvfb under openbox), driven from
outside as a person drives it: where its window is, typing, ticking and
pressing, the answers read back through the clipboard, a pasted megabyte,
resizing, minimising and restoring, and the ways it ends.

The first cases share one run of the program, in the order a person would
go: each says what it found, and a case that fails leaves the others to run
and report. The last ones start the program again, each in its own way."""
import time

import pytest

from desktop import attempts, wait_for_exit, wait_until

SENTENCE = "Příliš žluťoučký kůň úpěl ďábelské ódy, když viděl 42 € a § 7."
QUESTION_MARKS = "?" * 38


class Ticks:
    """The tick boxes as the cases have left them, so that each case ticks
    what it needs."""

    def __init__(self, window):
        self.window = window
        self.ticked = {"CheckBox1": False, "CheckBox2": False}

    def set(self, encrypt, decrypt):
        for name, wanted in (("CheckBox1", encrypt), ("CheckBox2", decrypt)):
            if self.ticked[name] != wanted:
                self.window.click_on(name)
                self.ticked[name] = wanted


@pytest.fixture(scope="module")
def main(start, window_of):
    window = window_of(start())
    window.ticks = Ticks(window)
    return window


def enter(window, text):
    """Puts `text` into Edit1 as a person pastes it, over its whole text."""
    window.desktop.set_clipboard(text)
    window.click_on("Edit1")
    window.desktop.keys("ctrl+a", "ctrl+v")


def test_window_stands_where_its_layout_puts_it(main, layout, facts):
    # The client's place and size plus the frame the window manager reports;
    # it may still be settling the frame it has just put round the window.
    slack = facts["frame_slack"]
    near = lambda found: all(abs(a - b) <= slack for a, b in zip(found, layout.form))  # noqa: E731
    assert wait_until(5, lambda: near(main.desktop.outer_bounds(main.window))), \
        f"outer bounds {main.desktop.outer_bounds(main.window)}, designed {layout.form} (within {slack} px)"


def test_takes_keys_and_typing_replaces_the_selected_text(main, facts):
    main.activate()
    assert main.takes_keys(), "the program takes no keys"
    # Edit1's text is selected at the start: typing replaces it. Under Wine a
    # plain word, which its keyboard driver knows.
    typed = SENTENCE if facts["enter_by"] == "typing" else "Ahoj"
    main.desktop.type(typed)
    assert main.copy_field("Edit1") == typed


def test_encrypt(main, options):
    enter(main, SENTENCE)
    main.ticks.set(encrypt=True, decrypt=False)
    want = options.expected("encrypt", SENTENCE)
    assert main.press_and_read(want) == want


def test_both_ticked_says_nelze(main):
    main.ticks.set(encrypt=True, decrypt=True)
    assert main.press_and_read("Nelze") == "Nelze"


def test_what_it_encrypted_decrypts_to_the_first_38_characters(main, options):
    cipher = options.expected("encrypt", SENTENCE)
    enter(main, cipher)
    main.ticks.set(encrypt=False, decrypt=True)
    want = options.expected("decrypt", cipher)
    assert want == SENTENCE[:38], "the round trip, as the Linux build's tool gives it"
    assert main.press_and_read(want) == want
    options.artifacts.mkdir(parents=True, exist_ok=True)
    main.desktop.screenshot(options.artifacts / f"tajnovec-{options.platform}.png", crop="320x280+600+170")


def test_a_pasted_megabyte_converts_its_first_38_characters_and_stays_whole(main, options):
    # A megabyte of Chinese with a long run of combining marks in the middle:
    # Edit1 keeps the whole paste as it was.
    big = "\u4e2d\u6587" * 80000 + "a" + "\u0301\u0316" * 5000 + "\u6f22\u5b57" * 90000
    enter(main, big)
    main.ticks.set(encrypt=False, decrypt=True)
    want = options.expected("decrypt", QUESTION_MARKS)
    assert main.press_and_read(want, seconds=30) == want
    # An emulated program takes its time to hand over a megabyte: one copy,
    # then wait for it (a second copy asked for meanwhile could land after
    # later steps had put something else on the clipboard).
    main.desktop.set_clipboard("")
    main.click_on("Edit1")
    main.desktop.keys("ctrl+a", "ctrl+c")
    back = wait_until(30, main.desktop.clipboard, until=lambda copied: copied == big)
    assert back == big, f"Edit1 did not keep the pasted megabyte: {len(back)} characters back of {len(big)}"


def test_resized_to_extremes_minimised_and_restored_it_answers_again(main, options):
    desktop, window = main.desktop, main.window
    # The window manager may move the window to fit a size; clicks are
    # relative to the window, wherever it ends up. The sizes are taken in
    # order; the last one is waited for.
    width, height = desktop.geometry(window)[2:]
    desktop.xdotool("windowsize", window, 1, 1)
    desktop.xdotool("windowsize", window, 4000, 3000)
    for step in range(20):
        desktop.xdotool("windowsize", window, (step * 523) % 1200 + 1, (step * 389) % 1000 + 1)
    desktop.xdotool("windowsize", window, width, height)
    assert wait_until(10, lambda: desktop.geometry(window)[2:] == (width, height)), "not back at its size"

    desktop.xdotool("windowminimize", window)
    # The window that carries the task bar entry becomes iconic: the form
    # itself on Linux, the application window that owns it on Windows.
    def iconic():
        found = [w for w in desktop.windows_titled() if desktop.state(w) == "Iconic"]
        others = [w for w in found if w != window]
        return (others or found or [None])[0]
    assert wait_until(10, lambda: iconic() is not None), "minimised, but no window of the program is iconic"
    assert wait_until(10, lambda: not desktop.is_viewable(window)), "minimised, but the form is still shown"

    # A person clicks the task bar entry again when the first click brought
    # nothing back (RETRIES["restore"] says why it may not), and never within
    # moments of the click before. Where the form was left unmapped with the
    # entry's window shown, the entry is clicked twice, to minimise it and to
    # restore it.
    def as_a_person_would():
        time.sleep(1)  # a moment after the last click: a person's pause, not a wait for an event

    entry = iconic()
    as_a_person_would()
    restored = False
    for _ in attempts("restore"):
        now = iconic()
        if now is not None:
            entry = now
        else:
            desktop.xdotool("windowminimize", entry)
            if not wait_until(5, lambda: iconic() is not None):
                continue
            as_a_person_would()
            entry = iconic()
        desktop.bring_back(entry)
        if wait_until(5, lambda: desktop.is_viewable(window)):
            restored = True
            break
    assert restored, "restored, but the form is not shown"
    assert wait_until(5, lambda: desktop.colours(window) > 8), "restored, but the form is not repainted"
    main.ticks.set(encrypt=True, decrypt=False)
    # With the megabyte in Edit1, an emulated Wine on a loaded machine has
    # taken over ten seconds to handle the first clicks after a restore.
    want = options.expected("encrypt", QUESTION_MARKS)
    assert main.press_and_read(want, seconds=60) == want


def test_alt_f4_ends_it_well(main):
    assert main.close_with_alt_f4() == 0


@pytest.mark.platform("linux", reason="Windows takes both colours from its own theme, as it always has")
def test_a_dark_theme_darkens_the_form(window_of, options, desktop, launcher, program):
    # In GNOME's dark theme (through Qt's GTK platform theme) the form takes
    # the dark counterpart of its colour, so the theme's light text stays
    # readable.
    env = dict(desktop.env, QT_QPA_PLATFORMTHEME="gtk3", GTK_THEME="Adwaita:dark")
    process = desktop.spawn([*launcher, str(program)], "program-dark.log", env=env)
    window = window_of(process)
    shot = options.artifacts / f"tajnovec-{options.platform}-dark.png"
    options.artifacts.mkdir(parents=True, exist_ok=True)

    def dark():
        desktop.screenshot(shot, window.window)
        level = desktop.run(["convert", str(shot), "-crop", "4x4+8+172", "-colorspace", "Gray", "-format",
                             "%[fx:int(255*mean)]", "info:"])
        return level != "" and int(level) < 80
    assert wait_until(5, dark), f"in the dark theme the form is light: {shot}"
    assert window.close_with_alt_f4() == 0


@pytest.mark.platform("windows", reason="a minimised start is Windows' (`start /min`, a shortcut's Run: Minimised)")
def test_started_minimised_it_comes_back_from_the_task_bar(start, window_of, options, desktop):
    # As by a shortcut set to run minimised or `start /min`: the task bar
    # entry is iconic, the form waits hidden, and activating the entry brings
    # the form back, ready to use.
    process = start("start", "/min", "/wait", "/unix")

    def entry():
        for w in desktop.windows_titled():
            if "SKIP_TASKBAR" not in desktop.run(["xprop", "-id", str(w), "_NET_WM_STATE"]) and desktop.state(w):
                return w
        return None
    assert wait_until(30, lambda: entry() is not None, alive=process), "no task bar entry"
    bar = entry()
    assert wait_until(5, lambda: desktop.state(bar) == "Iconic"), "its task bar entry is not iconic"
    assert all(desktop.geometry(w)[2] < 100 for w in desktop.windows_titled(visible=True)), "the form is shown"
    desktop.bring_back(bar)
    window = window_of(process)
    assert desktop.state(window.window) == "Normal", "brought back, but not in its normal state"
    assert wait_until(5, lambda: desktop.colours(window.window) > 8), "brought back, but not painted"
    window.click_on("CheckBox1")
    want = options.expected("encrypt", "Edit1")
    assert window.press_and_read(want) == want
    assert window.close_with_alt_f4() == 0


@pytest.mark.platform("linux", reason="Wine's X11 driver leaves the Windows window as it was when its X window is "
                                      "destroyed from outside, so no message reaches the program; the Windows tests "
                                      "destroy it in-process instead")
def test_its_window_destroyed_by_another_client_it_ends_well(start, window_of, options, desktop):
    # Another X client destroys the window (as xdotool windowclose does): the
    # program must end as when it is closed.
    process = start()
    window = window_of(process)
    desktop.xdotool("windowclose", window.window)
    status = wait_for_exit(process)
    assert status is not None, "the program went on running without its window"
    assert status == 0
