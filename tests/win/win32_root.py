"""The 32-bit root as a world Wine runs in (see wine.py), for a machine that
cannot run 32-bit code: Wine of the root (scripts/make-win32-root.sh), where
qemu emulates Wine's 32-bit loader and the program, through binfmt_misc
(i386-binfmt.sh). Wine's server and 64-bit helpers run natively.

Each session has mount and PID namespaces of its own: when it ends, Wine's
server and whatever the program started end too, and nothing stays mounted.
The session's first process (the namespace's init) is this program itself,
forked: it mounts what the root needs, enters it and runs the steps there.
The X display is the caller's, so tools outside the root drive the program's
windows."""
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import traceback

from wine import TESTS, LaunchError, exit_code, runner

SOURCE = TESTS.parent
CLONE_NEWNS, CLONE_NEWPID = 0x00020000, 0x20000000
MS_BIND, MS_REC, MS_PRIVATE = 0x1000, 0x4000, 0x40000
PR_SET_PDEATHSIG = 1

libc = ctypes.CDLL("libc.so.6", use_errno=True)
libc.mount.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_char_p, ctypes.c_ulong, ctypes.c_void_p]


def checked(result, what):
    if result != 0:
        number = ctypes.get_errno()
        raise OSError(number, f"{what}: {os.strerror(number)}")


def mount(source, target, kind=None, flags=0):
    checked(libc.mount(source and os.fsencode(source), os.fsencode(target), kind and kind.encode(), flags, None),
            f"mount {target}")


def die_with_parent(parent=None):
    """The kernel kills this process when the one that started it ends, however
    it ends; if `parent` has ended already, this one ends now. (A namespace's
    init cannot see its parent, which is outside.)"""
    checked(libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0), "prctl")
    if parent is not None and os.getppid() != parent:
        os._exit(1)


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
        """Runs `steps(run, self)` in the root, in namespaces of their own,
        with the caller's folders in `shares` (and this source tree, with its
        builds) at the same paths; then stops Wine's server at once (its
        services would linger over a second before it ends by itself), which
        saves the prefix's registry before the namespace ends."""
        shares = [str(SOURCE), *(os.path.realpath(share) for share in shares)]
        inner = dict(env, HOME="/root", PATH="/usr/local/bin:/usr/bin:/bin", WINESERVER=self.server,
                     WINE_TMPDIR="/tmp", TMPDIR="/tmp")  # the session's own /tmp, gone when it ends
        caller = os.getpid()
        namespaces = os.fork()
        if namespaces == 0:
            self._in_child(lambda: self._enter_namespaces(caller, inner, steps, shares, os.getcwd()))
        try:
            return os.waitstatus_to_exitcode(os.waitpid(namespaces, 0)[1])
        finally:
            try:
                os.kill(namespaces, signal.SIGKILL)
                os.waitpid(namespaces, 0)
            except (ProcessLookupError, ChildProcessError):
                pass

    @staticmethod
    def _in_child(body):
        """A forked process: runs `body` and ends with its status, never
        returning into the caller's code."""
        status = 1
        try:
            for stop in (signal.SIGINT, signal.SIGTERM):
                signal.signal(stop, signal.SIG_DFL)
            status = body()
        except BaseException:
            traceback.print_exc()
        finally:
            sys.stderr.flush()
            os._exit(exit_code(status) & 0xFF)

    def _enter_namespaces(self, caller, env, steps, shares, folder):
        die_with_parent(caller)
        checked(libc.unshare(CLONE_NEWNS | CLONE_NEWPID), "unshare")
        # Nothing mounted here reaches the machine's own mounts.
        mount(None, "/", flags=MS_REC | MS_PRIVATE)
        init = os.fork()  # the first process in the new PID namespace
        if init == 0:
            self._in_child(lambda: self._run_inside(env, steps, shares, folder))
        return os.waitstatus_to_exitcode(os.waitpid(init, 0)[1])

    def _run_inside(self, env, steps, shares, folder):
        die_with_parent()
        root = self.root
        # The root's own /proc, the machine's /dev and /sys, a /tmp of its own
        # (Wine's server socket lives there) and the caller's folders.
        mount("proc", f"{root}/proc", "proc")
        mount("/dev", f"{root}/dev", flags=MS_BIND | MS_REC)
        mount("/sys", f"{root}/sys", flags=MS_BIND | MS_REC)
        mount("tmpfs", f"{root}/tmp", "tmpfs")
        for share in shares:
            os.makedirs(root + share, exist_ok=True)
            mount(share, root + share, flags=MS_BIND)
        os.chroot(root)
        try:
            os.chdir(folder)
        except OSError:
            os.chdir("/")
        run = runner(env)
        status = steps(run, self)
        run([self.server, "-k"], stderr=subprocess.DEVNULL)
        run([self.server, "-w"], stderr=subprocess.DEVNULL)
        return status
