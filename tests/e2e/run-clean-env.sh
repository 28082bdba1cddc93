#!/usr/bin/env bash
# Runs the program as on a bare desktop: an empty home and temporary folder,
# no session bus, no XDG_RUNTIME_DIR, and, beside a copy of the program file,
# a qt.conf and plugin folders that anyone who could write there might have
# put. Through start, a conversion and Alt+F4, then checks that the program
# wrote nothing anywhere it could, started no process, left none running, and
# read nothing from beside its file.
# Usage: run-clean-env.sh PROGRAM EXPECTED_RESULT_TOOL
set -euo pipefail

program=$1 expect_tool=$2
fail() { echo "clean env: FAIL: $*" >&2; exit 1; }
step() { echo "clean env: $*"; }

work=$(mktemp -d)
# shellcheck source=x-session.sh
source "$(dirname "$0")/x-session.sh"
load_layout "$(dirname "$expect_tool")/layout_facts"
app=""
cleanup() {
  [[ -n "$app" ]] && kill "$app" 2>/dev/null
  stop_x_session
  rm -rf "$work"
}
trap cleanup EXIT
start_x_session

home=$work/home tmp=$work/tmp cwd=$work/cwd bin=$work/bin
mkdir -p "$home" "$tmp" "$cwd" "$bin"
cp "$program" "$bin/tajnovec"
printf '[Paths]\nPrefix=%s/planted\nPlugins=%s/planted\n' "$work" "$work" >"$bin/qt.conf"
for folder in platforms platformthemes styles accessiblebridge imageformats; do
  mkdir -p "$bin/$folder"
  echo "not a plugin" >"$bin/$folder/libplanted.so"
done

step "starting with an empty home, no session bus and no runtime folder"
(cd "$cwd" && exec env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" HOME="$home" TMPDIR="$tmp" TAJNOVEC_RUN="$work" \
   strace -f -qq -e trace=execve,openat,mkdir -o "$work/trace" "$bin/tajnovec") >"$work/program.log" 2>&1 &
app=$!

window=$(find_program_window "$app") || fail "no window: $(cat "$work/program.log")"

step "a conversion"
xdotool windowactivate --sync "$window" 2>/dev/null || true
program_takes_keys || fail "the program takes no keys"
xdotool type --delay 25 "Ahoj svete"
click_on CheckBox1
click_on Button1
got=$(copy_field Edit2)
want=$("$expect_tool" encrypt "Ahoj svete")
[[ "$got" == "$want" ]] || fail "converted: got '$got', want '$want'"

step "closing with Alt+F4"
xdotool key alt+F4
wait_for_exit "$app"
[[ -n "$exit_status" ]] || fail "the program, or a process it started, did not end after Alt+F4: $(grep 'execve(' "$work/trace")"
app=""
[[ "$exit_status" == 0 ]] || fail "ended with status $exit_status: $(tail -n 20 "$work/program.log")"

written=$(find "$home" "$tmp" "$cwd" -mindepth 1)
[[ -z "$written" ]] || fail "left behind: $written"
started=$(grep -c 'execve(' "$work/trace" || true)
[[ "$started" == 1 ]] || fail "started other programs: $(grep 'execve(' "$work/trace")"
left=$(grep -l "TAJNOVEC_RUN=$work" /proc/[0-9]*/environ 2>/dev/null | grep -v "^/proc/$$/" || true)
[[ -z "$left" ]] || fail "processes left running: $left"
read_beside=$(grep -F "\"$bin/" "$work/trace" | grep -v 'execve(' || true)
[[ -z "$read_beside" ]] || fail "looked beside the program file: $read_beside"
[[ ! -s "$work/program.log" ]] || fail "printed: $(cat "$work/program.log")"
echo "clean env: PASS"
