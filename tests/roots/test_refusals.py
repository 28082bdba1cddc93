"""The roots' scripts as a person meets them before a root is there or when
a command line is wrong: each says what is amiss, and what to do, with the
status a shell expects, and starts and makes nothing."""
import shutil
import subprocess

import pytest


@pytest.fixture(scope="module")
def tree_without_roots(source, tmp_path_factory):
    """A tree of the scripts alone, with no build/ and so no root, in a folder
    named with spaces and Czech letters."""
    tree = tmp_path_factory.mktemp("roots") / "zdrojáky bez kořene"
    for folder in ("scripts", "roots"):
        shutil.copytree(source / folder, tree / folder)
    return tree


USAGE = "usage: root.sh make NAME [--for PACKAGE.deb] [--again]\n"
NAMES = "win32, arm64, other-debian, fresh-debian-12, fresh-debian-13"
# case: the script, its arguments (TREE for the tree), the status, what its
# stderr starts with (TREE for the tree)
CASES = {
    "no verb": ("roots/root.sh", [], 2, USAGE),
    "a verb it does not know": ("roots/root.sh", ["build", "win32"], 2, USAGE),
    "a root that is not in the table": (
        "roots/root.sh", ["where", "win64"], 1, f"root: no root called 'win64' in roots/roots.txt ({NAMES})\n"),
    "the root of a package made without the package": (
        "roots/root.sh", ["make", "other-debian"], 1,
        "root: the other-debian root holds what a package depends on: name it with --for PACKAGE.deb\n"),
    "a package that is not there": (
        "roots/root.sh", ["check", "other-debian", "--for", "TREE/chybí.deb"], 1, "root: no package at TREE/chybí.deb\n"),
    "a root run from that emulates nothing": ("roots/root.sh", ["run", "other-debian", "/bin/true"], 2, USAGE),
    "a setting of the environment without its value": (
        "roots/root.sh", ["enter", "win32", "--env", "TERM", "true"], 2, USAGE),
    "a root entered before it is made": (
        "roots/root.sh", ["enter", "win32", "true"], 1,
        "root: no win32 root at TREE/build/roots/win32: make it with roots/root.sh make win32\n"),
    "a program run without the root": (
        "roots/arm64-run.sh", ["/bin/true"], 1,
        "root: no arm64 root at TREE/build/roots/arm64: make it with roots/root.sh make arm64\n"),
    "the arm64 root entered with no command": (
        "roots/in-arm64-root.sh", [], 2, "usage: TREE/roots/in-arm64-root.sh [--share FOLDER]... COMMAND [ARGS...]\n"),
    "a folder to share that is not there": (
        "roots/in-arm64-root.sh", ["--share", "TREE/chybí", "true"], 1, "root: no folder to share at 'TREE/chybí'\n"),
    "the arm64 root entered before it is made": (
        "roots/in-arm64-root.sh", ["true"], 1,
        "root: no arm64 root at TREE/build/roots/arm64: make it with roots/root.sh make arm64\n"),
    "a release it has no root of": (
        "scripts/test-in-debian.sh", ["11"], 2, "usage: TREE/scripts/test-in-debian.sh RELEASE [--keep] [MAKE_TARGET...]"),
}


@pytest.mark.parametrize("case", CASES)
def test_it_says_what_is_amiss(tree_without_roots, case):
    script, arguments, status, says = CASES[case]
    tree = str(tree_without_roots)
    done = subprocess.run([f"{tree}/{script}", *(a.replace("TREE", tree) for a in arguments)],
                          capture_output=True, text=True)
    assert (done.returncode, done.stderr[:len(says.replace("TREE", tree))], done.stdout) \
        == (status, says.replace("TREE", tree), "")
    assert not (tree_without_roots / "build").exists(), "it made something"
