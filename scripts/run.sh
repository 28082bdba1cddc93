#!/usr/bin/env bash
# Opens the program on the user's display, or says plainly why it cannot.
# Usage: run.sh PROGRAM   |   run.sh --check  (only whether there is a display)
set -euo pipefail
program=${1:?usage: run.sh PROGRAM | --check}
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  # Nothing is installed or built yet: the advice must work from here.
  cat >&2 <<'ADVICE'
No display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).
Run `make run` in a terminal of your desktop session. To start the program on
a virtual display instead, where no one sees it:
  apt-get install -y xvfb xauth && xvfb-run -a make run
ADVICE
  exit 1
fi
[[ "$program" == --check ]] && exit 0
exec "$program"
