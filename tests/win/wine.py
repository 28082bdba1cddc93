"""Windows programs run for the tests under Wine: in a Wine prefix of the
build's, quietly, on the caller's display or on a desktop of their own where
there is none (windows need a display even in a test).

Where Wine runs is a world: this machine's wine64 (Wine64) or the 32-bit root,
where qemu emulates the 32-bit code (Win32Root, in win32_root.py). A world
runs a few steps, given as a shell script whose arguments are its Wine, the
Wine server and the steps' own; the steps themselves (make a prefix, set the
screen's dots per inch, run the program) are the same in both.

The environment the launchers read:
  WINEPREFIX              the prefix (default: wineprefix beside the program,
                          wineprefix-N with WINE_DPI)
  WINE_DPI=N              a screen of N dots per inch
  TAJNOVEC_WINE_TEMPLATE  a prefix made once for the build, which a new
                          prefix is a copy of
  WINE_TMPDIR             where Wine's server keeps its socket (default:
                          beside the prefix, so it goes when the prefix goes)"""
import contextlib
import fcntl
import os
import shutil
import signal
import subprocess
import sys
from pathlib import Path

TESTS = Path(__file__).resolve().parents[1]


class LaunchError(Exception):
    """Why a program could not be run at all; the launcher says so and ends
    with 1."""


def exit_code(returncode):
    """A process's status as a shell gives it: 128+N for a signal N."""
    return 128 - returncode if returncode < 0 else returncode


class Wine64:
    """wine64 of this machine, with the server it starts."""

    def __init__(self):
        self.wine = shutil.which("wine64") or "/usr/lib/wine/wine64"
        if not os.access(self.wine, os.X_OK):
            raise LaunchError("wine64 is not installed")
        self.server = shutil.which("wineserver") or "/usr/lib/wine/wineserver64"

    def session(self, env, steps, arguments=(), shares=()):
        """Runs the script `steps` with `arguments` here, giving back its status."""
        keep_server_folder_beside_prefix(env)
        return subprocess.run(["sh", "-c", steps, "steps", self.wine, self.server, *arguments], env=env).returncode

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        return False


def keep_server_folder_beside_prefix(env):
    """Debian's Wine keeps its server's socket in a folder that the prefix's
    `wineserver` file names, relative to TMPDIR or /tmp; where there is no
    such file it makes a folder in /tmp that outlives the prefix. The file is
    written here, naming WINE_TMPDIR, so that the folder goes with the prefix.
    (Naming the folder by TMPDIR is no way: Debian's Wine 10 aborts whenever
    TMPDIR is set, freeing the environment's own string.)"""
    folder = Path(env["WINE_TMPDIR"])
    folder.mkdir(mode=0o700, parents=True, exist_ok=True)
    folder.chmod(0o700)  # Wine's server refuses a folder others may enter
    prefix = Path(env["WINEPREFIX"])
    prefix.mkdir(parents=True, exist_ok=True)
    record = prefix / "wineserver"
    record.unlink(missing_ok=True)
    # Read-only to its owner, or Wine takes it for a damaged one and makes its own.
    descriptor = os.open(record, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o400)
    with os.fdopen(descriptor, "w") as written:
        written.write(os.path.relpath(folder, os.path.realpath("/tmp")))


# A new prefix. Its server is waited for, so that the prefix is whole when it
# is copied.
MAKE_PREFIX = """
wine=$1 server=$2
"$wine" wineboot --init
status=$?
if [ $status -eq 0 ]; then "$server" -w; else "$server" -k; fi 2>/dev/null
exit $status
"""

# The program and its arguments, on a screen of WINE_DPI dots per inch where
# that is set. The program becomes the shell's process, so that a stop that
# ends the session's first process ends the program.
RUN_PROGRAM = r"""
wine=$1
shift 2
if [ -n "$WINE_DPI" ]; then
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$WINE_DPI" /f >/dev/null || exit
fi
exec "$wine" "$@"
"""


def make_template(world, template, env):
    """The build's template prefix, tried again from nothing (the last try's
    server stopped) as often as RETRIES says, before the tests fail."""
    sys.path.insert(0, str(TESTS / "desktop"))
    from desktop import attempts

    new = Path(f"{template}.new")
    for attempt in attempts("wine prefix"):
        shutil.rmtree(new, ignore_errors=True)
        if world.session(dict(env, WINEPREFIX=str(new)), MAKE_PREFIX, shares=[new.parent]) == 0:
            new.rename(template)
            return
        print(f"wine: Wine could not make a prefix in {new} (try {attempt})", file=sys.stderr)
    raise LaunchError(f"Wine could not make a prefix in {new}")


def prepare_prefix(world, env):
    """A new prefix is a copy of the build's template, made the first time
    under a lock: Wine takes about 6 s to make a prefix natively and 12 s
    emulated, a copy a fraction of a second, and a copy of a prefix no
    program has run in is as new as one."""
    template = env.get("TAJNOVEC_WINE_TEMPLATE")
    prefix = Path(env["WINEPREFIX"])
    if not template or prefix.exists():
        return
    with open(f"{template}.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not Path(template).exists():
            make_template(world, Path(template), env)
    prefix.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["cp", "-a", template, str(prefix)], check=True)


def wine_environment(arguments, environ):
    """The caller's environment as Wine takes it: a whole path to the prefix
    (Wine takes no other), its debugging quiet, and no Mono or Gecko offered."""
    env = dict(environ)
    dpi = env.get("WINE_DPI", "")
    prefix = env.get("WINEPREFIX") or str(Path(arguments[0]).resolve().parent / f"wineprefix{'-' + dpi if dpi else ''}")
    env["WINEPREFIX"] = os.path.realpath(prefix)
    # The folder of the server's socket, beside the prefix, so that it goes
    # when the prefix goes (keep_server_folder_beside_prefix); and no TMPDIR,
    # which Debian's Wine 10 cannot take.
    env.setdefault("WINE_TMPDIR", env["WINEPREFIX"] + ".tmp")
    env.pop("TMPDIR", None)
    env.setdefault("WINEDEBUG", "-all")
    overrides = env.get("WINEDLLOVERRIDES")
    env["WINEDLLOVERRIDES"] = "mscoree,mshtml=" + (f";{overrides}" if overrides else "")
    return env


@contextlib.contextmanager
def display(environ):
    """The caller's display, or a desktop of its own for the run."""
    if environ.get("DISPLAY"):
        yield environ
        return
    sys.path.insert(0, str(TESTS / "desktop"))
    from desktop import scratch_desktop

    with scratch_desktop("tajnovec-wine-") as desktop:
        env = dict(environ, DISPLAY=desktop.env["DISPLAY"])
        env.pop("WAYLAND_DISPLAY", None)
        yield env


def launch(name, world_of, arguments):
    """What a launcher does: runs `arguments` (a program and its arguments,
    or a Wine program such as msiexec or start) in the world `world_of()`
    gives, and gives back its status."""
    if not arguments:
        print(f"usage: {name} PROGRAM.exe [ARGS...]", file=sys.stderr)
        return 2
    # A stop asked for (Ctrl+C, a test's time running out) ends the run
    # through its clean-up: what the world set up is taken down again.
    for stop in (signal.SIGINT, signal.SIGTERM):
        signal.signal(stop, lambda number, frame: sys.exit(128 + number))
    try:
        # The run may start in another folder than the caller's: the program
        # is named by its whole path.
        if Path(arguments[0]).exists():
            arguments = [os.path.realpath(arguments[0]), *arguments[1:]]
        env = wine_environment(arguments, os.environ)
        with world_of() as world, display(env) as env:
            prefix_folder = Path(env["WINEPREFIX"]).parent
            prefix_folder.mkdir(parents=True, exist_ok=True)
            prepare_prefix(world, env)
            shares = [Path(a).parent for a in arguments if a.startswith("/") and Path(a).exists()] + [prefix_folder]
            return exit_code(world.session(env, RUN_PROGRAM, arguments, shares=shares))
    except LaunchError as error:
        print(f"{name}: {error}", file=sys.stderr)
        return 1
