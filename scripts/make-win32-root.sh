#!/usr/bin/env bash
# Makes the root file system in which the tests run 32-bit Windows programs on
# a machine that cannot run 32-bit code: Debian's Wine for both architectures,
# and the user-mode i386 emulator of qemu from bookworm-backports (bookworm's
# own 7.2 ignores MAP_FIXED_NOREPLACE, so Wine's address-space reservation
# costs it about a minute a start; 10 starts Wine in under a second). Only
# Wine's 32-bit loader and the program it runs are emulated: the Wine server
# and Wine's 64-bit helpers run natively.
#
# The root is made once and kept; a root left half-made by an interrupted run,
# or made from an older recipe, is made again. Nothing of it touches the
# machine's own package sources or architectures.
# Usage: make-win32-root.sh [ROOT]   (default: build/win32-root)
set -euo pipefail
root=$(realpath -m "${1:-$(dirname "$0")/../build/win32-root}")
# Change this line whenever what goes into the root changes.
recipe="bookworm amd64+i386: wine wine64 wine32 qemu-user/bookworm-backports (qemu-i386 only) v1"
stamp=.tajnovec-win32-root

if [[ -f "$root/$stamp" && "$(cat "$root/$stamp")" == "$recipe" ]]; then
  exit 0
fi
if [[ $(id -u) -ne 0 ]]; then
  echo "make-win32-root: making $root needs root (it builds a Debian root with mmdebstrap)" >&2
  exit 1
fi
command -v mmdebstrap >/dev/null || { echo "make-win32-root: mmdebstrap is not installed" >&2; exit 1; }

echo "make-win32-root: making $root (a few minutes, about 2 GB)"
partial="$root.partial"
rm -rf "$root" "$partial"
mirror=http://deb.debian.org/debian
security=http://deb.debian.org/debian-security
# Of qemu's emulators only the i386 one is unpacked; no documentation.
mmdebstrap --variant=apt --architectures=amd64,i386 --quiet \
  --include="wine wine64 wine32:i386 qemu-user/bookworm-backports" \
  --dpkgopt='path-exclude=/usr/bin/qemu-*' --dpkgopt='path-include=/usr/bin/qemu-i386' \
  --dpkgopt='path-exclude=/usr/share/doc/*' --dpkgopt='path-exclude=/usr/share/man/*' \
  bookworm "$partial" \
  "deb $mirror bookworm main" "deb $mirror bookworm-updates main" "deb $security bookworm-security main" \
  "deb $mirror bookworm-backports main" </dev/null

emulator="$partial/usr/bin/qemu-i386"
file -L "$emulator" | grep -q -E 'static(-pie)? linked' || { echo "make-win32-root: $emulator is not static" >&2; exit 1; }
echo "$recipe" >"$partial/$stamp"
mv "$partial" "$root"
echo "make-win32-root: $root is ready ($(du -sh "$root" | cut -f1))"
