#!/usr/bin/env bash
# The roots of roots.txt: made, found, checked, entered, and run from.
#
# Usage: root.sh make NAME [--for PACKAGE.deb] [--again]
#          make the root, unless it is made from its line as it is now (and
#          for what PACKAGE.deb depends on, where its line asks for a .deb);
#          --again makes it anew all the same
#        root.sh where NAME
#          print where the root is (build/roots/NAME, or TAJNOVEC_ROOTS/NAME;
#          / in the root itself)
#        root.sh check NAME [--for PACKAGE.deb]
#          whether it is made, saying so if not; status 77 and the reason
#          where it is made but its release cannot install PACKAGE.deb
#        root.sh enter NAME [--writable] [--keep-env] [--env NAME=VALUE]... [--share FOLDER]... COMMAND [ARGS...]
#          run COMMAND in the root, as root (below)
#        root.sh run NAME PROGRAM [ARGS...]
#          run a program of the root's emulated architecture under its
#          emulator, with the root's libraries, from outside it or inside
#
# A root is made once and kept. One left half-made by an interrupted run is
# made again; two runs that ask for it at once make it once.
set -euo pipefail
# What a launcher runs on its way to a program starts no other program (a
# test of the launcher's sees that): only the shell's own commands here.
here=$(cd "${BASH_SOURCE[0]%/*}" && pwd)
source_dir=${here%/*}
fail() { echo "root: $*" >&2; exit 1; }
usage() { sed -n 's/^# Usage: /usage: /p; s/^#        root\.sh/       root.sh/p' "${BASH_SOURCE[0]}" >&2; exit 2; }
# shellcheck source=roots/sources.sh
source "$here/sources.sh"
roots=${TAJNOVEC_ROOTS:-$source_dir/build/roots}
[[ "$roots" == /* ]] || roots=$PWD/$roots
stamp=.tajnovec-root
unmet=.tajnovec-unmet
# Part of every recipe: change it whenever this script makes roots otherwise.
making="mmdebstrap, /usr merged by its hook, no documentation, v4"

# The row NAME of roots.txt, in name, release, variant, architectures,
# emulator and packages; release as a codename.
read_row() {  # NAME
  local names=() first
  name=""
  while read -r first release variant architectures emulator packages; do
    [[ "$first" != "#"* && -n "$first" ]] || continue
    names+=("$first")
    if [[ "$first" == "$1" ]]; then name=$first; break; fi
  done <"$here/roots.txt"
  if [[ -z "$name" ]]; then
    printf -v first '%s, ' "${names[@]}"
    fail "no root called '$1' in roots/roots.txt (${first%, })"
  fi
  case "$release" in
    machine) release=$(machine_release) ;;
    other) if [[ $(machine_release) == bookworm ]]; then release=trixie; else release=bookworm; fi ;;
  esac
  root="$roots/$name"
  # In the root itself (a build that runs its own tools there), which its
  # stamp tells, whatever the environment.
  if [[ -f "/$stamp" ]] && read -r first _ <"/$stamp" && [[ "$first" == "$name" ]]; then root=/; fi
}

# What the root is made of: its line, its release, how it is made and, where
# it holds what a package depends on, that package's dependencies. Nothing
# where that package is not named: the root is then taken as it was made.
recipe_of() {  # [PACKAGE.deb]
  local recipe="$name $release $variant $architectures $emulator $packages; $making"
  if [[ " $packages " == *" .deb "* ]]; then
    [[ -n "${1:-}" ]] || return 0
    [[ -f "$1" ]] || fail "no package at $1"
    recipe+="; .deb: Depends: $(dpkg-deb --field "$1" Depends)"
  fi
  echo "$recipe"
}

is_made() {  # RECIPE
  [[ -f "$root/$stamp" ]] && [[ -z "$1" || "$(<"$root/$stamp")" == "$1" ]]
}

check() {  # RECIPE
  local make="roots/root.sh make $name${deb:+ --for $deb}"
  [[ -f "$root/$stamp" ]] || fail "no $name root at $root: make it with $make"
  is_made "$1" || fail "the $name root at $root was made from another recipe: make it again with $make"
  if [[ -f "$root/$unmet" ]]; then
    echo "Debian ${debian_release_numbers[$release]} cannot install this package: $(cat "$root/$unmet")"
    exit 77
  fi
}

make_root() {  # RECIPE AGAIN
  local recipe=$1 again=$2 sources partial include=() hooks=() options=()
  [[ -n "$recipe" ]] || fail "the $name root holds what a package depends on: name it with --for PACKAGE.deb"
  [[ -z "$again" ]] && is_made "$recipe" && return 0
  [[ "$root" != / ]] || fail "this runs in the $name root, which is made from outside it"
  sources=$(debian_sources "$release") || exit 1
  read_apt_proxy_options
  [[ $(id -u) -eq 0 ]] || fail "making $root needs root (it builds a Debian root with mmdebstrap)"
  command -v mmdebstrap >/dev/null || fail "mmdebstrap is not installed"
  mkdir -p "$roots"
  exec 9>"$roots/.$name.lock"
  flock 9
  [[ -z "$again" ]] && is_made "$recipe" && return 0
  echo "root: making $root (a few minutes)"
  partial="$root.partial"
  rm -rf "$root" "$partial"
  # shellcheck disable=SC2064 # the path now, should the making stop halfway
  trap "rm -rf '$partial'" EXIT
  for package in $packages; do
    [[ "$package" == .deb ]] || include+=("$package")
  done
  # shellcheck disable=SC2016 # mmdebstrap gives each hook the root as its $1
  {
    # No documentation, and the proxy settings, which may hold a password,
    # not kept in the root.
    options=(--quiet --variant="$variant" --architectures="$architectures"
             --hook-dir=/usr/share/mmdebstrap/hooks/merged-usr
             --dpkgopt='path-exclude=/usr/share/doc/*' --dpkgopt='path-exclude=/usr/share/man/*')
    hooks=(--customize-hook='rm -f "$1/etc/apt/apt.conf.d/99mmdebstrap"')
    if [[ "$emulator" != - ]]; then
      # Backports' qemu pinned as high as the release's own, so that apt takes
      # the newer of the two; its emulator of the other architecture alone.
      include+=(qemu-user)
      options+=(--dpkgopt='path-exclude=/usr/bin/qemu-*' --dpkgopt="path-include=/usr/bin/qemu-$emulator")
      hooks+=(--setup-hook='mkdir -p "$1/etc/apt/preferences.d" && printf "Package: qemu-user\nPin: release n='"$release"'-backports\nPin-Priority: 500\n" >"$1/etc/apt/preferences.d/qemu-user"')
    fi
    if [[ " ${include[*]} " == *" ca-certificates "* ]]; then
      hooks+=(--customize-hook='if ls /usr/local/share/ca-certificates/*.crt >/dev/null 2>&1; then
                                  mkdir -p "$1/usr/local/share/ca-certificates"
                                  cp /usr/local/share/ca-certificates/*.crt "$1/usr/local/share/ca-certificates/"
                                  chroot "$1" update-ca-certificates >/dev/null; fi')
    fi
    if [[ " $packages " == *" .deb "* ]]; then
      # apt installs the package with what it depends on, then dpkg takes the
      # package alone away again. Where apt cannot, its reason is kept
      # instead. The hooks find the package by the environment, whatever its
      # path holds.
      TAJNOVEC_PACKAGE=$(realpath "$deb")
      export TAJNOVEC_PACKAGE
      hooks+=(--customize-hook='cp "$TAJNOVEC_PACKAGE" "$1/tmp/package.deb"'
              --customize-hook='chroot "$1" apt-get install --yes --no-install-recommends /tmp/package.deb >"$1/tmp/apt.log" 2>&1 \
                                  && chroot "$1" dpkg --purge tajnovec >/dev/null \
                                  || grep -E "^ |Depends:|E: " "$1/tmp/apt.log" | tr -s " " | sed "s/^ //" | head -5 >"$1/'"$unmet"'"
                                rm -f "$1/tmp/package.deb" "$1/tmp/apt.log"')
    fi
  }
  [[ ${#include[@]} -eq 0 ]] || options+=(--include="${include[*]}")
  mapfile -t source_lines <<<"$sources"
  mmdebstrap "${options[@]}" "${hooks[@]}" "${apt_proxy_options[@]}" "$release" "$partial" "${source_lines[@]}" </dev/null
  if [[ "$emulator" != - ]]; then
    file -L "$partial/usr/bin/qemu-$emulator" | grep -q -E 'static(-pie)? linked' \
      || fail "$partial/usr/bin/qemu-$emulator is not static"
  fi
  echo "$recipe" >"$partial/$stamp"
  mv "$partial" "$root"
  trap - EXIT
  if [[ -f "$root/$unmet" ]]; then
    echo "root: $root is ready, but Debian ${debian_release_numbers[$release]} cannot install this package"
  else
    echo "root: $root is ready ($(du -sh "$root" | cut -f1))"
  fi
}

# Runs COMMAND in the root, as root, with bubblewrap, in mount and PID
# namespaces of its own: when it ends, nothing it started runs on and
# nothing stays mounted, and it ends when its caller does. The root is a
# mount of its own, as a machine's root is, with its own /proc and /tmp, the
# machine's /dev and /sys, and each FOLDER at its own path. --writable: the
# root is seen through an overlay whose changes are kept in memory and go
# with the command, so that every run finds the root as it was made. The
# command starts in the caller's folder where the root has it (else in /),
# with the root's own home and paths; and with the caller's terminal and
# nothing else of its environment but each --env, or, with --keep-env, all
# of it but what belongs to its own session (its runtime folder, session bus
# and TMPDIR, none of which is there).
enter() {  # ARGS...
  local mounts=(--bind "$root" /) environment=(--clearenv --setenv TERM "${TERM:-dumb}") shares=() share folder part
  while [[ $# -gt 0 ]]; do
    case "$1" in
      --writable) mounts=(--overlay-src "$root" --tmp-overlay /); shift ;;
      --keep-env) environment=(--unsetenv XDG_RUNTIME_DIR --unsetenv DBUS_SESSION_BUS_ADDRESS --unsetenv TMPDIR); shift ;;
      --env) [[ "${2:-}" == *=* ]] || usage; environment+=(--setenv "${2%%=*}" "${2#*=}"); shift 2 ;;
      --share)
        [[ -d "${2:-}" ]] || fail "no folder to share at '${2:-}'"
        share=$(realpath "$2")
        # The folders on its way that the root lacks made as mkdir -p makes
        # them, which anyone may pass through (bubblewrap's own are its
        # owner's alone), then the folder itself.
        folder=""
        while IFS= read -r -d / part; do
          [[ -z "$part" ]] || { folder+=/$part; shares+=(--perms 0755 --dir "$folder"); }
        done <<<"${share#/}/"
        shares+=(--bind "$share" "$share")
        shift 2 ;;
      *) break ;;
    esac
  done
  [[ $# -gt 0 ]] || usage
  check "$(recipe_of)"
  [[ $(id -u) -eq 0 ]] || fail "entering $root needs root"
  command -v bwrap >/dev/null || fail "bubblewrap is not installed"
  if [[ "${mounts[0]}" == --overlay-src ]] && ! bwrap --help | grep -q -e --tmp-overlay; then
    fail "a writable root needs bubblewrap 0.10 or later, with --tmp-overlay ($(bwrap --version) is here; Debian 12's security updates bring 0.12)"
  fi
  # shellcheck disable=SC2016 # the inner shell's own $0 and $@
  exec bwrap --unshare-pid --die-with-parent "${mounts[@]}" --proc /proc --dev-bind /dev /dev --bind /sys /sys \
    --perms 1777 --tmpfs /tmp "${shares[@]}" "${environment[@]}" --setenv HOME /root \
    --setenv PATH /usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    sh -c 'cd "$0" 2>/dev/null || cd /; exec "$@"' "$PWD" "$@"
}

verb=${1:-}
[[ $# -ge 2 ]] || usage
read_row "$2"
shift 2
deb="" again=""
case "$verb" in
  where) [[ $# -eq 0 ]] || usage; echo "$root" ;;
  make | check)
    while [[ $# -gt 0 ]]; do
      case "$1" in
        --for) [[ -n "${2:-}" ]] || usage; deb=$2; shift 2 ;;
        --again) [[ "$verb" == make ]] || usage; again=yes; shift ;;
        *) usage ;;
      esac
    done
    if [[ "$verb" == make ]]; then make_root "$(recipe_of "$deb")" "$again"; else check "$(recipe_of "$deb")"; fi ;;
  enter) enter "$@" ;;
  run)
    [[ "$emulator" != - && $# -gt 0 ]] || usage
    # Nothing else is started: the program becomes the emulator's process,
    # in this one, and its status, signals and id are the program's.
    check "$(recipe_of)"
    exec "${root%/}/usr/bin/qemu-$emulator" -L "$root" "$@" ;;
  *) usage ;;
esac
