"""scripts/install-deps.sh as each kind of user meets it, with stand-ins for
dpkg-query, id, sudo and apt-get on the PATH that record what they were
asked: root installs; a user with sudo installs through it; a user who may
not is told the packages and the command, and nothing is run. And the tasks'
sets: each command's packages are those of the commands it builds on."""
import re
import subprocess

import pytest


@pytest.fixture(scope="module")
def install_deps(source):
    return source / "scripts" / "install-deps.sh"


@pytest.fixture(scope="module")
def packages(install_deps):
    """What a task installs, as --list gives it."""
    def of(task):
        done = subprocess.run([str(install_deps), "--list", task], capture_output=True, text=True)
        assert done.returncode == 0, f"--list {task} failed: {done.stderr}"
        return set(done.stdout.split())
    return of


# (smaller, larger): every package of the first is one of the second's.
WITHIN = [("run", "package"), ("package", "check"),
          *((task, "test") for task in ("check", "arm64", "windows", "web", "release", "fresh-debian")),
          *((task, "release") for task in ("package", "arm64", "windows", "web")),
          ("test", "screenshots")]


@pytest.mark.parametrize("smaller, larger", WITHIN, ids=[f"{a} within {b}" for a, b in WITHIN])
def test_a_task_installs_what_the_tasks_it_builds_on_do(packages, smaller, larger):
    assert packages(smaller) - packages(larger) == set(), f"make {smaller} installs what make {larger} does not"


def test_make_check_installs_shellcheck_which_it_runs(packages):
    assert "shellcheck" in packages("check")


@pytest.mark.parametrize("task", ["package", "windows"])
@pytest.mark.parametrize("package", ["wine64", "chromium", "mmdebstrap"])
def test_a_build_installs_nothing_only_the_tests_need(packages, task, package):
    assert package not in packages(task)


def stand_ins(folder, log, uid, sudo_answer, groups, installed):
    """The programs install-deps.sh asks, as this kind of user's machine
    answers: dpkg-query for every package or for none, id, apt-get and sudo
    (absent where sudo_answer is None) noting what they were asked."""
    folder.mkdir()
    programs = {
        "dpkg-query": ('#!/bin/sh\nfor p in "$@"; do case $p in -*) ;; *) echo "$p install ok installed";; esac; done\n'
                       if installed else "#!/bin/sh\nexit 1\n"),
        "id": f'#!/bin/sh\ncase $1 in -u) echo {uid};; -nG) echo {groups};; *) exec /usr/bin/id "$@";; esac\n',
        "apt-get": f'#!/bin/sh\necho "apt-get $*" >>"{log}"\n',
    }
    if sudo_answer is not None:
        programs["sudo"] = f'#!/bin/sh\n[ "$1 $2" = "-n true" ] && exit {sudo_answer}\necho "sudo $*" >>"{log}"\n'
    for name, text in programs.items():
        (folder / name).write_text(text)
        (folder / name).chmod(0o755)


# case: uid, what `sudo -n true` answers (None: no sudo), groups, everything installed,
#   status, what is run (a regex over the stand-ins' log; None: nothing), what stderr says (a regex)
USERS = {
    "root installs": (0, None, "root", False, 0, r"^apt-get install .*cmake", ""),
    "a user with sudo without a password installs through it":
        (1000, 0, "users", False, 0, r"^sudo env DEBIAN_FRONTEND=noninteractive apt-get install .*cmake", ""),
    "a user who may not use sudo is told what and how":
        (1000, 1, "users", False, 1, None, r"apt-get install --no-install-recommends .*cmake"),
    "a user without sudo is told what and how": (1000, None, "users", False, 1, None, r"installing them needs root"),
    "nothing is missing: nothing is run": (1000, None, "users", True, 0, None, ""),
}


@pytest.mark.parametrize("case", USERS)
def test_each_kind_of_user(install_deps, tmp_path, case):
    uid, sudo_answer, groups, installed, status, ran, says = USERS[case]
    log = tmp_path / "log"
    log.touch()
    stand_ins(tmp_path / "bin", log, uid, sudo_answer, groups, installed)
    done = subprocess.run([str(install_deps), "package"], env={"PATH": f"{tmp_path / 'bin'}:/usr/bin:/bin"},
                          stdin=subprocess.DEVNULL, capture_output=True, text=True)
    asked = log.read_text()
    assert done.returncode == status, done.stderr
    if ran is None:
        assert asked == "", "it ran what it should have left"
    else:
        assert re.search(ran, asked, re.M), f"it did not run /{ran}/"
    assert re.search(says, done.stderr), f"stderr does not say /{says}/"
