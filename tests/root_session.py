"""Programs run for the tests in a Debian root of their own (the 32-bit
Windows root, a root of another Debian release), as root.

Each session has mount and PID namespaces of its own: when it ends, whatever
it started ends too, and nothing stays mounted. The session's first process
(the namespace's init) is the caller itself, forked: it mounts what the root
needs, enters it and runs the steps there. The X display is the caller's, so
tools outside the root drive the program's windows.

A root may be entered writable: the session then sees it through an overlay
whose changes are kept in memory and go with the session, so that the root
itself is never written and every session finds it as it was made."""
import ctypes
import os
import signal
import subprocess
import sys
import traceback

CLONE_NEWNS, CLONE_NEWPID = 0x00020000, 0x20000000
MS_BIND, MS_REC, MS_PRIVATE = 0x1000, 0x4000, 0x40000
PR_SET_PDEATHSIG = 1

libc = ctypes.CDLL("libc.so.6", use_errno=True)
libc.mount.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_char_p, ctypes.c_ulong, ctypes.c_char_p]


def exit_code(returncode):
    """A process's status as a shell gives it: 128+N for a signal N."""
    return 128 - returncode if returncode < 0 else returncode


def runner(env):
    """How a session runs a command: in `env`, giving back its status."""
    return lambda command, **output: subprocess.run(command, env=env, **output).returncode


def checked(result, what):
    if result != 0:
        number = ctypes.get_errno()
        raise OSError(number, f"{what}: {os.strerror(number)}")


def mount(source, target, kind=None, flags=0, data=None):
    checked(libc.mount(source and os.fsencode(source), os.fsencode(target), kind and kind.encode(), flags,
                       data and os.fsencode(data)), f"mount {target}")


def die_with_parent(parent=None):
    """The kernel kills this process when the one that started it ends, however
    it ends; if `parent` has ended already, this one ends now. (A namespace's
    init cannot see its parent, which is outside.)"""
    checked(libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0), "prctl")
    if parent is not None and os.getppid() != parent:
        os._exit(1)


def session(root, env, steps, shares=(), writable=False):
    """Runs `steps(run)` in `root`, where run(command) gives back a command's
    status in `env`, in namespaces of their own, with the caller's folders in
    `shares` at the same paths; gives back what `steps` gave."""
    shares = [os.path.realpath(share) for share in shares]
    caller = os.getpid()
    namespaces = os.fork()
    if namespaces == 0:
        _in_child(lambda: _enter_namespaces(caller, root, env, steps, shares, writable, os.getcwd()))
    try:
        return os.waitstatus_to_exitcode(os.waitpid(namespaces, 0)[1])
    finally:
        try:
            os.kill(namespaces, signal.SIGKILL)
            os.waitpid(namespaces, 0)
        except (ProcessLookupError, ChildProcessError):
            pass


def _in_child(body):
    """A forked process: runs `body` and ends with its status, never returning
    into the caller's code."""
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


def _enter_namespaces(caller, root, env, steps, shares, writable, folder):
    die_with_parent(caller)
    checked(libc.unshare(CLONE_NEWNS | CLONE_NEWPID), "unshare")
    # Nothing mounted here reaches the machine's own mounts.
    mount(None, "/", flags=MS_REC | MS_PRIVATE)
    init = os.fork()  # the first process in the new PID namespace
    if init == 0:
        _in_child(lambda: _run_inside(root, env, steps, shares, writable, folder))
    return os.waitstatus_to_exitcode(os.waitpid(init, 0)[1])


def _run_inside(root, env, steps, shares, writable, folder):
    die_with_parent()
    if writable:
        # The overlay's layers in memory, on the root's own /mnt (a mount of
        # this namespace, which the overlay's lower layer does not see).
        layers = f"{root}/mnt"
        mount("tmpfs", layers, "tmpfs")
        for layer in ("changes", "work", "root"):
            os.mkdir(f"{layers}/{layer}")
        mount("overlay", f"{layers}/root", "overlay",
              data=f"lowerdir={root},upperdir={layers}/changes,workdir={layers}/work")
        root = f"{layers}/root"
    # The root's own /proc, the machine's /dev and /sys, a /tmp of its own and
    # the caller's folders.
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
    return steps(runner(env))
