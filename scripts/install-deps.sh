#!/usr/bin/env bash
# Installs the Debian packages a task needs, and nothing when they are all
# there already. Run as root (CI and the dev machines are).
# Usage: install-deps.sh run|web|test
#   run:  what building and running the Linux program needs (make run)
#   web:  what building the page needs (make web)
#   test: everything the builds, tests and benchmarks need (make test)
set -euo pipefail

run_packages=(
  cmake ninja-build g++ make qt6-base-dev libgl-dev libxcb1-dev
  # the program's fallback font
  fonts-dejavu-core
)
web_packages=(
  cmake ninja-build make python3 zip
  # clang's own wasm32 target, with the WASI C library and libc++ built for it
  clang lld llvm-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32
  # binaryen's optimiser, which clang runs on the linked module; Node.js, which
  # starts the program once as the page is put together, for the page to carry
  binaryen nodejs
)
test_packages=(
  "${run_packages[@]}"
  "${web_packages[@]}"
  # the page in two real browsers, driven from Node.js
  chromium firefox-esr
  # tests and benchmarks
  libgtest-dev googletest libbenchmark-dev clang libclang-rt-14-dev
  # the Linux test builds' linker
  mold
  # end-to-end tests: an X server, a window manager and the tools that drive them
  desktop-file-utils file dpkg-dev xvfb openbox xdotool xclip x11-utils x11-xserver-utils imagemagick libx11-dev
  # a desktop where a session bus could be autolaunched, and strace to see that none is
  dbus-x11 strace
  # the desktops people use: GNOME's dark theme through Qt's GTK platform theme,
  # a screen reader's bus and a real AT-SPI client, a Wayland compositor
  qt6-gtk-platformtheme at-spi2-core dbus python3-gi gir1.2-atspi-2.0 weston qt6-wayland
  # the .deb checked as Debian checks packages; diffoscope to show how two
  # builds of a download differ, should they
  lintian appstream man-db diffoscope-minimal
  # the Czech README read with Debian's Czech dictionary
  hunspell hunspell-cs
  # Windows: cross compilers, wine64 for the 64-bit tests, mmdebstrap to make
  # the root in which the 32-bit tests run emulated (32-bit code cannot run
  # natively on this kind of machine), icoutils to inspect the executables,
  # and what makes and inspects the zip and the MSI (faketime: the MSI stamped
  # with the commit's time, not the build's)
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine64 mmdebstrap icoutils zip unzip wixl msitools faketime
)

case "${1:-}" in
  run) packages=("${run_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  test) packages=("${test_packages[@]}") ;;
  *) echo "usage: $0 run|web|test" >&2; exit 2 ;;
esac

# One question to dpkg for all of them: make check asks every time.
mapfile -t installed < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null \
                           | sed -n 's/ install ok installed$//p')
missing=()
for package in "${packages[@]}"; do
  [[ " ${installed[*]} " == *" $package "* ]] || missing+=("$package")
done
# Debian's nodejs comes without npm, which is a package of its own; a nodejs
# from elsewhere may bring its own npm.
if [[ "$1" == test ]] && ! command -v npm >/dev/null; then
  missing+=(npm)
fi
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
  echo "Run as root, or install these packages yourself: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
