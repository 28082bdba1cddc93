#!/usr/bin/env bash
# A build folder whose path CMake cannot use is refused at once, by name,
# before any compiler is looked for: a ; (a list's separator to CMake) or a ".
# Usage: check-refused-folder.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "refused folder: FAIL: $*" >&2; exit 1; }
for name in 'build;with a semicolon' 'build "quoted"'; do
  build=$work/$name
  if cmake -S "$source_dir" -B "$build" >"$work/log" 2>&1; then
    fail "configured in '$build'"
  fi
  grep -qF "cannot be built in a folder whose path has a ';' or a '\"'" "$work/log" \
    || fail "for '$build', not the reason: $(cat "$work/log")"
  grep -qF "$build" "$work/log" || fail "the folder not named: $(cat "$work/log")"
  ! grep -q 'compiler' "$work/log" || fail "for '$build', a compiler was looked for first: $(cat "$work/log")"
  echo "refused folder: '$name' refused, by name"
done
echo "refused folder: PASS"
