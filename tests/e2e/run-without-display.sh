#!/usr/bin/env bash
# `make run` without a display: it stops before installing or building
# anything and gives advice; the advice, followed word for word, opens the
# program's window on a virtual display.
# Usage: run-without-display.sh SOURCE_DIR
set -euo pipefail
source_dir=$(realpath "$1")
work=$(mktemp -d)
runner=""
cleanup() {
  [[ -n "$runner" ]] && kill -- -"$runner" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "no display: FAIL: $*" >&2; exit 1; }
# shellcheck source=x-session.sh
source "$(dirname "$0")/x-session.sh"  # for wait_until
step() { echo "no display: $*"; }
# The make that runs the tests is not the user's.
unset DISPLAY WAYLAND_DISPLAY MAKEFLAGS MAKELEVEL MFLAGS

step "make run"
status=0
make -C "$source_dir" --no-print-directory run >"$work/out.log" 2>&1 || status=$?
[[ $status != 0 ]] || fail "make run succeeded without a display: $(cat "$work/out.log")"
grep -q 'No display to open the window on' "$work/out.log" || fail "no word of the display: $(cat "$work/out.log")"
grep -q -E 'cmake|Installing' "$work/out.log" && fail "it installed or built before saying so: $(cat "$work/out.log")"
advice=$(grep -E '^  ' "$work/out.log" | sed 's/^  //')
[[ -n "$advice" ]] || fail "no command in the advice: $(cat "$work/out.log")"
step "the advice: $advice"

# Followed as given, from the source folder, in a process group of its own so
# that the program, make and the virtual display all end with it.
(cd "$source_dir" && exec setsid bash -c "$advice") >"$work/advice.log" 2>&1 &
runner=$!
program_is_running() { program=$(pgrep -s "$runner" -x tajnovec || true); [[ -n "$program" ]]; }
wait_until --while "$runner" 300 program_is_running \
  || fail "no program (after five minutes, or the advice ended): $(tail -n 20 "$work/advice.log")"
# The virtual display and the key to it, as the program has them.
environment=$(tr '\0' '\n' <"/proc/$program/environ")
display=$(sed -n 's/^DISPLAY=//p' <<<"$environment")
authority=$(sed -n 's/^XAUTHORITY=//p' <<<"$environment")
[[ -n "$display" ]] || fail "the program has no display"
window_is_shown() {
  window=$(DISPLAY=$display XAUTHORITY=$authority xdotool search --onlyvisible --name '^Tajnovec$' 2>/dev/null \
             | head -n 1 || true)
  [[ -n "$window" ]]
}
wait_until 10 window_is_shown || fail "the program shows no window on $display"
step "the window is open on $display"
kill -- -"$runner" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
runner=""
echo "no display: PASS"
