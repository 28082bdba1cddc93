"""A root is made from the machine's own apt sources and proxy: with apt
configured (APT_CONFIG) to use other mirrors, in either sources format,
roots/root.sh hands mmdebstrap those mirrors' lines
(backports added beside them) and the proxy setting, and no source besides;
with no source for the machine's own release, it stops before doing anything
and says what it needs. The mirrors are folders that nothing is fetched
from: mmdebstrap is a stand-in that notes what it was given."""
import os
import subprocess

import pytest

PROXY = 'Acquire::http::Proxy "http://proxy.example.invalid:3142";'
# Notes its arguments, and leaves what the script checks of a made root.
MMDEBSTRAP = """#!/bin/sh
printf '%s\\n' "$@" >"$MMDEBSTRAP_ARGUMENTS"
for argument in "$@"; do
  if [ "$previous" = "$RELEASE" ]; then mkdir -p "$argument/usr/bin" && cp /sbin/ldconfig "$argument/usr/bin/qemu-i386"; fi
  previous=$argument
done
"""


def machine_release():
    return next(line.split("=", 1)[1].strip('"') for line in open("/etc/os-release").read().splitlines()
                if line.startswith("VERSION_CODENAME="))


R = machine_release()
MIRROR, SECURITY, OTHER = "file:MIRRORS/debian", "file:MIRRORS/debian-security", "file:MIRRORS/other"
# case: sources.list, a deb822 file in sources.list.d, and the lines mmdebstrap must get
MADE = {
    "one-line sources of another mirror": (
        [f"deb {MIRROR} {R} main contrib", f"deb {MIRROR} {R}-updates main",
         f"deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] {SECURITY} {R}-security main",
         f"deb-src {MIRROR} {R} main"], None,
        [f"deb {MIRROR}/ {R} main", f"deb {MIRROR}/ {R}-updates main", f"deb {SECURITY}/ {R}-security main",
         f"deb {MIRROR}/ {R}-backports main"]),
    "deb822 sources of another mirror": (
        [], ["Types: deb", f"URIs: {MIRROR}", f"Suites: {R} {R}-updates {R}-backports",
             "Components: main non-free-firmware"],
        [f"deb {MIRROR}/ {R} main", f"deb {MIRROR}/ {R}-updates main", f"deb {MIRROR}/ {R}-backports main"]),
    "a third-party source beside Debian's": (
        [f"deb {MIRROR} {R} main", f"deb {OTHER} stable main"], None,
        [f"deb {MIRROR}/ {R} main", f"deb {MIRROR}/ {R}-backports main"]),
}
# case: sources.list with no source for the machine's release
REFUSED = {
    "no source for the machine's release": [f"deb {MIRROR} bullseye main", f"deb {OTHER} stable main"],
    "no source at all": [],
}


class Machine:
    """An apt configuration of its own, and the stand-in mmdebstrap."""

    def __init__(self, folder, source):
        self.folder = folder
        self.script = source / "roots" / "root.sh"
        self.root = folder / "roots" / "win32"
        self.arguments = folder / "arguments"
        (folder / "bin").mkdir()
        (folder / "bin" / "mmdebstrap").write_text(MMDEBSTRAP)
        (folder / "bin" / "mmdebstrap").chmod(0o755)
        (folder / "apt" / "sources.list.d").mkdir(parents=True)

    def lines(self, lines):
        return [line.replace("MIRRORS", str(self.folder / "mirrors")) for line in lines]

    def configure(self, listed, deb822):
        (self.folder / "apt" / "sources.list").write_text("".join(f"{line}\n" for line in self.lines(listed)))
        if deb822:
            (self.folder / "apt" / "sources.list.d" / "mirror.sources").write_text(
                "".join(f"{line}\n" for line in self.lines(deb822)))
        (self.folder / "apt" / "apt.conf").write_text(
            f'Dir::Etc::sourcelist "{self.folder}/apt/sources.list";\n'
            f'Dir::Etc::sourceparts "{self.folder}/apt/sources.list.d";\n{PROXY}\n')

    def make_root(self, *arguments):
        env = dict(os.environ, APT_CONFIG=str(self.folder / "apt" / "apt.conf"),
                   PATH=f"{self.folder / 'bin'}:{os.environ['PATH']}", TAJNOVEC_ROOTS=str(self.root.parent),
                   MMDEBSTRAP_ARGUMENTS=str(self.arguments), RELEASE=R)
        return subprocess.run([str(self.script), *arguments, "win32"], env=env, capture_output=True, text=True)

    def given(self):
        """What mmdebstrap was given: its options, and the sources that
        follow the suite and the root."""
        given = self.arguments.read_text().splitlines()
        at = given.index(R)
        return given[:at], given[at + 2:]


@pytest.fixture
def machine(source, tmp_path):
    return Machine(tmp_path, source)


@pytest.fixture(params=MADE)
def made(request, machine):
    listed, deb822, wanted = MADE[request.param]
    machine.configure(listed, deb822)
    done = machine.make_root("make")
    assert done.returncode == 0, done.stdout + done.stderr
    return machine, machine.lines(wanted)


def test_mmdebstrap_gets_the_machines_sources_and_no_other(made):
    machine, wanted = made
    assert sorted(machine.given()[1]) == sorted(wanted)


def test_mmdebstrap_gets_the_proxy(made):
    machine, _ = made
    assert f"--aptopt={PROXY}" in machine.given()[0]


def test_the_root_is_finished(made):
    machine, _ = made
    assert machine.make_root("check").returncode == 0
    assert not machine.root.with_name("win32.partial").exists()


@pytest.mark.parametrize("case", REFUSED)
def test_without_a_source_for_the_release_it_says_so_and_makes_nothing(machine, case):
    machine.configure(REFUSED[case], None)
    done = machine.make_root("make")
    assert done.returncode == 1, done.stdout + done.stderr
    assert f"has no source for Debian {R}" in done.stdout + done.stderr
    assert [path.name for path in (machine.arguments, machine.root, machine.root.with_name("win32.partial"))
            if path.exists()] == [], "it went on to make the root"
