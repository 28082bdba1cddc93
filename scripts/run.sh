#!/usr/bin/env bash
# Opens the program on the user's display, or says plainly why it cannot.
# Usage: run.sh PROGRAM   |   run.sh --check  (only whether there is a display)
set -euo pipefail
program=${1:?usage: run.sh PROGRAM | --check}
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set). Run it in a desktop session, or headless with: xvfb-run build/app/app/tajnovec" >&2
  exit 1
fi
[[ "$program" == --check ]] && exit 0
exec "$program"
