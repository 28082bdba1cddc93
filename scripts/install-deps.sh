#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and nothing when
# they are all there already. Run as root (CI and the dev machines are).
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ make qt6-base-dev libgl-dev
  # tests and benchmarks
  libgtest-dev googletest libbenchmark-dev clang libclang-rt-14-dev
  # the program's fallback font, and the end-to-end tests' X server and tools
  fonts-dejavu-core desktop-file-utils file dpkg-dev xvfb openbox xdotool xclip x11-utils x11-xserver-utils imagemagick
  # a desktop where a session bus could be autolaunched, and strace to see that none is
  dbus-x11 strace
  libx11-dev
  # Windows: cross compilers, wine64 for the 64-bit tests (32-bit code cannot
  # run on this kind of machine), icoutils to inspect the executables
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine64 icoutils
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
  echo "Run as root, or install these packages yourself: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
