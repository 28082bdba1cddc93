#!/usr/bin/env bash
# The 32-bit Windows tests' setup: makes the win32 root (the first time; it
# is kept after) and registers the kernel's i386 emulation for the run, noting
# in STATE what it added, which win32_emulation_stop takes away.
# Usage: start-win32-emulation.sh STATE
set -euo pipefail
here=$(dirname "$0")
root=$here/../../roots/root.sh
"$root" make win32
"$here/i386-binfmt.sh" add "$("$root" where win32)" "$1"
