#!/usr/bin/env bash
# Installs the MSI under Wine in a Wine prefix of its own, as a user would:
# msiexec /i quietly, then checks the installed program, its Start-menu
# shortcut and its entry in Programs and Features, and starts the installed
# program and sees its window. Then installs a later version over it, which
# must replace it (one entry, the later version), and removes it all with
# msiexec /x.
# Usage: check-msi.sh PACKAGE.msi VERSION LATER.msi LATER_VERSION LAUNCHER...
#   LAUNCHER runs Wine's programs: wine-run.sh, or wine32-run.sh for a 32-bit MSI.
set -euo pipefail
msi=$(realpath "$1") version=$2 later_msi=$(realpath "$3") later_version=$4
shift 4
wine=("$@")
fail() { echo "msi: FAIL: $*" >&2; exit 1; }
step() { echo "msi: $*"; }

wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
work=$(mktemp -d)
# shellcheck source=../e2e/x-session.sh
source "$(dirname "$0")/../e2e/x-session.sh"
app=""
cleanup() {
  if [[ -n "$app" ]]; then kill "$app" 2>/dev/null; wait "$app" 2>/dev/null; fi
  # A launcher that runs Wine on this machine leaves its server behind a while.
  WINEPREFIX=$work/prefix TMPDIR=$work/wine-tmp "$wineserver" -k 2>/dev/null || true
  stop_x_session
  rm -rf "$work"
}
trap cleanup EXIT
start_x_session
export WINEPREFIX=$work/prefix WINE_TMPDIR=$work/wine-tmp
# The packages are installed from copies, as from a user's downloads: the
# emulated 32-bit msiexec overflows its stack on a package whose path is
# long (one of about 230 characters, in a clone under a long folder name),
# though it is within what Windows takes.
mkdir "$work/downloads"
cp "$msi" "$later_msi" "$work/downloads/"
msi=$work/downloads/$(basename "$msi") later_msi=$work/downloads/$(basename "$later_msi")

user_dir="$WINEPREFIX/drive_c/users/$(id -un)"
program="$user_dir/AppData/Local/Programs/Tajnovec/Tajnovec.exe"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tajnovec.lnk"
# Programs and Features lists what is under either root (Wine keeps a per-user
# install's entry under HKLM), in either view: a 32-bit installer's entry
# under HKLM is in the 32-bit view, Wow6432Node. One Wine start asks all three.
# Prints the versions listed for Tajnovec, one a line; an entry seen in two
# views is one entry.
listed_versions() {
  local uninstall='Microsoft\Windows\CurrentVersion\Uninstall'
  # A key that is not there fails its query, and cmd's status is the last one's.
  { "${wine[@]}" cmd /c "reg query HKCU\\Software\\$uninstall /s & reg query HKLM\\Software\\$uninstall /s & \
reg query HKLM\\Software\\Wow6432Node\\$uninstall /s" 2>/dev/null || true; } | tr -d '\r' \
    | awk -F'    ' '/^HKEY/ { if (name && version) print key, version; n = split($0, path, "\\"); key = path[n]
                                 name = 0; version = "" }
                     /DisplayName/ && /Tajnovec/ { name = 1 }
                     $2 == "DisplayVersion" { version = $4 }
                     END { if (name && version) print key, version }' \
    | sort -u | cut -d' ' -f2
}

step "msiexec /i $(basename "$msi") /qn"
"${wine[@]}" msiexec /i "$msi" /qn >"$work/install.log" 2>&1 || fail "msiexec /i failed: $(cat "$work/install.log")"
[[ -f "$program" ]] || fail "no $program"
[[ -f "$shortcut" ]] || fail "no Start-menu shortcut"
[[ "$(listed_versions)" == "$version" ]] || fail "not listed once, at $version, in Programs and Features: $(listed_versions)"
[[ -f "$(dirname "$program")/LICENSE.txt" ]] || fail "no licence beside the program"

step "the installed program shows its window"
"${wine[@]}" "$program" >"$work/program.log" 2>&1 &
app=$!
window=$(find_program_window "$app") || fail "no window from the installed program: $(cat "$work/program.log")"
xdotool windowactivate --sync "$window" 2>/dev/null || true
program_takes_keys || fail "the installed program takes no keys"
xdotool key alt+F4
wait_for_exit "$app"
[[ "$exit_status" == 0 ]] || fail "the installed program did not end well after Alt+F4 ($exit_status)"
app=""

step "msiexec /i $(basename "$later_msi") /qn, over it"
"${wine[@]}" msiexec /i "$later_msi" /qn >"$work/upgrade.log" 2>&1 || fail "msiexec /i of the later version failed: $(cat "$work/upgrade.log")"
[[ "$(listed_versions)" == "$later_version" ]] \
  || fail "the later version did not replace the earlier in Programs and Features: $(listed_versions | tr '\n' ' ')"
[[ -f "$program" && -f "$shortcut" ]] || fail "the program or its shortcut went with the upgrade"

step "msiexec /x $(basename "$later_msi") /qn"
"${wine[@]}" msiexec /x "$later_msi" /qn >"$work/remove.log" 2>&1 || fail "msiexec /x failed: $(cat "$work/remove.log")"
[[ ! -e "$program" ]] || fail "the program is still there"
[[ ! -e "$(dirname "$program")" ]] || fail "its folder is still there: $(ls -A "$(dirname "$program")")"
[[ ! -e "$shortcut" ]] || fail "the shortcut is still there"
[[ -z "$(listed_versions)" ]] || fail "still listed in Programs and Features: $(listed_versions)"
echo "msi: PASS"
