#!/usr/bin/python3
"""Takes the README's picture of a desktop program: in an X session of its own
under openbox, the program's window, whole with its frame, at the moment
every picture shows: the sentence below put into Edit1, "Zašifrovat" ticked,
"Proveď" pressed once, the result in Edit2.
Usage: take-picture.py PROGRAM HOST_TOOLS OUTPUT.png [LAUNCHER]
  HOST_TOOLS: the folder of expected_result and layout_facts."""
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "desktop"))
from desktop import Layout, ProgramWindow, scratch_desktop, wait_until  # noqa: E402

SENTENCE = "Příliš žluťoučký kůň úpěl ďábelské ódy"


def main():
    program, tools, output = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
    launcher = sys.argv[4:5]
    layout = Layout(tools / "layout_facts")
    want = subprocess.run([str(tools / "expected_result"), "encrypt", SENTENCE], check=True, capture_output=True,
                          text=True).stdout.removesuffix("\n")
    with scratch_desktop("tajnovec-picture-") as desktop:
        window = ProgramWindow.of(desktop, layout, desktop.spawn([*launcher, program], "program.log"))
        if window is None:
            sys.exit(f"picture: no window: {(desktop.work / 'program.log').read_text()}")
        window.activate()
        if not window.takes_keys():
            sys.exit("picture: the program takes no keys")
        desktop.set_clipboard(SENTENCE)
        window.click_on("Edit1")
        desktop.keys("ctrl+a", "ctrl+v")
        window.click_on("CheckBox1")
        window.click_on("Button1")
        if not wait_until(20, lambda: window.copy_field("Edit2") == want):
            sys.exit(f"picture: the result never came: {window.copy_field('Edit2')}")
        # Both fields show their texts from the start, and the focus is back
        # on "Proveď", as they are once it has been pressed.
        window.click_on("Edit1")
        desktop.keys("Home")
        window.click_on("Edit2")
        desktop.keys("Home", "shift+Tab")
        # The window with the frame the window manager drew around it.
        left, top, width, height = desktop.outer_bounds(window.window)
        output.parent.mkdir(parents=True, exist_ok=True)
        desktop.screenshot(output, crop=f"{width}x{height}+{left}+{top}")
        print(f"picture: {output}")

if __name__ == "__main__":
    main()
