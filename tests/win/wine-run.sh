#!/usr/bin/env bash
# Runs a 64-bit Windows program under wine64 for the tests: in the build's own
# Wine prefix, quietly, and in an X session of its own when none is given
# (windows need a display even in a test).
# Usage: wine-run.sh PROGRAM.exe [ARGS...]
#   WINE_DPI=N runs it on a screen of N dots per inch (a prefix of its own).
set -euo pipefail

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
[[ -x "$wine" ]] || { echo "wine-run: wine64 is not installed" >&2; exit 1; }
export WINEPREFIX=${WINEPREFIX:-$(dirname "$(realpath "$1")")/wineprefix${WINE_DPI:+-$WINE_DPI}}
# Wine takes only a whole path (the Makefile names the benchmarks' prefixes
# from the source tree, wherever that is).
WINEPREFIX=$(realpath -m "$WINEPREFIX")
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"

fail() { echo "wine-run: $*" >&2; exit 1; }
if [[ -z "${DISPLAY:-}" ]]; then
  work=$(mktemp -d)
  # shellcheck source=../e2e/x-session.sh
  source "$(dirname "$0")/../e2e/x-session.sh"
  trap 'stop_x_session; rm -rf "$work"' EXIT
  start_x_session
fi
# Wine's server makes a folder in TMPDIR for its socket and leaves it there;
# beside the prefix, it goes when the prefix goes (WINE_TMPDIR names another).
export TMPDIR=${WINE_TMPDIR:-$WINEPREFIX.tmp}
mkdir -p "$TMPDIR"
# A new prefix is a copy of one made once for the build: Wine takes about
# 6 s to make a prefix natively and 12 s emulated, a copy a fraction of a
# second, and a copy of a prefix no program has run in is as new as one.
template=${TAJNOVEC_WINE_TEMPLATE:-}
if [[ -n "$template" && ! -e "$WINEPREFIX" ]]; then
  (
    flock 9
    if [[ ! -e "$template" ]]; then
      server=${WINESERVER:-$(command -v wineserver || echo /usr/lib/wine/wineserver64)}
      # Wine has once failed to make a prefix on its first try, in a full
      # make test on a fresh clone ("could not load kernel32.dll" as it set
      # the new prefix up), and made one on the next: it gets a second try
      # from nothing, its first one's server stopped, before the tests fail.
      made=""
      for try in first second; do
        rm -rf "$template.new"
        if WINEPREFIX=$template.new "$wine" wineboot --init; then
          made=$try
          break
        fi
        WINEPREFIX=$template.new "$server" -k || true
        echo "wine-run: Wine could not make a prefix in $template.new on its $try try" >&2
      done
      [[ -n "$made" ]] || fail "Wine could not make a prefix in $template.new"
      WINEPREFIX=$template.new "$server" -w
      mv "$template.new" "$template"
    fi
  ) 9>"$template.lock"
  mkdir -p "$(dirname "$WINEPREFIX")"
  cp -a "$template" "$WINEPREFIX"
fi
if [[ -n "${WINE_DPI:-}" ]]; then
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$WINE_DPI" /f >/dev/null
fi
status=0
"$wine" "$@" || status=$?
exit "$status"
