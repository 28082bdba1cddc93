#!/usr/bin/env bash
# Opens the program on the user's display, or says plainly why it cannot.
set -euo pipefail
program=${1:?usage: run.sh PROGRAM}
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display to open the window on (DISPLAY is not set). Run it in a desktop session, or headless with: xvfb-run $program" >&2
  exit 1
fi
exec "$program"
