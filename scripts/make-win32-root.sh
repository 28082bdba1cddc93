#!/usr/bin/env bash
# Makes the root file system in which the tests run 32-bit Windows programs on
# a machine that cannot run 32-bit code: Debian's Wine for both architectures,
# and the user-mode i386 emulator of qemu, the newest that the release or its
# backports offer (bookworm's own 7.2 ignores MAP_FIXED_NOREPLACE, so Wine's
# address-space reservation costs it about a minute a start; 10 starts Wine in
# under a second). Only Wine's 32-bit loader and the program it runs are
# emulated: the Wine server and Wine's 64-bit helpers run natively.
#
# The root is of the machine's own Debian release, from where the machine's
# own packages come from (apt-source.sh says how).
#
# The root is made once and kept; a root left half-made by an interrupted run,
# or made from an older recipe, is made again. Nothing of it touches the
# machine's own package sources or architectures.
#
# Usage: make-win32-root.sh           make the root, unless it is made
#        make-win32-root.sh --where   print where the root is
#        make-win32-root.sh --check   whether it is made, saying so if not
# The root is build/win32-root of this source tree, or TAJNOVEC_WIN32_ROOT.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
root=$(realpath -m "${TAJNOVEC_WIN32_ROOT:-$source_dir/build/win32-root}")
stamp=.tajnovec-win32-root
fail() { echo "make-win32-root: $*" >&2; exit 1; }
# shellcheck source=scripts/apt-source.sh
source "$source_dir/scripts/apt-source.sh"
release=$(machine_release)
# Change this line whenever what goes into the root changes.
recipe="$release amd64+i386: wine wine64 wine32 qemu-user, the newest of $release and its backports (qemu-i386 only), /usr merged by hook v3"
is_made() { [[ -f "$root/$stamp" && "$(cat "$root/$stamp")" == "$recipe" ]]; }

case "${1:-}" in
  --where) echo "$root"; exit 0 ;;
  --check) is_made || fail "no 32-bit root at $root: make it with scripts/make-win32-root.sh (or make win32-root)"; exit 0 ;;
  "") ;;
  *) echo "usage: $0 [--where | --check]" >&2; exit 2 ;;
esac
is_made && exit 0

prepare_debian_root "$release" "$root" "a few minutes, about 2 GB"
make_emulated_root "$release" i386 i386 "wine wine64 wine32:i386"
finish_debian_root "$root" "$stamp" "$recipe"
