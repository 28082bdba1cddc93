#!/usr/bin/env bash
# Installs the Debian packages a task needs, and nothing when they are all
# there already. As root it installs them; as another user it asks sudo where
# the user may use it, and otherwise names the packages and the command.
# Usage: install-deps.sh [--list] run|package|check|arm64|windows|web|release|test|test-web|screenshots|fresh-debian
#   run:     building and running the Linux program (make run)
#   package: the Linux build with its tests, and packing the .deb (make package)
#   check:   that, and what the quick loop's tests read with (make check)
#   arm64:   the root in which the arm64 Linux program is built (make arm64-root)
#   windows: the Windows programs, their zips and MSIs (make build-windows)
#   web:     the page and the web app (make build-web)
#   release: every download, and the tools that sign them (make release)
#   test:    everything the builds, tests and benchmarks need (make test)
#   screenshots: that, and the font of the README's Windows picture
#   fresh-debian: making a fresh Debian root to run make test in (make test-debian-13)
#   --list prints the task's packages, one a line, and installs nothing.
set -euo pipefail

# Each set once; a task's packages are the sets it is made of.
build_tools=(cmake ninja-build make)
program_packages=(
  "${build_tools[@]}" g++ qt6-base-dev libgl-dev libxcb1-dev
  # the program's fallback font
  fonts-dejavu-core
)
linux_build_packages=(
  # the Linux build's tests, its linker and the Debian hardening flags; cpack
  # reads the program's libraries with file and dpkg-shlibdeps
  libgtest-dev googletest mold dpkg-dev file python3
)
quick_test_packages=(
  # the Czech README read with Debian's Czech dictionary, and every shell
  # script read by shellcheck and every Python program by pyflakes; the docs'
  # links are read from git's list; pytest, which runs the command-line tests
  # here and the desktop tests
  hunspell hunspell-cs shellcheck python3-pyflakes git python3-pytest
)
root_packages=(
  # the roots of roots/roots.txt, made with mmdebstrap, their emulators
  # checked with file, entered with bubblewrap; everything the arm64 build is
  # built with is in its root
  mmdebstrap file bubblewrap
)
windows_packages=(
  "${build_tools[@]}"
  # the cross compilers (the Windows builds' tests are GoogleTest's source,
  # built for Windows), and what makes the zip and the MSI (faketime: the MSI
  # stamped with the commit's time, not the build's)
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix googletest zip wixl msitools faketime
)
web_packages=(
  "${build_tools[@]}" python3 zip
  # clang's own wasm32 target, with the WASI C library and libc++ built for it
  # (which brings its libc++abi), each by the name that gives the release's
  # own LLVM, on Debian 12 as on 13
  clang lld llvm wasi-libc libc++-dev-wasm32 libclang-rt-dev-wasm32
  # binaryen's optimiser, which clang runs on the linked module
  binaryen
  # the form layer's tests, built into a page from GoogleTest's source
  googletest
)
signing_packages=(
  # a release's signatures, where its publisher gives keys: Authenticode for
  # the Windows downloads, minisign for SHA256SUMS
  osslsigncode minisign
)
screenshot_packages=(
  # the README's picture of the Windows program: a font of the shape of
  # Windows' dialog font, which the tests do without
  fonts-liberation2
)
web_test_packages=(
  # the page in three real browsers, driven from Node.js (npm fetches the
  # driver of the first two; WebKit is driven by its own WebDriver server, on
  # an X server of its own)
  chromium firefox-esr webkit2gtk-driver nodejs npm xvfb
)
test_only_packages=(
  # the sanitizer build and the fuzzer, and the benchmarks
  clang libclang-rt-dev libbenchmark-dev
  # end-to-end tests: an X server, a window manager and the tools that drive them
  desktop-file-utils openbox xdotool xclip x11-utils x11-xserver-utils imagemagick libx11-dev
  # a desktop where a session bus could be autolaunched, and strace to see that none is
  dbus-x11 strace
  # the desktops people use: GNOME's dark theme through Qt's GTK platform theme,
  # a screen reader's bus and a real AT-SPI client, a Wayland compositor
  qt6-gtk-platformtheme at-spi2-core dbus python3-gi gir1.2-atspi-2.0 weston qt6-wayland
  # the .deb checked as Debian checks packages; diffoscope to show how two
  # builds of a download differ, should they
  lintian appstream man-db diffoscope-minimal
  # Windows: wine64 for the 64-bit tests (the 32-bit ones run emulated in a
  # root, since 32-bit code cannot run natively on this kind of machine),
  # icoutils and unzip to inspect the downloads
  wine64 icoutils unzip
)

task=${2:-${1:-}}
list=""
[[ "${1:-}" == --list ]] && list=yes
case "$task" in
  run) packages=("${program_packages[@]}") ;;
  package) packages=("${program_packages[@]}" "${linux_build_packages[@]}") ;;
  check) packages=("${program_packages[@]}" "${linux_build_packages[@]}" "${quick_test_packages[@]}") ;;
  arm64) packages=("${root_packages[@]}") ;;
  windows) packages=("${windows_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  release) packages=("${program_packages[@]}" "${linux_build_packages[@]}" "${root_packages[@]}"
                     "${windows_packages[@]}" "${web_packages[@]}" "${signing_packages[@]}") ;;
  screenshots) packages=("${program_packages[@]}" "${linux_build_packages[@]}" "${quick_test_packages[@]}"
                         "${root_packages[@]}" "${windows_packages[@]}" "${web_packages[@]}" "${signing_packages[@]}"
                         "${web_test_packages[@]}" "${test_only_packages[@]}" "${screenshot_packages[@]}") ;;
  test-web) packages=("${program_packages[@]}" "${linux_build_packages[@]}" "${quick_test_packages[@]}"
                      "${web_packages[@]}" "${web_test_packages[@]}") ;;
  fresh-debian) packages=("${root_packages[@]}") ;;
  test) packages=("${program_packages[@]}" "${linux_build_packages[@]}" "${quick_test_packages[@]}"
                  "${root_packages[@]}" "${windows_packages[@]}" "${web_packages[@]}" "${signing_packages[@]}"
                  "${web_test_packages[@]}" "${test_only_packages[@]}") ;;
  *) echo "usage: $0 [--list] run|package|check|arm64|windows|web|release|test|test-web|screenshots|fresh-debian" >&2; exit 2 ;;
esac
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | sort -u)
if [[ -n "$list" ]]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

# One question to dpkg for all of them: make check asks every time.
mapfile -t installed < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null \
                           | sed -n 's/ install ok installed$//p')
missing=()
for package in "${packages[@]}"; do
  [[ " ${installed[*]} " == *" $package "* ]] || missing+=("$package")
done
# A Node.js from elsewhere may bring its own npm.
if [[ " ${missing[*]} " == *" npm "* ]] && command -v npm >/dev/null; then
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | grep -vx npm || true)
fi
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing for '$task': ${missing[*]}"
install=(env DEBIAN_FRONTEND=noninteractive)
if [[ $(id -u) -ne 0 ]]; then
  # sudo without a password, or one it can ask for at a terminal from a user
  # in the sudo group; no one else is asked for anything.
  if command -v sudo >/dev/null \
     && { sudo -n true 2>/dev/null || { [[ -t 0 ]] && id -nG | tr ' ' '\n' | grep -qx sudo; }; }; then
    install=(sudo "${install[@]}")
  else
    {
      echo "These packages are missing, and installing them needs root:"
      echo "  ${missing[*]}"
      echo "Install them as root, then run the same command again:"
      echo "  apt-get install --no-install-recommends ${missing[*]}"
    } >&2
    exit 1
  fi
fi
"${install[@]}" apt-get update -qq
"${install[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
