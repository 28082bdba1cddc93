#!/usr/bin/env bash
# make test's first step: as a user who is not root, says which of its steps
# need root and why, and stops before anything is installed or built, rather
# than failing halfway through.
set -euo pipefail
[[ $(id -u) -eq 0 ]] && exit 0
cat >&2 <<'ADVICE'
make test needs root for five of its steps:
  - making the 32-bit Windows tests' root (mmdebstrap makes device nodes and
    mounts in it);
  - making the arm64 root the same way, and building the arm64 program in it;
  - the 32-bit Windows tests themselves: they register qemu's i386 emulation
    with the kernel (binfmt_misc) and run Wine inside that root (bubblewrap, in
    mount and PID namespaces of their own);
  - reproducible_builds, which builds every download again as another user
    (nobody), under a host name of its own;
  - package_other_release, which makes a root of the other Debian release
    and installs the .deb there.
Run it as root (sudo make test). As yourself, this runs the Linux unit,
window and command-line tests, the sanitizer build's, the 64-bit Windows
tests and the page's:
  make check test-sanitize test-windows-x64 test-web
It leaves out make test-linux (the desktop, screen-reader, package and
second-build tests), the arm64 tests and the 32-bit Windows tests.
ADVICE
exit 1
