#!/usr/bin/env bash
# Packs the .deb of a Linux build into FOLDER, as make package does and as
# every test that packs one does: under umask 022, as Debian's own packages
# are built (cpack gives the members the modes they have on disk), and in a
# UTF-8 locale, without which cpack cannot read files under a folder whose
# name is not ASCII (a Czech user's, say). The arm64 build is packed in the
# arm64 root, where it was built, by that root's dpkg-shlibdeps and strip,
# which know its libraries and its code.
# Usage: make-deb.sh BUILD FOLDER
set -euo pipefail
config=$(realpath "$1")/CPackConfig.cmake
mkdir -p "$2"
if [[ "$("$(dirname "$0")/../roots/root.sh" where arm64)" != / ]] \
   && grep -q -E '^CMAKE_TOOLCHAIN_FILE:FILEPATH=.*/aarch64-linux-gnu\.cmake$' "$(dirname "$config")/CMakeCache.txt"; then
  exec "$(dirname "$0")/../roots/in-arm64-root.sh" --share "$1" --share "$2" "$(realpath "$0")" "$(realpath "$1")" "$(realpath "$2")"
fi
cd "$2"
umask 022
LC_ALL=C.UTF-8 cpack --config "$config" -B . >/dev/null
ls "$PWD"/*.deb
