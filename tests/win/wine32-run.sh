#!/usr/bin/env bash
# Runs a 32-bit Windows program for the tests, as wine-run.sh runs a 64-bit
# one, on a machine that cannot run 32-bit code: under Wine in the 32-bit root
# (scripts/make-win32-root.sh), where qemu emulates Wine's 32-bit loader and
# the program, through binfmt_misc (i386-binfmt.sh). Wine's server and 64-bit
# helpers run natively.
#
# Each run has mount and PID namespaces of its own: when it ends, Wine's
# server and whatever the program started end too, and nothing stays mounted.
# The X display is the caller's (an X session of its own when none is given),
# so tools outside the root drive the program's windows.
#
# Usage: wine32-run.sh PROGRAM.exe [ARGS...]   or   wine32-run.sh msiexec|reg|start ARGS...
#   WINEPREFIX and WINE_DPI as for wine-run.sh; the root is where
#   make-win32-root.sh --where says (TAJNOVEC_WIN32_ROOT names another).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The two steps of a run that this script takes itself, in its namespaces.
case "${1:-}" in
  --enter)  # ROOT FOLDER SHARE... -- ARGS: the root's mounts, then into it
    shift
    root=$1 folder=$2
    shift 2
    shares=()
    while [[ $1 != -- ]]; do shares+=("$1"); shift; done
    shift
    # The root's own /proc, the machine's /dev and /sys, a /tmp of its own
    # (Wine's server socket lives there) and the caller's folders.
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --rbind /sys "$root/sys"
    mount -t tmpfs tmpfs "$root/tmp"
    for share in "${shares[@]}"; do
      mkdir -p "$root$share"
      mount --bind "$share" "$root$share"
    done
    exec chroot "$root" "$here/wine32-run.sh" --inside "$folder" "$@"
    ;;
  --inside)  # FOLDER ARGS: Wine, with the native 64-bit server. When the
    # program ends, the server is stopped at once (Wine's services would
    # linger over a second before it ends by itself), which saves the
    # prefix's registry before the namespace ends.
    cd "$2" 2>/dev/null || cd /
    shift 2
    export HOME=/root PATH=/usr/local/bin:/usr/bin:/bin WINESERVER=/usr/lib/wine/wineserver64
    export WINE_TMPDIR=/tmp TMPDIR=/tmp  # the run's own, gone when it ends
    status=0
    "$here/wine-run.sh" "$@" || status=$?
    "$WINESERVER" -k 2>/dev/null || true
    "$WINESERVER" -w 2>/dev/null || true
    exit "$status"
    ;;
esac

source_dir=$(cd "$here/../.." && pwd)
fail() { echo "wine32-run: $*" >&2; exit 1; }
"$source_dir/scripts/make-win32-root.sh" --check
root=$("$source_dir/scripts/make-win32-root.sh" --where)
[[ $(id -u) -eq 0 ]] || fail "entering the 32-bit root needs root"

work=$(mktemp -d)
child=""
# shellcheck disable=SC2317 # the EXIT trap runs it
cleanup() {
  if [[ -n "$child" ]]; then
    kill "$child" 2>/dev/null || true
    wait "$child" 2>/dev/null || true
  fi
  if [[ -n "${x_session_pids[*]:-}" ]]; then stop_x_session; fi
  "$here/i386-binfmt.sh" remove "$work/binfmt"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
"$here/i386-binfmt.sh" add "$root" "$work/binfmt"
if [[ -z "${DISPLAY:-}" ]]; then
  # shellcheck source=../e2e/x-session.sh
  source "$here/../e2e/x-session.sh"
  start_x_session
fi

# Inside the root the paths are the same but the folder is not: make the
# program's path whole.
[[ -e "$1" ]] && set -- "$(realpath "$1")" "${@:2}"
# The same default prefix as wine-run.sh, decided here where the paths are
# the caller's.
if [[ -z "${WINEPREFIX:-}" && -e "$1" ]]; then
  WINEPREFIX=$(dirname "$1")/wineprefix${WINE_DPI:+-$WINE_DPI}
  export WINEPREFIX
fi
# The caller's folders that the run sees at the same paths: this source tree
# (with its builds), the folder of each argument that names a file (the
# program's, or the one `start` starts), the prefix's and its template's.
shares=("$source_dir")
for argument in "$@"; do
  [[ "$argument" == /* && -e "$argument" ]] && shares+=("$(dirname "$argument")")
done
for prefix in "${WINEPREFIX:-}" "${TAJNOVEC_WINE_TEMPLATE:-}"; do
  [[ -n "$prefix" ]] || continue
  mkdir -p "$(dirname "$prefix")"
  shares+=("$(dirname "$(realpath -m "$prefix")")")
done

unshare --mount --pid --fork --kill-child -- "$here/wine32-run.sh" --enter "$root" "$PWD" "${shares[@]}" -- "$@" &
child=$!
status=0
wait "$child" || status=$?
child=""
exit "$status"
