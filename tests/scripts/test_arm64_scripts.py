"""The arm64 build's scripts as a person meets them before its root is
there or when a command line is wrong: each says what is amiss, and what to
do, with the status a shell expects, and starts nothing."""
import shutil
import subprocess

import pytest


@pytest.fixture(scope="module")
def tree_without_root(source, tmp_path_factory):
    """A tree of the scripts alone, with no build/ and so no arm64 root, in a
    folder named with spaces and Czech letters."""
    tree = tmp_path_factory.mktemp("arm64") / "zdrojáky bez kořene"
    shutil.copytree(source / "scripts", tree / "scripts")
    return tree


# case: the script, its arguments (TREE for the tree), the status, what it says on stderr (TREE for the tree)
CASES = {
    "a program run without the root": (
        "arm64-run.sh", ["/bin/true"], 1,
        "arm64-run: no arm64 root at TREE/build/arm64-root: make it with scripts/make-arm64-root.sh "
        "(or make arm64-root)\n"),
    "the root entered with no command": (
        "in-arm64-root.sh", [], 2, "usage: TREE/scripts/in-arm64-root.sh [--share FOLDER]... COMMAND [ARGS...]\n"),
    "a folder to share that is not there": (
        "in-arm64-root.sh", ["--share", "TREE/chybí", "true"], 1,
        "in-arm64-root: no folder to share at 'TREE/chybí'\n"),
    "the root entered before it is made": (
        "in-arm64-root.sh", ["true"], 1,
        "make-arm64-root: no arm64 root at TREE/build/arm64-root: make it with scripts/make-arm64-root.sh "
        "(or make arm64-root)\n"),
}


@pytest.mark.parametrize("case", CASES)
def test_it_says_what_is_amiss(tree_without_root, case):
    script, arguments, status, says = CASES[case]
    tree = str(tree_without_root)
    done = subprocess.run([f"{tree}/scripts/{script}", *(a.replace("TREE", tree) for a in arguments)],
                          capture_output=True, text=True)
    assert (done.returncode, done.stderr, done.stdout) == (status, says.replace("TREE", tree), "")
    assert not (tree_without_root / "build").exists(), "it made something"
