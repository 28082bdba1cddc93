#!/usr/bin/env bash
# Installs the build into a scratch root and builds the .deb, then checks that
# desktops and software centres would find the program, its launcher, icons,
# man page and licence, and that lintian and appstreamcli have nothing to
# object to.
# Usage: check-package.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package: FAIL: $*" >&2; exit 1; }

icons=()
for size in 16 24 32 48 64 128 256; do icons+=("share/icons/hicolor/${size}x$size/apps/tajnovec.png"); done
files=(bin/tajnovec share/applications/tajnovec.desktop share/metainfo/org.example.tajnovec.metainfo.xml
       share/man/man1/tajnovec.1.gz share/doc/tajnovec/copyright share/doc/tajnovec/changelog.gz "${icons[@]}")

cmake --install "$build" --prefix "$work/root/usr" >/dev/null
for file in "${files[@]}"; do
  [[ -f "$work/root/usr/$file" ]] || fail "not installed: /usr/$file"
done
desktop-file-validate "$work/root/usr/share/applications/tajnovec.desktop" || fail "invalid .desktop file"
for size in 16 24 32 48 64 128 256; do
  file "$work/root/usr/share/icons/hicolor/${size}x$size/apps/tajnovec.png" | grep -q "PNG image data, $size x $size" \
    || fail "the ${size}px icon is not a $size x $size PNG"
done
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.example.tajnovec.metainfo.xml" \
  || fail "appstreamcli rejects the metainfo"
# Read as a Czech reader's terminal shows it, in UTF-8: in the C locale groff
# warns of every Czech letter it cannot draw in ASCII, which is no fault of
# the page.
LC_ALL=C.UTF-8 man --warnings -l "$work/root/usr/share/man/man1/tajnovec.1.gz" 2>"$work/man.log" >/dev/null
[[ ! -s "$work/man.log" ]] || fail "the man page has faults: $(cat "$work/man.log")"

deb=$("$(dirname "$0")/../../scripts/make-deb.sh" "$build" "$work/deb") || fail "cpack failed"
contents=$(dpkg-deb -c "$deb")
for file in "${files[@]}"; do
  grep -q " ./usr/$file\$" <<<"$contents" || fail "/usr/$file missing from $(basename "$deb")"
done
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "the package does not depend on Qt's widgets"
dpkg-deb -f "$deb" Recommends | grep -q qt6-wayland || fail "the package does not recommend Qt's Wayland plugin"

# Errors and warnings fail; the informational tags are listed and left (the
# closing note of the change that added this says which, and why).
# (Its TMPDIR is ours: lintian leaves a file of its own there.)
TMPDIR=$work lintian --pedantic --display-info "$deb" >"$work/lintian.log" 2>&1 || true
if grep -E '^[EW]: ' "$work/lintian.log"; then fail "lintian reports the above"; fi
grep -E '^[IPX]: ' "$work/lintian.log" || true
echo "package: PASS ($(basename "$deb"))"
