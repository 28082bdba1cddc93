#!/usr/bin/env bash
# Builds the .deb, for both Windows architectures the executable, the zip and
# the MSI, and the page with the web app's zip, once more, from nothing, in a
# folder of another name, and compares them byte for byte with what the
# project's own builds made: two builds of the same commit must be alike.
# Usage: check-reproducible.sh SOURCE_DIR LINUX_BUILD I686_BUILD X64_BUILD WEB_BUILD
set -euo pipefail
source_dir=$(realpath "$1")
declare -A built=([linux]=$(realpath "$2") [windows-i686]=$(realpath "$3") [windows-x64]=$(realpath "$4")
                  [web]=$(realpath "$5"))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "reproducible: FAIL: $*" >&2; exit 1; }

for folder in "${!built[@]}"; do
  [[ -f "${built[$folder]}/CMakeCache.txt" ]] || fail "no build in ${built[$folder]}: build it first (make test builds all three)"
done

# The configuration of an existing build, as -D options: what decides what
# comes out, not what the tests add.
configuration_of() {  # BUILD
  local name
  for name in CMAKE_BUILD_TYPE CMAKE_CXX_FLAGS_RELEASE CMAKE_CXX_FLAGS_MINSIZEREL CMAKE_INTERPROCEDURAL_OPTIMIZATION \
              TAJNOVEC_DISTRO_FLAGS CMAKE_TOOLCHAIN_FILE; do
    sed -n "s/^$name:[A-Z]*=\(.\+\)\$/-D$name=\1/p" "$1/CMakeCache.txt"
  done
}

# The .deb of the existing Linux build, made the same way as the new one's.
package() {  # BUILD OUT
  (cd "$work" && cpack --config "$1/CPackConfig.cmake" -B "$2" >/dev/null 2>&1) || fail "cpack failed for $1"
}
package "${built[linux]}" "$work/built-deb"

new=$work/second-build-elsewhere
for folder in "${!built[@]}"; do
  mapfile -t options < <(configuration_of "${built[$folder]}")
  cmake -S "$source_dir" -B "$new/$folder" -G Ninja -DTAJNOVEC_TESTS=OFF "${options[@]}" >/dev/null
  if [[ "$folder" == linux || "$folder" == web ]]; then
    cmake --build "$new/$folder" >/dev/null
  else
    cmake --build "$new/$folder" --target windows_downloads >/dev/null
  fi
done
package "$new/linux" "$new/deb"

status=0
compare() {  # WHAT ONE TWO
  local one two
  one=$(sha256sum "$2" | cut -d' ' -f1)
  two=$(sha256sum "$3" | cut -d' ' -f1)
  echo "reproducible: $1 $one $two"
  [[ "$one" == "$two" ]] || status=1
}
compare "$(basename "$new"/deb/tajnovec_*_amd64.deb)" "$work"/built-deb/tajnovec_*_amd64.deb "$new"/deb/tajnovec_*_amd64.deb
for folder in windows-i686 windows-x64; do
  compare "$folder/Tajnovec.exe" "${built[$folder]}/app/Tajnovec.exe" "$new/$folder/app/Tajnovec.exe"
  for download in "${built[$folder]}"/Tajnovec-*.zip "${built[$folder]}"/Tajnovec-*.msi; do
    compare "$folder/$(basename "$download")" "$download" "$new/$folder/$(basename "$download")"
  done
done
for download in tajnovec.html Tajnovec-*-web.zip; do
  download=$(basename "${built[web]}"/$download)
  compare "web/$download" "${built[web]}/$download" "$new/web/$download"
done
[[ $status == 0 ]] || fail "the two builds differ"
echo "reproducible: PASS"
