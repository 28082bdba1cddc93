#!/usr/bin/env bash
# Runs the program on a desktop with a screen reader's bus: a session bus of
# its own (dbus-run-session), the AT-SPI bus, accessibility switched on as a
# screen reader switches it on, in Xvfb, or (with --wayland) under a headless
# weston; then walks it with a real AT-SPI client (walk.py).
# Usage: run-atspi.sh [--wayland] PROGRAM EXPECTED_RESULT_TOOL
set -euo pipefail
if [[ "${1:-}" != --inside ]]; then
  exec dbus-run-session -- "$0" --inside "$@"
fi
shift
wayland=no
[[ "${1:-}" == --wayland ]] && { wayland=yes; shift; }
program=$1 expect_tool=$2
here=$(dirname "$0")
fail() { echo "at-spi: FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
# shellcheck source=../e2e/x-session.sh
source "$here/../e2e/x-session.sh"
trap end_session EXIT

if [[ "$wayland" == yes ]]; then
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  weston --backend=headless-backend.so --socket=tajnovec-test --idle-time=0 >"$work/weston.log" 2>&1 &
  session_pids+=($!)
  wait_until 10 test -S "$XDG_RUNTIME_DIR/tajnovec-test" || fail "weston did not start: $(cat "$work/weston.log")"
  export WAYLAND_DISPLAY=tajnovec-test QT_QPA_PLATFORM=wayland
  unset DISPLAY
else
  start_x_session
fi

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
session_pids+=($!)
# What a screen reader does when it starts: tell every program that one is
# there, once the bus launcher answers.
announce_screen_reader() {
  /usr/bin/python3 - <<'PY' 2>/dev/null
from gi.repository import Gio, GLib
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
              GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))), None, 0, -1)
PY
}
wait_until 5 announce_screen_reader || true

"$program" >"$work/program.log" 2>&1 &
app=$!
session_pids+=("$app")
encrypted=$("$expect_tool" encrypt "Ahoj světe")
/usr/bin/python3 "$here/walk.py" "$encrypted" || fail "the walk failed; the program said: $(cat "$work/program.log")"
if [[ "$wayland" == yes ]]; then
  grep -qi wayland /proc/"$app"/maps || fail "the program is not a Wayland client"
fi
