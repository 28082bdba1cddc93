#!/usr/bin/env bash
# Runs an arm64 (aarch64) Linux program on this machine, which cannot run its
# code: under the user-mode emulator of the arm64 root (make-arm64-root.sh),
# with the root's arm64 libraries, plugins and fonts where the program looks
# for its own, and everything else (the display, the caller's files) as the
# caller has it. In the root itself (the build, which runs its icon tool) the
# root's own emulator runs it. Nothing else is started: the program becomes
# the emulator's process, in this one, and its status, its signals and its
# process id are the program's.
# Usage: arm64-run.sh PROGRAM [ARGS...]
set -euo pipefail
stamp=.tajnovec-arm64-root
if [[ -f "/$stamp" ]]; then
  exec /usr/bin/qemu-aarch64 -L / "$@"
fi
# Where make-arm64-root.sh --where says, found without starting it.
root="$(cd "${BASH_SOURCE[0]%/*}/.." && pwd)/build/arm64-root"
[[ -f "$root/$stamp" ]] || { echo "arm64-run: no arm64 root at $root: make it with scripts/make-arm64-root.sh (or make arm64-root)" >&2; exit 1; }
exec "$root/usr/bin/qemu-aarch64" -L "$root" "$@"
