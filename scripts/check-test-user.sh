#!/usr/bin/env bash
# make test's first step: as a user who is not root, says which of its steps
# need root and why, and stops before anything is installed or built, rather
# than failing halfway through.
set -euo pipefail
[[ $(id -u) -eq 0 ]] && exit 0
cat >&2 <<'ADVICE'
make test needs root for three of its steps:
  - making the 32-bit Windows tests' root (mmdebstrap makes device nodes and
    mounts in it);
  - the 32-bit Windows tests themselves: they register qemu's i386 emulation
    with the kernel (binfmt_misc) and run Wine inside that root (chroot, in
    mount and PID namespaces of their own);
  - reproducible_builds, which builds every download again as another user
    (nobody), under a host name of its own.
Run it as root (sudo make test). As yourself, these run everything else:
  make check test-sanitize test-windows-x64 test-web
ADVICE
exit 1
