"""A root entered (roots/root.sh enter): the command's status is its own, it
starts where the caller is when the root has that folder, it sees what it is
given of the environment and of the caller's folders, a writable root is
never written, and when the command ends, or its caller is killed, nothing
it started runs on and nothing stays mounted.

The root is a small one of the machine's own programs, made through
root.sh make by a stand-in for mmdebstrap, so that nothing is fetched."""
import os
import signal
import subprocess
import textwrap
import time
import uuid
from pathlib import Path

import pytest

pytestmark = pytest.mark.skipif(os.geteuid() != 0, reason="a root is entered as root")

PROGRAMS = ["/bin/sh", "/usr/bin/bash", "/usr/bin/env", "/usr/bin/sleep", "/usr/bin/cat", "/usr/bin/touch",
            "/usr/bin/setpriv"]
# Copies the programs with their libraries where the root is to be; the
# emulator root.sh checks is a static program of the machine's.
MMDEBSTRAP = textwrap.dedent("""\
    #!/usr/bin/python3
    import os, shutil, subprocess, sys
    arguments = sys.argv[1:]
    root = arguments[arguments.index(os.environ["RELEASE"]) + 1]
    for folder in ("usr/bin", "usr/lib", "usr/lib64", "usr/sbin", "etc", "root", "proc", "dev", "sys", "tmp"):
        os.makedirs(f"{root}/{folder}", exist_ok=True)
    for link in ("bin", "lib", "lib64", "sbin"):
        os.symlink(f"usr/{link}", f"{root}/{link}")
    def merged(path):
        for link in ("/bin/", "/lib/", "/lib64/", "/sbin/"):
            if path.startswith(link):
                return "/usr" + path
        return path
    needed = set()
    for program in os.environ["PROGRAMS"].split():
        needed.add(program)
        listed = subprocess.run(["ldd", program], capture_output=True, text=True).stdout
        needed.update(word for word in listed.split() if word.startswith("/"))
    for path in needed:
        real = os.path.realpath(path)
        os.makedirs(os.path.dirname(root + real), exist_ok=True)
        shutil.copy2(real, root + real)
        if merged(path) != real and not os.path.lexists(root + merged(path)):
            os.symlink(real, root + merged(path))
    shutil.copy2("/sbin/ldconfig", f"{root}/usr/bin/qemu-i386")
    shutil.copy2("/etc/os-release", f"{root}/etc/os-release")
    """)


def release():
    return next(line.split("=", 1)[1].strip('"') for line in open("/etc/os-release").read().splitlines()
                if line.startswith("VERSION_CODENAME="))


class Roots:
    """A folder of roots with the win32 root made in it, small."""

    def __init__(self, source, folder):
        self.script = str(source / "roots" / "root.sh")
        self.folder = folder
        (folder / "bin").mkdir()
        (folder / "bin" / "mmdebstrap").write_text(MMDEBSTRAP)
        (folder / "bin" / "mmdebstrap").chmod(0o755)
        self.env = dict(os.environ, TAJNOVEC_ROOTS=str(folder / "roots"), RELEASE=release(),
                        PROGRAMS=" ".join(PROGRAMS), PATH=f"{folder / 'bin'}:{os.environ['PATH']}")
        subprocess.run([self.script, "make", "win32"], env=self.env, check=True, stdout=subprocess.DEVNULL)
        self.root = folder / "roots" / "win32"

    def enter(self, *arguments, cwd="/", env=None, **output):
        return subprocess.run([self.script, "enter", "win32", *arguments], cwd=cwd,
                              env=dict(self.env, **(env or {})), capture_output=True, text=True, timeout=60,
                              **output)

    def popen(self, *arguments):
        return subprocess.Popen([self.script, "enter", "win32", *arguments], env=self.env)


@pytest.fixture(scope="module")
def roots(source, tmp_path_factory):
    return Roots(source, tmp_path_factory.mktemp("roots"))


def processes_marked(mark):
    """The processes whose environment holds `mark`."""
    found = []
    for entry in Path("/proc").iterdir():
        if entry.name.isdigit():
            try:
                if mark.encode() in (entry / "environ").read_bytes().split(b"\0"):
                    found.append(int(entry.name))
            except OSError:
                pass
    return found


def mounted_under(path):
    return [line for line in Path("/proc/self/mountinfo").read_text().splitlines() if str(path) in line]


# case: the command, the status it ends with
STATUSES = {
    "success": ("exit 0", 0),
    "a failure": ("exit 3", 3),
    "the last status there is": ("exit 255", 255),
    "a signal": ("kill -TERM $$", 128 + signal.SIGTERM),
}


@pytest.mark.parametrize("case", STATUSES)
def test_the_status_is_the_commands(roots, case):
    command, status = STATUSES[case]
    assert roots.enter("sh", "-c", command).returncode == status


def test_the_command_starts_where_the_caller_is_when_the_root_has_that_folder(roots, tmp_path):
    shared = tmp_path / "sdílená složka"
    shared.mkdir()
    assert roots.enter("--share", str(shared), "sh", "-c", "pwd", cwd=shared).stdout == f"{shared}\n"
    assert roots.enter("sh", "-c", "pwd", cwd=tmp_path).stdout == "/\n"


def test_a_shared_folder_is_there_at_its_own_path_both_ways(roots, tmp_path):
    (tmp_path / "in").write_text("z venku\n")
    done = roots.enter("--share", str(tmp_path), "sh", "-c", 'cat "$0/in" && echo zevnitř >"$0/out"', str(tmp_path))
    assert (done.returncode, done.stdout) == (0, "z venku\n"), done.stderr
    assert (tmp_path / "out").read_text() == "zevnitř\n"


def test_another_user_reaches_a_shared_folder_and_writes_in_tmp_as_on_a_machine(roots, tmp_path):
    """A build run as nobody in the root (the second build of every download)
    passes through the folders on a shared folder's way that the root lacks,
    and writes in /tmp, as it would on a machine."""
    deep = tmp_path / "na cestě" / "sdílená"
    deep.mkdir(parents=True)
    for folder in (tmp_path, deep.parent):
        folder.chmod(0o711)
    (deep / "in").write_text("čte nobody\n")
    (deep / "in").chmod(0o644)
    done = roots.enter("--share", str(deep), "setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                       "sh", "-c", 'cat "$0/in" && touch /tmp/nobody', str(deep))
    assert (done.returncode, done.stdout) == (0, "čte nobody\n"), done.stderr


def test_a_root_is_not_made_again_from_inside_it(roots, source):
    """Made from inside, the root would be the root the command runs in."""
    done = roots.enter("--share", str(source), "bash", str(source / "roots" / "root.sh"), "make", "win32", "--again")
    assert (done.returncode, done.stderr) == (1, "root: this runs in the win32 root, which is made from outside it\n")
    assert (roots.root / "etc" / "os-release").exists()


def environment_seen(roots, *options):
    done = roots.enter(*options, "env", env={"TAJNOVEC_CALLER": "yes", "XDG_RUNTIME_DIR": "/run/user/0",
                                              "TMPDIR": "/var/tmp", "TERM": "xterm"})
    assert done.returncode == 0, done.stderr
    return dict(line.split("=", 1) for line in done.stdout.splitlines())


def test_the_environment_is_the_roots_own_with_what_is_given(roots):
    seen = environment_seen(roots, "--env", "ZPRAVA=dobrý den")
    assert {key: seen.get(key) for key in ("HOME", "TERM", "ZPRAVA", "TAJNOVEC_CALLER")} \
        == {"HOME": "/root", "TERM": "xterm", "ZPRAVA": "dobrý den", "TAJNOVEC_CALLER": None}
    assert seen["PATH"].split(":")[-1] == "/bin"


def test_the_environment_kept_leaves_out_what_belongs_to_the_callers_session(roots):
    seen = environment_seen(roots, "--keep-env")
    assert {key: seen.get(key) for key in ("HOME", "TAJNOVEC_CALLER", "XDG_RUNTIME_DIR", "TMPDIR")} \
        == {"HOME": "/root", "TAJNOVEC_CALLER": "yes", "XDG_RUNTIME_DIR": None, "TMPDIR": None}


@pytest.mark.parametrize("writable, kept", [(True, False), (False, True)], ids=["writable", "as it is"])
def test_a_writable_root_is_never_written(roots, writable, kept):
    written = roots.root / "etc" / f"written-{uuid.uuid4()}"
    done = roots.enter(*(["--writable"] if writable else []), "sh", "-c", f"touch /etc/{written.name} && cat /etc/{written.name}")
    try:
        assert done.returncode == 0, done.stderr
        assert written.exists() == kept
    finally:
        written.unlink(missing_ok=True)


def test_nothing_started_runs_on_and_nothing_stays_mounted_when_the_command_ends(roots):
    mark = f"TAJNOVEC_RUN={uuid.uuid4()}"
    done = roots.enter("--env", mark, "sh", "-c", "sleep 300 & sleep 300 & exit 0")
    assert done.returncode == 0, done.stderr
    assert processes_marked(mark) == []
    assert mounted_under(roots.root) == []


def test_nothing_runs_on_when_the_caller_is_killed(roots):
    mark = f"TAJNOVEC_RUN={uuid.uuid4()}"
    session = roots.popen("--env", mark, "sh", "-c", "sleep 300 & sleep 300")
    try:
        deadline = time.monotonic() + 30
        while len(processes_marked(mark)) < 3 and time.monotonic() < deadline:
            time.sleep(0.05)
        assert len(processes_marked(mark)) >= 3, "the command did not start"
        session.kill()  # bubblewrap itself, which root.sh became
        session.wait()
        deadline = time.monotonic() + 10
        while processes_marked(mark) and time.monotonic() < deadline:
            time.sleep(0.05)
        assert processes_marked(mark) == []
    finally:
        session.kill()
        session.wait()
