#!/usr/bin/env bash
# Takes the README's picture of a desktop program: in an X session of its own
# under openbox, the program's window, whole with its frame, at the moment
# every picture shows: the sentence below put into Edit1, "Zašifrovat"
# ticked, "Proveď" pressed once, the result in Edit2.
# Usage: take-picture.sh PROGRAM EXPECTED_RESULT_TOOL OUTPUT.png [LAUNCHER...]
set -euo pipefail
program=$1 expect_tool=$2 output=$3
shift 3
launcher=("$@")
work=$(mktemp -d)
fail() { echo "picture: FAIL: $*" >&2; exit 1; }
# shellcheck source=../tests/e2e/x-session.sh
source "$(dirname "$0")/../tests/e2e/x-session.sh"
trap end_session EXIT
load_layout "$(dirname "$expect_tool")/layout_facts"
sentence="Příliš žluťoučký kůň úpěl ďábelské ódy"

start_x_session
"${launcher[@]}" "$program" >"$work/program.log" 2>&1 &
session_pids+=($!)
window=$(find_program_window "${session_pids[0]}") || fail "no window: $(cat "$work/program.log")"
xdotool windowactivate --sync "$window" 2>/dev/null || true
program_takes_keys || fail "the program takes no keys"

set_clipboard "$sentence"
click_on Edit1
xdotool key ctrl+a ctrl+v
click_on CheckBox1
click_on Button1
want=$("$expect_tool" encrypt "$sentence")
result_is() { [[ "$(copy_field Edit2)" == "$want" ]]; }
wait_until 20 result_is || fail "the result never came: $(copy_field Edit2)"
# Both fields show their texts from the start, and the focus is back on
# "Proveď", as they are once it has been pressed.
click_on Edit1
xdotool key Home
click_on Edit2
xdotool key Home shift+Tab

# The window with the frame the window manager drew around it.
read -r left top width height < <(xwininfo -id "$window" \
  | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /^  Width/ {w=$NF} /^  Height/ {h=$NF}
         END {print x, y, w, h}')
IFS=', ' read -r frame_left frame_right frame_top frame_bottom \
  < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //')
mkdir -p "$(dirname "$output")"
import -window root -crop "$((width + frame_left + frame_right))x$((height + frame_top + frame_bottom))+$((left - frame_left))+$((top - frame_top))" \
  +repage "$output"
echo "picture: $output"
