#!/usr/bin/env bash
# Installs the MSI under Wine in a Wine prefix of its own, as a user would:
# msiexec /i quietly, then checks the installed program, its Start-menu
# shortcut and its entry in Programs and Features, starts the installed
# program and sees its window, and removes it all with msiexec /x.
# Usage: check-msi.sh PACKAGE.msi LAUNCHER...
#   LAUNCHER runs Wine's programs: wine-run.sh, or wine32-run.sh for a 32-bit MSI.
set -euo pipefail
msi=$(realpath "$1")
shift
wine=("$@")
fail() { echo "msi: FAIL: $*" >&2; exit 1; }
step() { echo "msi: $*"; }

wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
work=$(mktemp -d)
source "$(dirname "$0")/../e2e/x-session.sh"
app=""
cleanup() {
  if [[ -n "$app" ]]; then kill "$app" 2>/dev/null; wait "$app" 2>/dev/null; fi
  # A launcher that runs Wine on this machine leaves its server behind a while.
  WINEPREFIX=$work/prefix "$wineserver" -k 2>/dev/null || true
  stop_x_session
  rm -rf "$work"
}
trap cleanup EXIT
start_x_session
export WINEPREFIX=$work/prefix

user_dir="$WINEPREFIX/drive_c/users/$(id -un)"
program="$user_dir/AppData/Local/Programs/Tajnovec/Tajnovec.exe"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tajnovec.lnk"
# Programs and Features lists what is under either root (Wine keeps a per-user
# install's entry under HKLM), in either view: a 32-bit installer's entry
# under HKLM is in the 32-bit view, Wow6432Node. One Wine start asks all three.
listed() {
  local uninstall='Microsoft\Windows\CurrentVersion\Uninstall'
  # A key that is not there fails its query, and cmd's status is the last one's.
  { "${wine[@]}" cmd /c "reg query HKCU\\Software\\$uninstall /s & reg query HKLM\\Software\\$uninstall /s & \
reg query HKLM\\Software\\Wow6432Node\\$uninstall /s" 2>/dev/null || true; } | tr -d '\r' | grep 'DisplayName.*Tajnovec' >/dev/null
}

step "msiexec /i $(basename "$msi") /qn"
"${wine[@]}" msiexec /i "$msi" /qn >"$work/install.log" 2>&1 || fail "msiexec /i failed: $(cat "$work/install.log")"
[[ -f "$program" ]] || fail "no $program"
[[ -f "$shortcut" ]] || fail "no Start-menu shortcut"
listed || fail "not listed in Programs and Features"
[[ -f "$(dirname "$program")/LICENSE.txt" ]] || fail "no licence beside the program"

step "the installed program shows its window"
"${wine[@]}" "$program" >"$work/program.log" 2>&1 &
app=$!
window=$(find_program_window "$app") || fail "no window from the installed program: $(cat "$work/program.log")"
sleep 0.5
xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool key alt+F4
wait_for_exit "$app"
[[ "$exit_status" == 0 ]] || fail "the installed program did not end well after Alt+F4 ($exit_status)"
app=""

step "msiexec /x $(basename "$msi") /qn"
"${wine[@]}" msiexec /x "$msi" /qn >"$work/remove.log" 2>&1 || fail "msiexec /x failed: $(cat "$work/remove.log")"
[[ ! -e "$program" ]] || fail "the program is still there"
[[ ! -e "$(dirname "$program")" ]] || fail "its folder is still there: $(ls -A "$(dirname "$program")")"
[[ ! -e "$shortcut" ]] || fail "the shortcut is still there"
listed && fail "still listed in Programs and Features"
echo "msi: PASS"
