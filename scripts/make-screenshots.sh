#!/usr/bin/env bash
# Makes the README's pictures in docs/images/, all three at one moment: the
# sentence in Edit1, "Zašifrovat" ticked, "Proveď" pressed once. The Linux
# program in Xvfb under openbox, the 64-bit program under wine64 in a Wine
# prefix set to Windows 10's colours (scripts/windows10-look.py), each whole
# with its frame (scripts/take-picture.py); the page in Chromium at a phone's
# width (scripts/take-page-picture.mjs). Each picture is a PNG of its true
# colours, with no time or other chunk that would change from one run to the
# next, and within 60 KB.
# Usage: make-screenshots.sh   (after the Linux, 64-bit Windows and web builds)
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
in_prefix() { WINEPREFIX=$work/prefix "$@"; }
# wine-run.py keeps Wine's server's socket beside the prefix.
server() { WINEPREFIX=$work/prefix TMPDIR=$work/prefix.tmp "$wineserver" "$@"; }
cleanup() {
  server -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "screenshots: $*" >&2; exit 1; }
host_tools=build/linux/tests
expect_tool=$host_tools/expected_result

scripts/take-picture.py build/linux/app/tajnovec "$host_tools" "$work/linux.png"

scripts/windows10-look.py >"$work/look.reg"
in_prefix roots/wine-run.py reg import "$work/look.reg" >"$work/reg.log" 2>&1 \
  || fail "reg import failed: $(cat "$work/reg.log")"
# A Wine server reads the system colours once, as it starts: the program gets
# a server of its own, started after the import.
server -w
in_prefix scripts/take-picture.py build/windows-x64/app/Tajnovec.exe "$host_tools" \
  "$work/windows.png" roots/wine-run.py

TAJNOVEC_NODE_MODULES=build/web/npm/node_modules \
  node scripts/take-page-picture.mjs build/web/tajnovec.html "$expect_tool" "$work/phone.png"

out=docs/images
mkdir -p "$out"
for name in linux windows phone; do
  convert "$work/$name.png" -strip -define png:exclude-chunks=date,time -define png:compression-level=9 "$out/$name.png"
  size=$(stat -c %s "$out/$name.png")
  (( size <= 60 * 1024 )) || fail "$out/$name.png is $size bytes, over 60 KB"
  echo "screenshots: $out/$name.png, $size bytes, $(identify -format '%wx%h' "$out/$name.png")"
done
