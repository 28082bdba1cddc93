#!/usr/bin/env bash
# Runs an arm64 (aarch64) Linux program on this machine, which cannot run its
# code: under the emulator of the arm64 root (roots.txt), with the root's
# arm64 libraries, plugins and fonts where the program looks for its own, and
# everything else (the display, the caller's files) as the caller has it. In
# the root itself (the build, which runs its icon tool) the root's own
# emulator runs it. The program becomes the emulator's process, in this one:
# its status, its signals and its process id are the program's.
# Usage: arm64-run.sh PROGRAM [ARGS...]
exec "${BASH_SOURCE[0]%/*}/root.sh" run arm64 "$@"
