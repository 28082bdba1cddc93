"""Every download built once more, from nothing, as somebody else on another
machine would (build-again.sh): the .deb for amd64 and for arm64 (built in
the arm64 root, as the first was), for both Windows architectures the
executable, the zip and the MSI, and the page with the web app's zip. The
second build differs from the project's own in everything a build may leak
(the folder and its depth, the user, the host name, the time zone, the
locale, the umask, the number of cores and jobs, the time of day), and each
download must be byte for byte the first's. Where one differs, diffoscope
shows how.
Option: --builds-root, the folder of the project's own builds, one for each
folder that packaging/downloads.txt names."""
import os
import shutil
import subprocess

import pytest

from harness import SOURCE, copy_source

# The downloads, where a build makes them (packaging/downloads.txt).
DOWNLOADS = [line.split("|")[0] for line in subprocess.run([str(SOURCE / "scripts" / "downloads.sh")], check=True,
                                                         capture_output=True, text=True).stdout.splitlines()]
# What decides what a build makes, as its configure options, not what the tests add.
DECIDING = ["CMAKE_BUILD_TYPE", "CMAKE_CXX_FLAGS_RELEASE", "CMAKE_CXX_FLAGS_MINSIZEREL",
            "CMAKE_INTERPROCEDURAL_OPTIMIZATION", "TAJNOVEC_DISTRO_FLAGS", "TAJNOVEC_LINKER", "CMAKE_TOOLCHAIN_FILE"]
# The second build's machine and person.
USER, GROUP, HOST, ZONE, LATER, JOBS = "nobody", "nogroup", "reproducible-elsewhere", "KIRI-14", "+9541h", "3"


def sums(source, root):
    """Each download's SHA-256, by its name under `root`."""
    done = subprocess.run([str(source / "scripts" / "sha256sums.sh"), str(root)], capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    return {name: digest for digest, name in (line.split("  ", 1) for line in done.stdout.splitlines())}


def configuration_of(build, source, copy):
    """An existing build's configuration as -D options; a path into the
    source (the toolchain file) made a path into the copy."""
    cache = dict(line.split("=", 1) for line in (build / "CMakeCache.txt").read_text().splitlines()
                 if "=" in line and not line.startswith(("#", "//")))
    options = []
    for name in DECIDING:
        value = next((value for key, value in cache.items() if key.split(":")[0] == name), "")
        if value:
            if value.startswith(f"{source}/"):
                value = f"{copy}{value[len(str(source)):]}"
            options.append(f"-D{name}={value}")
    return options


@pytest.fixture(scope="module")
def builds(options):
    """Each build that makes a download, by its folder's name."""
    found = {name: options.builds_root / name for name in dict.fromkeys(path.split("/")[0] for path in DOWNLOADS)}
    for name, build in found.items():
        assert (build / "CMakeCache.txt").is_file(), f"no {name} build in {build}: make test builds them all"
    return found


@pytest.fixture(scope="module")
def first(source, builds, tmp_path_factory):
    """The project's own downloads as sha256sums.sh finds them: the Windows
    and web builds as they are, and a .deb of each Linux build as make
    package makes it."""
    root = tmp_path_factory.mktemp("first")
    for name in ("windows-i686", "windows-x64", "web"):
        (root / name).symlink_to(builds[name])
    for name in ("linux", "linux-arm64"):
        packed = subprocess.run([str(source / "scripts" / "make-deb.sh"), str(builds[name]), str(root / name)],
                                capture_output=True, text=True)
        assert packed.returncode == 0, f"cpack failed for {name}: {packed.stderr}"
    return root, sums(source, root)


@pytest.fixture(scope="module")
def second(source, builds, tmp_path_factory):
    """The second build: another user, from a copy of the source of their
    own in a folder of another name and depth, which only they can read and
    whose path has spaces, brackets, an ampersand, an apostrophe and Czech
    letters (as a downloaded archive's folder on a Czech desktop may); its
    own host name, time zone, locale and umask, on one core with another
    number of jobs, 397 days and 13 hours later. The commit's date comes as
    SOURCE_DATE_EPOCH, as a builder passes it: the copy has no history."""
    work = tmp_path_factory.mktemp("second")
    owner_only = work / "another"
    copy = owner_only / "Tajnovec (kopie) & 'Jiří' – zdrojáky"
    root = copy / "druhé sestavení (2) – ěščřžýáíéůú"
    home = work / "home"
    for folder in (root, home):
        folder.mkdir(parents=True)
    copy_source(copy)
    for name, build in builds.items():
        (root / f"{name}.options").write_text("".join(f"{option}\n" for option in
                                                      configuration_of(build, source, copy)))
    dated = subprocess.run(["git", "-C", str(source), "log", "-1", "--format=%ct"], capture_output=True, text=True)
    epoch = dated.stdout.strip() if dated.returncode == 0 else str(int((source / "CMakeLists.txt").stat().st_mtime))
    charmap = subprocess.run(["locale", "charmap"], capture_output=True, text=True).stdout.strip()
    locale = "POSIX" if charmap == "UTF-8" else "C.UTF-8"
    for passed_through in (tmp_path_factory.getbasetemp(), work):  # by them, to their own folders
        passed_through.chmod(0o711)
    subprocess.run(["chown", "-R", f"{USER}:{GROUP}", str(owner_only), str(home)], check=True)
    owner_only.chmod(0o700)
    environment = {"HOME": str(home), "USER": USER, "LOGNAME": USER, "TZ": ZONE,
                   "LC_ALL": locale, "LANG": locale, "SOURCE_DATE_EPOCH": epoch}

    def elsewhere(path, folders):
        """build-again.sh for `folders`, as that person on that machine,
        with `path` for PATH."""
        return ["unshare", "--uts", "bash", "-c", 'hostname "$0" && exec "$@"', HOST,
                "env", "-i", f"PATH={path}", *(f"{name}={value}" for name, value in environment.items()),
                "taskset", "-c", "0", "setpriv", f"--reuid={USER}", f"--regid={GROUP}",
                "--clear-groups", "faketime", "-f", LATER,
                str(copy / "tests" / "packaging" / "build-again.sh"), str(copy), str(root), JOBS, *folders]

    log = work / "second.log"
    with open(log, "w") as output:
        # The arm64 build in the arm64 root, with this folder shared into it.
        for command in (elsewhere(os.environ["PATH"], ["linux", "windows-i686", "windows-x64", "web"]),
                        [str(source / "roots" / "in-arm64-root.sh"), "--share", str(work),
                         *elsewhere("/usr/bin:/bin", ["linux-arm64"])]):
            done = subprocess.run(command, stdout=output, stderr=subprocess.STDOUT)
            if done.returncode != 0:
                break
    said = log.read_text(errors="replace")
    assert done.returncode == 0, f"the second build failed: {said[-3000:]}"
    print(f"the second build elsewhere: in '{root}' from a copy of the source in '{copy}', as {USER} on host {HOST}, "
          f"in TZ {ZONE} and locale {locale}, umask 077, one core and {JOBS} jobs, the clock {LATER} on")
    return root, sums(source, root)


def how_they_differ(one, other):
    if shutil.which("diffoscope"):
        shown = subprocess.run(["diffoscope", "--text", "-", "--max-text-report-size", "20000", str(one), str(other)],
                               capture_output=True, text=True)
    else:
        shown = subprocess.run(["cmp", str(one), str(other)], capture_output=True, text=True)
    return shown.stdout + shown.stderr


@pytest.mark.parametrize("download", DOWNLOADS)
def test_built_again_elsewhere_it_is_the_same_bytes(first, second, download):
    (first_root, first_sums), (second_root, second_sums) = first, second
    name = download
    assert name in first_sums, f"the first build has no {name}"
    assert name in second_sums, f"the second build has no {name}"
    if second_sums[name] != first_sums[name]:
        pytest.fail(f"{name} differs:\n{how_they_differ(first_root / name, second_root / name)}")
