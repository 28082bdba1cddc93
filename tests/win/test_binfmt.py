"""The kernel's i386 emulation as two 32-bit test runs at once register it
(make test beside make test-debian-13): each adds an entry of its own, and
takes away its own alone, so that the other run's 32-bit programs still
start. The entries are the kernel's, seen by every namespace."""
import os
import subprocess
from pathlib import Path

import pytest

pytestmark = pytest.mark.skipif(os.geteuid() != 0, reason="binfmt_misc is written as root")

BINFMT = Path("/proc/sys/fs/binfmt_misc")


@pytest.fixture(scope="module")
def register(source):
    script = str(source / "tests" / "win" / "i386-binfmt.sh")
    root = subprocess.run([str(source / "roots" / "root.sh"), "where", "win32"], check=True, capture_output=True,
                          text=True).stdout.strip()

    def run(*arguments):
        subprocess.run([script, *(str(a) for a in arguments)], check=True)

    run.root = root
    return run


def entry_of(state):
    return BINFMT / state.read_text().split("registered ", 1)[1].strip()


def test_two_runs_at_once_each_keep_their_own_entry(register, tmp_path):
    first, second = tmp_path / "first", tmp_path / "second"
    register("add", register.root, first)
    try:
        register("add", register.root, second)
        try:
            ours = entry_of(first), entry_of(second)
            assert ours[0] != ours[1]
            for entry in ours:
                said = entry.read_text().splitlines()
                assert ["enabled", f"interpreter {register.root}/usr/bin/qemu-i386", "flags: F"] == said[:3]
            register("remove", first)
            assert (ours[0].exists(), ours[1].exists()) == (False, True)
            assert not first.exists()
        finally:
            register("remove", second)
        assert not ours[1].exists()
    finally:
        register("remove", first)  # a state already taken away is nothing to do
