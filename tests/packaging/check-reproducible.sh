#!/usr/bin/env bash
# Builds the .deb and both Windows executables twice, in two build folders of
# different names, and compares what came out byte for byte: two builds of
# the same commit must be alike.
# Usage: check-reproducible.sh SOURCE_DIR
set -euo pipefail
source_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "reproducible: FAIL: $*" >&2; exit 1; }

build() {  # FOLDER
  local out=$1
  cmake -S "$source_dir" -B "$out/linux" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAJNOVEC_TESTS=OFF \
        -DTAJNOVEC_DISTRO_FLAGS=ON >/dev/null
  cmake --build "$out/linux" >/dev/null
  (cd "$out" && cpack --config "$out/linux/CPackConfig.cmake" -B "$out/deb" >/dev/null 2>&1)
  local arch
  for arch in i686 x86_64; do
    cmake -S "$source_dir" -B "$out/windows-$arch" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAJNOVEC_TESTS=OFF \
          --toolchain "$source_dir/cmake/toolchains/mingw-$arch.cmake" >/dev/null
    cmake --build "$out/windows-$arch" --target tajnovec >/dev/null
  done
}

build "$work/first"
build "$work/second-build-elsewhere"
status=0
for artefact in deb/tajnovec_*_amd64.deb windows-i686/app/Tajnovec.exe windows-x86_64/app/Tajnovec.exe; do
  one=$(sha256sum $work/first/$artefact | cut -d' ' -f1)
  two=$(sha256sum $work/second-build-elsewhere/$artefact | cut -d' ' -f1)
  echo "reproducible: $artefact $one $two"
  [[ "$one" == "$two" ]] || status=1
done
[[ $status == 0 ]] || fail "the two builds differ"
echo "reproducible: PASS"
