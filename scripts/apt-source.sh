# shellcheck shell=bash
# Where the machine's own packages come from, for the scripts that make a
# Debian root with mmdebstrap (make-win32-root.sh, make-arm64-root.sh,
# make-debian-root.sh, test-in-debian.sh): the Debian sources its apt is
# configured with, whatever form and file apt reads them from, and its apt
# proxy settings, so that a local mirror or a proxy serves a root as it
# serves apt-get. No index is fetched to learn them. And how such a root is
# made and entered.
# Sourced, not run; the caller has `fail`.

# The Debian releases a root can be made of, by codename, with their numbers.
declare -A debian_release_numbers=([bookworm]=12 [trixie]=13)

# The codename of the machine's own Debian release.
machine_release() {
  local codename
  codename=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
  [[ -n "$codename" && -n "${debian_release_numbers[$codename]:-}" ]] \
    || fail "this machine is not Debian ${!debian_release_numbers[*]} (its /etc/os-release says '${codename:-nothing}'), of which a root is made"
  echo "$codename"
}

# The machine's sources of its own release's main component, in the one-line
# form ("deb URI SUITE main"), with the suites of `release` in place of its
# own (bookworm-security becomes trixie-security) and `release`-backports
# added beside them where they lack it. A machine whose apt has no source for
# its own release gets a clear word.
debian_sources() {  # RELEASE
  local release=$1 own sources
  own=$(machine_release)
  # shellcheck disable=SC2016 # apt's own $(...) fields, not the shell's
  sources=$(apt-get indextargets --no-release-info --format '$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT)' \
              | awk -v own="$own" -v release="$release" '
                  $1 == "deb" && $4 == "main" && ($3 == own || index($3, own "-") == 1) {
                    suffix = substr($3, length(own) + 1)
                    if (suffix == "" || suffix == "-updates" || suffix == "-security" || suffix == "-backports")
                      print "deb " $2 " " release suffix " main" }' | sort -u)
  grep -q -E " $release main\$" <<<"$sources" \
    || fail "the machine's apt has no source for Debian $own (suite $own, component main), from which the root is made. Add your Debian mirror for it to /etc/apt/sources.list or /etc/apt/sources.list.d/, then run apt-get update."
  if ! grep -q -E " $release-backports main\$" <<<"$sources"; then
    sources+=$'\n'$(awk -v release="$release" '$3 == release { print "deb " $2 " " release "-backports main" }' <<<"$sources")
  fi
  echo "$sources"
}

# apt's proxy settings, as the machine's apt has them, as mmdebstrap options
# in the array apt_proxy_options; http_proxy and the like in the environment
# reach apt as they are.
apt_proxy_options=()
read_apt_proxy_options() {
  local setting
  apt_proxy_options=()
  while IFS= read -r setting; do
    apt_proxy_options+=("--aptopt=$setting")
  done < <(apt-config dump | grep -E '^Acquire::(https?|ftp)::Proxy' || true)
}

# What comes before mmdebstrap makes a root of RELEASE at ROOT: the sources
# and the proxy read, root and mmdebstrap checked, and ROOT.partial ready,
# which is removed should the making stop halfway. Sets source_lines (the
# sources, for mmdebstrap's command line) and partial.
source_lines=()
partial=""
prepare_debian_root() {  # RELEASE ROOT "HOW LONG, HOW LARGE"
  local release=$1 root=$2 sources
  sources=$(debian_sources "$release") || exit 1
  read_apt_proxy_options
  [[ $(id -u) -eq 0 ]] || fail "making $root needs root (it builds a Debian root with mmdebstrap)"
  command -v mmdebstrap >/dev/null || fail "mmdebstrap is not installed"
  echo "$(basename "$0" .sh): making $root ($3)"
  partial="$root.partial"
  rm -rf "$root" "$partial"
  mkdir -p "$(dirname "$root")"  # build/ of a fresh clone, when the root comes first
  trap 'rm -rf "$partial"' EXIT
  # shellcheck disable=SC2034 # the caller's, for mmdebstrap
  mapfile -t source_lines <<<"$sources"
}

# What every root's mmdebstrap is given: /usr merged by mmdebstrap's own hook,
# not by the usrmerge package (which would bring Perl in to run once), no
# documentation, and the proxy settings, which may hold a password, not kept
# in the root.
# shellcheck disable=SC2016,SC2034 # the hook's $1 is the root; the callers use the array
debian_root_options=(--quiet --hook-dir=/usr/share/mmdebstrap/hooks/merged-usr
                     --dpkgopt='path-exclude=/usr/share/doc/*' --dpkgopt='path-exclude=/usr/share/man/*'
                     --customize-hook='rm -f "$1/etc/apt/apt.conf.d/99mmdebstrap"')

# mmdebstrap makes the root being made (prepare_debian_root's partial) of
# RELEASE for amd64 and ARCHITECTURE, with the packages INCLUDE and one of
# qemu's user-mode emulators, qemu-EMULATOR, alone of qemu-user's: the newest
# that RELEASE or its backports offer (backports' pinned as high as the
# release's own, so that apt takes the newer of the two). It must be static:
# it is run from outside the root too, without the root's libraries.
make_emulated_root() {  # RELEASE ARCHITECTURE EMULATOR INCLUDE
  local release=$1 architecture=$2 emulator=$3 include=$4
  # shellcheck disable=SC2016 # mmdebstrap gives the hook the root as its $1
  mmdebstrap --variant=apt --architectures="amd64,$architecture" "${debian_root_options[@]}" \
    --setup-hook='mkdir -p "$1/etc/apt/preferences.d" && printf "Package: qemu-user\nPin: release n='"$release"'-backports\nPin-Priority: 500\n" >"$1/etc/apt/preferences.d/qemu-user"' \
    --dpkgopt='path-exclude=/usr/bin/qemu-*' --dpkgopt="path-include=/usr/bin/qemu-$emulator" \
    --include="$include qemu-user" "${apt_proxy_options[@]}" "$release" "$partial" "${source_lines[@]}" </dev/null
  file -L "$partial/usr/bin/qemu-$emulator" | grep -q -E 'static(-pie)? linked' \
    || fail "$partial/usr/bin/qemu-$emulator is not static"
}

# The root made: stamped with its RECIPE in the file STAMP, then put at ROOT.
finish_debian_root() {  # ROOT STAMP RECIPE
  echo "$3" >"$partial/$2"
  mv "$partial" "$1"
  echo "$(basename "$0" .sh): $1 is ready ($(du -sh "$1" | cut -f1))"
}

# Runs COMMAND in the made root ROOT, as root, in mount and PID namespaces
# of its own: when it ends, nothing it started runs on and nothing stays
# mounted. The root is a mount of its own, as a machine's root is (what runs
# in it may make mounts private from it), with its own /proc and /tmp, the
# machine's /dev and /sys, and each folder of the array root_shares at its
# own path. The command starts in FOLDER where the root has it (else in /),
# with the environment in the array root_environment and nothing else.
root_shares=()
root_environment=()
run_in_root() {  # ROOT FOLDER COMMAND [ARGS...]
  local root=$1 folder=$2
  shift 2
  # shellcheck disable=SC2016 # the inner shell's own $1 and $@
  unshare --mount --pid --fork --kill-child -- bash -c '
    set -e
    root=$1 folder=$2 count=$3; shift 3
    mount --make-rprivate /
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --rbind /sys "$root/sys"
    mount -t tmpfs tmpfs "$root/tmp"
    for share in "${@:1:$count}"; do
      mkdir -p "$root$share"
      mount --bind "$share" "$root$share"
    done
    shift "$count"
    [[ -d "$root$folder" ]] || folder=/
    exec chroot "$root" bash -c '"'"'cd "$0" && exec "$@"'"'"' "$folder" env -i "$@"
  ' enter "$root" "$folder" "${#root_shares[@]}" "${root_shares[@]}" "${root_environment[@]}" "$@"
}
