#!/usr/bin/env bash
# The 32-bit Windows tests' setup: makes the 32-bit root (the first time; it
# is kept after) and registers the kernel's i386 emulation for the run, noting
# in STATE what it added, which win32_emulation_stop takes away.
# Usage: start-win32-emulation.sh STATE
set -euo pipefail
here=$(dirname "$0")
scripts=$here/../../scripts
"$scripts/make-win32-root.sh"
"$here/i386-binfmt.sh" add "$("$scripts/make-win32-root.sh" --where)" "$1"
