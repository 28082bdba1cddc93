#!/usr/bin/env bash
# Installs the build into a scratch root and builds the .deb, then checks that
# desktops would find the program, its launcher and its icon.
# Usage: check-package.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package: FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/root/usr" >/dev/null
for file in bin/tajnovec share/applications/tajnovec.desktop share/icons/hicolor/32x32/apps/tajnovec.png; do
  [[ -f "$work/root/usr/$file" ]] || fail "not installed: /usr/$file"
done
desktop-file-validate "$work/root/usr/share/applications/tajnovec.desktop" || fail "invalid .desktop file"
file "$work/root/usr/share/icons/hicolor/32x32/apps/tajnovec.png" | grep -q 'PNG image data, 32 x 32' \
  || fail "the icon is not a 32x32 PNG"

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/deb" >/dev/null) || fail "cpack failed"
deb=$(ls "$work"/deb/*.deb)
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/tajnovec ./usr/share/applications/tajnovec.desktop ./usr/share/icons/hicolor/32x32/apps/tajnovec.png; do
  grep -q " $file\$" <<<"$contents" || fail "$file missing from $(basename "$deb")"
done
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "the package does not depend on Qt's widgets"
echo "package: PASS ($(basename "$deb"))"
