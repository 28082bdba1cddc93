"""Every shell script of the source tree read by shellcheck, one case each,
following what it sources (.shellcheckrc): its .sh files and whatever else
starts with a shell's #! line. A warning is turned off only on its own line,
with the reason beside it."""
import re
import subprocess

import pytest

from harness import SOURCE, source_files

SHELL = re.compile(rb"^#!(/usr)?/bin/(env )?(ba|da)?sh\b")


def is_shell_script(path):
    with open(path, "rb") as file:
        return path.suffix == ".sh" or bool(SHELL.match(file.read(80).split(b"\n")[0]))


SCRIPTS = list(source_files(is_shell_script))


def test_the_tree_has_shell_scripts():
    assert SCRIPTS, "no shell scripts found: the search is broken"


@pytest.mark.parametrize("script", SCRIPTS)
def test_shellcheck_finds_nothing(script):
    done = subprocess.run(["shellcheck", script], cwd=SOURCE, capture_output=True, text=True)
    assert done.returncode == 0, done.stdout + done.stderr
