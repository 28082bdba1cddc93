"""The 32-bit root as a world Wine runs in (see wine.py), for a machine that
cannot run 32-bit code: Wine of the win32 root (roots/roots.txt), where qemu
emulates Wine's 32-bit loader and the program, through binfmt_misc
(i386-binfmt.sh). Wine's server and 64-bit helpers run natively.

Each session enters the root as roots/root.sh enters one: when it ends,
Wine's server and whatever the program started end too, and nothing stays
mounted."""
import os
import shutil
import subprocess
import tempfile

from wine import TESTS, LaunchError

SOURCE = TESTS.parent
ROOT = SOURCE / "roots" / "root.sh"


class Win32Root:
    """Wine of the 32-bit root; the kernel's i386 emulation registered while
    the world is open, where the caller has not registered it."""

    wine = "/usr/lib/wine/wine64"
    # The native 64-bit server of the root's Wine.
    server = "/usr/lib/wine/wineserver64"

    def __init__(self):
        if subprocess.run([str(ROOT), "check", "win32"]).returncode != 0:
            raise LaunchError("no 32-bit root")
        self.root = subprocess.run([str(ROOT), "where", "win32"], check=True, capture_output=True,
                                   text=True).stdout.strip()
        if os.geteuid() != 0:
            raise LaunchError("entering the 32-bit root needs root")
        self.binfmt = TESTS / "win" / "i386-binfmt.sh"
        self.work = None

    def __enter__(self):
        self.work = tempfile.mkdtemp(prefix="tajnovec-win32-")
        self.state = os.path.join(self.work, "binfmt")
        if subprocess.run([str(self.binfmt), "add", self.root, self.state]).returncode != 0:
            self.__exit__()
            raise LaunchError("the i386 emulation could not be registered")
        return self

    def __exit__(self, *exc):
        subprocess.run([str(self.binfmt), "remove", self.state])
        shutil.rmtree(self.work, ignore_errors=True)
        return False

    def session(self, env, steps, arguments=(), shares=()):
        """Runs the script `steps` with `arguments` in the root, with the
        caller's environment and folders in `shares` (and this source tree,
        with its builds) at the same paths; then stops Wine's server at once
        (its services would linger over a second before it ends by itself),
        which saves the prefix's registry before the session ends. The
        server's socket is in the session's own /tmp, gone when it ends: the
        prefix names no folder of its own for it, and there is no TMPDIR.
        Wine is told of its native server (WINESERVER)."""
        then_stop = f'({steps})\nstatus=$?\n"$2" -k 2>/dev/null\n"$2" -w 2>/dev/null\nexit $status\n'
        folders = [option for share in [SOURCE, *shares] for option in ("--share", str(share))]
        return subprocess.run([str(ROOT), "enter", "win32", "--keep-env", *folders, "sh", "-c", then_stop, "steps",
                               self.wine, self.server, *arguments], env=dict(env, WINESERVER=self.server)).returncode
