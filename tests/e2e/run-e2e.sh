#!/usr/bin/env bash
# Drives the built program in a real X server with a real window manager, as a
# person would: finds the window, checks where it is, types, ticks, presses,
# reads the result through the clipboard, and closes the window with Alt+F4.
#
# Usage: run-e2e.sh PROGRAM EXPECTED_RESULT_TOOL SCREENSHOT.png [LAUNCHER...]
#   LAUNCHER, if given, runs PROGRAM (e.g. wine64).
set -euo pipefail

program=$1 expect_tool=$2 screenshot=$3
shift 3
launcher=("$@")

fail() {
  echo "e2e: FAIL: $*" >&2
  if [[ -n "${DISPLAY:-}" ]]; then
    mkdir -p "$(dirname "$screenshot")"
    import -window root "${screenshot%.png}-failed.png" 2>/dev/null && echo "e2e: screen at failure: ${screenshot%.png}-failed.png" >&2
  fi
  exit 1
}
step() { echo "e2e: $*"; }

rm -f "${screenshot%.png}-failed.png"  # from an earlier run
work=$(mktemp -d)
# shellcheck source=x-session.sh
source "$(dirname "$0")/x-session.sh"
load_layout "$(dirname "$expect_tool")/layout_facts"
trap end_session EXIT
start_x_session

# The program runs from a copy under a folder that only its owner can read,
# by a path like a Czech user's downloads: spaces, brackets, an ampersand, an
# apostrophe and Czech letters.
moved="$work/owner-only/Stažené soubory (1) & 'Jiří' – Tajnovec"
mkdir -p "$moved"
chmod 700 "$work/owner-only"
cp "$program" "$moved/"
program=$moved/$(basename "$program")

# Give every character the test types a key of its own before the program
# starts. Otherwise xdotool remaps a spare key for each one as it types, and
# clients that are still catching up with the last remap drop characters.
keycode=230
for pair in "aacute Aacute" "ccaron Ccaron" "dcaron Dcaron" "eacute Eacute" "ecaron Ecaron" "iacute Iacute" \
            "ncaron Ncaron" "oacute Oacute" "rcaron Rcaron" "scaron Scaron" "tcaron Tcaron" "uacute Uacute" \
            "uring Uring" "yacute Yacute" "zcaron Zcaron" "EuroSign section"; do
  xmodmap -e "keycode $keycode = $pair"
  keycode=$((keycode + 1))
done

"${launcher[@]}" "$program" >"$work/program.log" 2>&1 &
app=$!
session_pids+=("$app")

step "waiting for the window"
window=$(find_program_window "$app") || fail "no window titled Tajnovec: $(cat "$work/program.log")"

# Outer geometry: the client's place and size plus the frame the WM reports.
# Under Wine the program's outer rectangle is exact on the Windows side (the
# in-process tests check it); Wine then trades its own frame for the window
# manager's, which moves the X frame by a few pixels: E2E_FRAME_SLACK allows it.
slack=${E2E_FRAME_SLACK:-0}
near() { (( ($1 - $2) <= slack && ($2 - $1) <= slack )); }
frame_is_in_place() {  # sets ox oy ow oh, cw ch
  local fl fr ft fb cx cy
  read -r fl fr ft fb < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r cx cy cw ch < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                                                      /^  Width/ {w = $NF} /^  Height/ {h = $NF} END {print x, y, w, h}')
  ox=$((cx - fl)) oy=$((cy - ft)) ow=$((cw + fl + fr)) oh=$((ch + ft + fb))
  near "$ox" "${form_bounds[0]}" && near "$oy" "${form_bounds[1]}" && near "$ow" "${form_bounds[2]}" \
    && near "$oh" "${form_bounds[3]}"
}
# The window manager may still be settling the frame it just put round it.
wait_until 5 frame_is_in_place \
  || fail "window at $ox,$oy ${ow}x$oh, expected ${form_bounds[0]},${form_bounds[1]} ${form_bounds[2]}x${form_bounds[3]} (within $slack px)"
step "outer geometry $ox,$oy ${ow}x$oh"


# Presses Button1 and compares the result field with WANT: read once, or
# again until SECONDS have passed where an answer may come late (every read
# copies Edit2, so a late copy brings the same field).
press_and_expect() {  # WHAT WANT [SECONDS]
  click_on Button1
  local got
  result_is() { got=$(read_result); [[ "$got" == "$1" ]]; }
  if [[ -n "${3:-}" ]]; then
    wait_until "$3" result_is "$2" || fail "$1: got '${got:0:80}', want '$2'"
  else
    result_is "$2" || fail "$1: got '${got:0:80}', want '$2'"
  fi
}

read_result() { copy_field Edit2; }

sentence="Příliš žluťoučký kůň úpěl ďábelské ódy, když viděl 42 € a § 7."
xdotool windowactivate --sync "$window" 2>/dev/null || true
program_takes_keys || fail "the program takes no keys"
if [[ "${E2E_ENTER_BY:-typing}" == paste ]]; then
  # Wine's keyboard driver drops keys mapped to letters its layout tables do
  # not know, such as the Czech ones: type a plain word to show that typing
  # replaces the selection, then paste the sentence as a person may.
  step "typing into Edit1, then pasting the sentence"
  xdotool type --delay 25 "Ahoj"
  typed=$(copy_field Edit1)
  [[ "$typed" == "Ahoj" ]] || fail "typed 'Ahoj' over the selected text, Edit1 holds '$typed'"
  set_clipboard "$sentence"
  xdotool key ctrl+a ctrl+v
else
  step "typing into Edit1 (its text is selected at start)"
  xdotool type --delay 25 "$sentence"
fi

step "encrypt"
click_on CheckBox1
want=$("$expect_tool" encrypt "$sentence")
press_and_expect "encrypted" "$want"

step "both ticked"
click_on CheckBox2
press_and_expect "both ticked" "Nelze"

step "decrypt what the program encrypted"
cipher=$want
click_on Edit1
xdotool key ctrl+a
set_clipboard "$cipher"
xdotool key ctrl+v
click_on CheckBox1
want=$("$expect_tool" decrypt "$cipher")
press_and_expect "decrypted" "$want"
[[ "$want" == "${sentence:0:38}" ]] || fail "round trip: got '$want', want '${sentence:0:38}'"

mkdir -p "$(dirname "$screenshot")"
import -window root -crop 320x280+600+170 "$screenshot"
step "screenshot in $screenshot"

step "a pasted megabyte of Chinese with a long run of combining marks"
# Only the first 38 characters are converted, and none of them is in the code
# page; Edit1 keeps the whole paste as it was.
python3 -c '
import sys
run = "\u0301\u0316" * 5000
sys.stdout.write("\u4e2d\u6587" * 80000 + "a" + run + "\u6f22\u5b57" * 90000)' >"$work/big.txt"
set_clipboard <"$work/big.txt"
click_on Edit1
xdotool key ctrl+a ctrl+v
press_and_expect "big paste" "$("$expect_tool" decrypt "$(printf '?%.0s' $(seq 38))")" 30
# An emulated program takes its time to hand over a megabyte: one copy, then
# wait for it (a second copy asked for meanwhile could land after later steps
# had put something else on the clipboard).
set_clipboard ''
click_on Edit1
xdotool key ctrl+a ctrl+c
big_copy_is_back() {
  xclip -o -selection clipboard >"$work/big-back.txt" 2>/dev/null || true
  cmp -s "$work/big.txt" "$work/big-back.txt"
}
wait_until 30 big_copy_is_back \
  || fail "Edit1 did not keep the pasted megabyte: $(wc -c <"$work/big-back.txt") bytes back of $(wc -c <"$work/big.txt")"

step "resized to extremes and random sizes, minimised and restored"
# The window manager may move the window to fit a size; clicks are relative to
# the window, wherever it ends up.
# The window manager and the program take the sizes in order; the last one
# is waited for.
has_size() { [[ "$(xwininfo -id "$window" | awk '/^  Width/{w=$NF} /^  Height/{h=$NF} END{print w "x" h}')" == "$1x$2" ]]; }
xdotool windowsize "$window" 1 1
xdotool windowsize "$window" 4000 3000
for _ in $(seq 20); do
  xdotool windowsize "$window" $((RANDOM % 1200 + 1)) $((RANDOM % 1000 + 1))
done
xdotool windowsize "$window" "$cw" "$ch"
wait_until 10 has_size "$cw" "$ch" || fail "not back at ${cw}x$ch after the resizing"
xdotool windowminimize "$window"
# The window that carries the task bar entry becomes iconic: the form itself
# on Linux, the application window that owns it on Windows.
an_iconic_window() {  # sets iconic: the form's owner rather than the form, when both are
  local w
  iconic=""
  for w in $(xdotool search --name '^Tajnovec$' 2>/dev/null); do
    xprop -id "$w" WM_STATE 2>/dev/null | grep -q 'window state: Iconic' || continue
    [[ -z "$iconic" || "$iconic" == "$window" ]] && iconic=$w
  done
  [[ -n "$iconic" ]]
}
windows_and_states() {  # each window titled Tajnovec: id, map state, WM_STATE
  local w
  for w in $(xdotool search --name '^Tajnovec$' 2>/dev/null); do
    printf '%s %s %s; ' "$w" "$(xwininfo -id "$w" | awk '/Map State/{print $NF}')" \
      "$(xprop -id "$w" WM_STATE 2>/dev/null | awk '/window state/{print $NF}')"
  done
}
form_is_shown() { xwininfo -id "$window" | grep -q 'IsViewable'; }
form_is_hidden() { ! form_is_shown; }
wait_until 10 an_iconic_window || fail "minimised, but no window of the program is iconic"
wait_until 10 form_is_hidden || fail "minimised, but the form is still shown"
# A person clicks the task bar entry again when the first click brought
# nothing back, and never within moments of the click before. Under Wine on a
# loaded machine, a restore asked for while Wine was still minimising has been
# lost, and has left the form unmapped with the entry's window shown: then the
# entry is clicked twice, to minimise it and to restore it. Which window is
# iconic is asked each time: the window manager minimises the form with its
# owner, and Wine then withdraws the form.
taskbar_window=$iconic
as_a_person_would() { sleep 1; }
restore() {
  if an_iconic_window; then
    taskbar_window=$iconic
  else
    xdotool windowminimize "$taskbar_window"
    wait_until 5 an_iconic_window || return 0
    as_a_person_would
  fi
  xdotool windowactivate "$iconic" 2>/dev/null || xdotool windowmap "$iconic"
}
as_a_person_would
restored=no
for _ in 1 2 3 4; do
  restore
  if wait_until 5 form_is_shown; then restored=yes; break; fi
done
[[ $restored == yes ]] || fail "restored, but the form is not shown; the program's windows: $(windows_and_states)"
# A loaded machine may take a moment to repaint it.
is_painted() {
  colours=$(import -window "$window" png:- | convert png:- -format '%k' info:)
  (( colours > 8 ))
}
wait_until 5 is_painted || fail "restored, but the form shows $colours colours: not repainted"
click_on CheckBox2
click_on CheckBox1
# With the megabyte in Edit1, an emulated Wine on a loaded machine has taken
# over ten seconds to handle the first clicks after a restore.
press_and_expect "after the restore" "$("$expect_tool" encrypt "$(printf '?%.0s' $(seq 38))")" 60

step "closing with Alt+F4"
xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool key alt+F4
wait_for_exit "$app"
[[ -n "$exit_status" ]] || fail "the program did not end after Alt+F4"
[[ "$exit_status" == 0 ]] || fail "the program ended with status $exit_status: $(tail -n 40 "$work/program.log")"

# In GNOME's dark theme (through Qt's GTK platform theme) the form takes the
# dark counterpart of its colour, so the theme's light text stays readable.
# Windows takes both colours from its own theme, as it always has.
if [[ "${E2E_DARK_THEME:-yes}" == yes ]]; then
  step "the window in a dark theme"
  QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark "${launcher[@]}" "$program" >"$work/program-dark.log" 2>&1 &
  app=$!
  session_pids+=("$app")
  window=$(find_program_window "$app") || fail "no window in the dark theme: $(cat "$work/program-dark.log")"
  dark_shot="${screenshot%.png}-dark.png"
  # The form's colour, beside the authorship line, is dark, once it is painted.
  is_dark() {
    import -window "$window" "$dark_shot"
    level=$(convert "$dark_shot" -crop 4x4+8+172 -colorspace Gray -format '%[fx:int(255*mean)]' info:)
    (( level < 80 ))
  }
  wait_until 5 is_dark || fail "in the dark theme the form is light (grey level $level of 255): $dark_shot"
  step "screenshot in $dark_shot"
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  xdotool key alt+F4
  wait_for_exit "$app"
  [[ "$exit_status" == 0 ]] || fail "the program in the dark theme did not end well after Alt+F4 ($exit_status)"
fi

# Started minimised, as by a shortcut set to run minimised or `start /min`:
# the task bar entry is iconic, the form waits hidden, and activating the
# entry brings the form back, ready to use.
if [[ "${E2E_MINIMISED_START:-no}" == yes ]]; then
  step "started minimised, then brought back from the task bar"
  "${launcher[@]}" start /min /wait /unix "$program" >"$work/program-min.log" 2>&1 &
  app=$!
  session_pids+=("$app")
  # The task bar's entry is the program's window that is not marked to stay
  # off the task bar.
  has_task_bar_entry() {  # sets entry
    local w
    entry=""
    for w in $(xdotool search --name '^Tajnovec$' 2>/dev/null); do
      xprop -id "$w" _NET_WM_STATE 2>/dev/null | grep -q SKIP_TASKBAR && continue
      xprop -id "$w" WM_STATE 2>/dev/null | grep -q 'window state:' && entry=$w
    done
    [[ -n "$entry" ]]
  }
  wait_until --while "$app" 30 has_task_bar_entry \
    || fail "started minimised, but the program has no task bar entry: $(cat "$work/program-min.log")"
  entry_is_iconic() { xprop -id "$entry" WM_STATE | grep -q 'window state: Iconic'; }
  wait_until 5 entry_is_iconic \
    || fail "started minimised, but its task bar entry is not iconic: $(xprop -id "$entry" WM_STATE _NET_WM_STATE | tr '\n' ' ')"
  for w in $(xdotool search --onlyvisible --name '^Tajnovec$' 2>/dev/null); do
    width=$(xwininfo -id "$w" | awk '/^  Width/ {print $NF}')
    (( width < 100 )) || fail "started minimised, but the form is shown"
  done
  xdotool windowactivate "$entry" 2>/dev/null || xdotool windowmap "$entry"
  window=$(find_program_window "$app") || fail "started minimised, the task bar entry does not bring the form back"
  xprop -id "$window" WM_STATE | grep -q 'window state: Normal' || fail "brought back, but the form is not in its normal state"
  wait_until 5 is_painted || fail "brought back, but the form is not painted"
  click_on CheckBox1
  press_and_expect "started minimised and brought back" "$("$expect_tool" encrypt "Edit1")"
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  xdotool key alt+F4
  wait_for_exit "$app"
  [[ "$exit_status" == 0 ]] || fail "the program started minimised did not end well after Alt+F4 ($exit_status)"
fi

# Another X client destroys the window (as xdotool windowclose does): the
# program must end as when it is closed. Under Wine the X11 driver leaves the
# Windows window as it was when its X window is destroyed from outside, so no
# message reaches the program there; the Windows tests destroy the window
# in-process instead.
if [[ "${E2E_DESTROYED_WINDOW:-yes}" == yes ]]; then
  step "the window destroyed by another client"
  "${launcher[@]}" "$program" >"$work/program2.log" 2>&1 &
  app=$!
  session_pids+=("$app")
  window=$(find_program_window "$app") || fail "no window the second time: $(cat "$work/program2.log")"
  xdotool windowclose "$window"
  wait_for_exit "$app"
  [[ -n "$exit_status" ]] || fail "the program went on running without its window"
  [[ "$exit_status" == 0 ]] || fail "ended with status $exit_status after its window was destroyed: $(cat "$work/program2.log")"
fi
echo "e2e: PASS"
