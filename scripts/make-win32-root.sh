#!/usr/bin/env bash
# Makes the root file system in which the tests run 32-bit Windows programs on
# a machine that cannot run 32-bit code: Debian's Wine for both architectures,
# and the user-mode i386 emulator of qemu from bookworm-backports (bookworm's
# own 7.2 ignores MAP_FIXED_NOREPLACE, so Wine's address-space reservation
# costs it about a minute a start; 10 starts Wine in under a second). Only
# Wine's 32-bit loader and the program it runs are emulated: the Wine server
# and Wine's 64-bit helpers run natively.
#
# The packages come from where the machine's own come from: the Debian
# bookworm sources its apt is configured with (with bookworm-backports added
# beside them where they lack it), through its apt proxy settings, so a local
# mirror or a proxy serves the root as it serves apt-get.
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
# Change this line whenever what goes into the root changes.
recipe="bookworm amd64+i386: wine wine64 wine32 qemu-user/bookworm-backports (qemu-i386 only), /usr merged by hook v2"
stamp=.tajnovec-win32-root
fail() { echo "make-win32-root: $*" >&2; exit 1; }
is_made() { [[ -f "$root/$stamp" && "$(cat "$root/$stamp")" == "$recipe" ]]; }

case "${1:-}" in
  --where) echo "$root"; exit 0 ;;
  --check) is_made || fail "no 32-bit root at $root: make it with scripts/make-win32-root.sh (or make win32-root)"; exit 0 ;;
  "") ;;
  *) echo "usage: $0 [--where | --check]" >&2; exit 2 ;;
esac
is_made && exit 0

# The machine's configured sources for bookworm's main component, in the
# one-line form, whatever form and file apt reads them from. No index is
# fetched to list them.
# shellcheck disable=SC2016 # apt's own $(...) fields, not the shell's
sources=$(apt-get indextargets --no-release-info --format '$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT)' \
            | awk '$1 == "deb" && $4 == "main" && $3 ~ /^bookworm(-updates|-security|-backports)?$/ {
                     print "deb " $2 " " $3 " main" }' | sort -u)
grep -q -E ' bookworm main$' <<<"$sources" \
  || fail "the machine's apt has no source for Debian bookworm (suite bookworm, component main), from which the root is made. Add your Debian mirror for it to /etc/apt/sources.list or /etc/apt/sources.list.d/, then run apt-get update."
if ! grep -q -E ' bookworm-backports main$' <<<"$sources"; then
  sources+=$'\n'$(awk '$3 == "bookworm" { print "deb " $2 " bookworm-backports main" }' <<<"$sources")
fi
# apt's proxy settings, as the machine's apt has them; http_proxy and the like
# in the environment reach apt as they are.
proxy_options=()
while IFS= read -r setting; do
  proxy_options+=("--aptopt=$setting")
done < <(apt-config dump | grep -E '^Acquire::(https?|ftp)::Proxy' || true)

[[ $(id -u) -eq 0 ]] || fail "making $root needs root (it builds a Debian root with mmdebstrap)"
command -v mmdebstrap >/dev/null || fail "mmdebstrap is not installed"

echo "make-win32-root: making $root (a few minutes, about 2 GB)"
partial="$root.partial"
rm -rf "$root" "$partial"
mkdir -p "$(dirname "$root")"  # build/ of a fresh clone, when the root comes first
trap 'rm -rf "$partial"' EXIT
mapfile -t source_lines <<<"$sources"
# Of qemu's emulators only the i386 one is unpacked; no documentation. /usr
# is merged by mmdebstrap's own hook, not by the usrmerge package, which
# would bring Perl in to run once (the root is made about a sixth faster).
# The proxy settings, which may hold a password, are not kept in the root.
# shellcheck disable=SC2016 # mmdebstrap gives the hook the root as its $1
forget_proxy='rm -f "$1/etc/apt/apt.conf.d/99mmdebstrap"'
mmdebstrap --variant=apt --architectures=amd64,i386 --quiet --hook-dir=/usr/share/mmdebstrap/hooks/merged-usr \
  --include="wine wine64 wine32:i386 qemu-user/bookworm-backports" \
  --dpkgopt='path-exclude=/usr/bin/qemu-*' --dpkgopt='path-include=/usr/bin/qemu-i386' \
  --dpkgopt='path-exclude=/usr/share/doc/*' --dpkgopt='path-exclude=/usr/share/man/*' \
  "${proxy_options[@]}" --customize-hook="$forget_proxy" \
  bookworm "$partial" "${source_lines[@]}" </dev/null

emulator="$partial/usr/bin/qemu-i386"
file -L "$emulator" | grep -q -E 'static(-pie)? linked' || fail "$emulator is not static"
echo "$recipe" >"$partial/$stamp"
mv "$partial" "$root"
echo "make-win32-root: $root is ready ($(du -sh "$root" | cut -f1))"
