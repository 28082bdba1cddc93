#!/usr/bin/env bash
# Makes the root file system in which the arm64 (aarch64) Linux program is
# built and from which its tests take what it runs on: a Debian root of
# amd64 and arm64 with the cross compiler, Qt and the other libraries of the
# program for arm64, the build's own tools for amd64 (CMake, Ninja, Qt's moc
# and rcc), and the user-mode aarch64 emulator of qemu, the newest that the
# release or its backports offer, which runs the arm64 programs: the build's
# icon tool in the root, the tests' programs from outside it, with the root's
# arm64 libraries.
#
# The root is of the machine's own Debian release, from where the machine's
# own packages come from (apt-source.sh says how), so that the arm64 .deb
# depends on the libraries of the release the amd64 one does.
#
# The root is made once and kept; a root left half-made by an interrupted run,
# or made from an older recipe, is made again. Nothing of it touches the
# machine's own package sources or architectures.
#
# Usage: make-arm64-root.sh           make the root, unless it is made
#        make-arm64-root.sh --where   print where the root is
#        make-arm64-root.sh --check   whether it is made, saying so if not
# The root is build/arm64-root of this source tree.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
root="$source_dir/build/arm64-root"
stamp=.tajnovec-arm64-root
fail() { echo "make-arm64-root: $*" >&2; exit 1; }
# shellcheck source=scripts/apt-source.sh
source "$source_dir/scripts/apt-source.sh"

case "${1:-}" in
  --where) echo "$root"; exit 0 ;;
  --check | "") ;;
  *) echo "usage: $0 [--where | --check]" >&2; exit 2 ;;
esac
release=$(machine_release)
# What goes into the root, for arm64: the program's libraries as its build
# needs them, Qt's Wayland plugin, which the .deb recommends, and its GTK
# platform theme (the tests on Wayland and of the dark theme); for the
# machine: the cross compiler, the build's tools, GoogleTest's source (built
# for arm64), dpkg's tools and file, which cpack packs with, git (the
# commit's date), faketime and hostname (the reproducibility test's second
# build) and the program's fallback font; and qemu (make_emulated_root).
arm64_packages=(qt6-base-dev libgl-dev libxcb1-dev qt6-wayland qt6-gtk-platformtheme)
machine_packages=(crossbuild-essential-arm64 cmake ninja-build googletest dpkg-dev file git faketime hostname
                  fonts-dejavu-core)
# Change this line whenever what goes into the root changes.
recipe="$release amd64+arm64: ${arm64_packages[*]} for arm64; ${machine_packages[*]}; qemu-aarch64 only, the newest of $release and its backports; /usr merged by hook v1"
is_made() { [[ -f "$root/$stamp" && "$(cat "$root/$stamp")" == "$recipe" ]]; }

if [[ "${1:-}" == --check ]]; then
  is_made || fail "no arm64 root at $root: make it with scripts/make-arm64-root.sh (or make arm64-root)"
  exit 0
fi
is_made && exit 0
# Two makes may ask for the root at once (make test's two lanes): the second
# waits for the first, then finds the root made.
mkdir -p "$(dirname "$root")"
exec 9>"$(dirname "$root")/.$(basename "$root").lock"
flock 9
is_made && exit 0

prepare_debian_root "$release" "$root" "a minute or two, about 1.3 GB"
make_emulated_root "$release" arm64 aarch64 "${machine_packages[*]} ${arm64_packages[*]/%/:arm64}"
finish_debian_root "$root" "$stamp" "$recipe"
