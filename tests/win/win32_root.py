"""The 32-bit root as a world Wine runs in (see wine.py), for a machine that
cannot run 32-bit code: Wine of the root (scripts/make-win32-root.sh), where
qemu emulates Wine's 32-bit loader and the program, through binfmt_misc
(i386-binfmt.sh). Wine's server and 64-bit helpers run natively.

Each session is one of root_session.py's: when it ends, Wine's server and
whatever the program started end too, and nothing stays mounted."""
import os
import shutil
import subprocess
import tempfile

import root_session
from wine import TESTS, LaunchError

SOURCE = TESTS.parent


class Win32Root:
    """Wine of the 32-bit root; the kernel's i386 emulation registered while
    the world is open, where the caller has not registered it."""

    wine = "/usr/lib/wine/wine64"
    # The native 64-bit server of the root's Wine.
    server = "/usr/lib/wine/wineserver64"

    def __init__(self):
        make_root = SOURCE / "scripts" / "make-win32-root.sh"
        if subprocess.run([str(make_root), "--check"]).returncode != 0:
            raise LaunchError("no 32-bit root")
        self.root = subprocess.run([str(make_root), "--where"], check=True, capture_output=True,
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

    def session(self, env, steps, shares=()):
        """Runs `steps(run, self)` in the root (root_session.py says how),
        with the caller's folders in `shares` (and this source tree, with its
        builds) at the same paths; then stops Wine's server at once (its
        services would linger over a second before it ends by itself), which
        saves the prefix's registry before the namespace ends."""
        # The server's socket in the session's own /tmp, gone when it ends: the
        # prefix names no folder of its own for it, and there is no TMPDIR.
        inner = dict(env, HOME="/root", PATH="/usr/local/bin:/usr/bin:/bin", WINESERVER=self.server)

        def steps_then_stop(run):
            status = steps(run, self)
            run([self.server, "-k"], stderr=subprocess.DEVNULL)
            run([self.server, "-w"], stderr=subprocess.DEVNULL)
            return status

        return root_session.session(self.root, inner, steps_then_stop, shares=[SOURCE, *shares])
