#!/usr/bin/env bash
# Makes a root file system of a Debian release, from where the machine's own
# packages come from (apt-source.sh says how), for the tests that install a
# .deb on a release other than the one it was built on.
#
# The root holds what the .deb needs, as apt resolves its dependencies there,
# and the GTK platform theme that Qt programs use on GNOME; not the .deb
# itself, which each test installs afresh over a copy of the root that goes
# with it. Where the release cannot meet the .deb's dependencies (a .deb built
# on a later release needs its newer libraries), the root says so instead:
# --check then ends with status 77 and the reason.
#
# The root is made once and kept; it is made again when the .deb's
# dependencies change, or when this recipe does.
#
# Usage: make-debian-root.sh RELEASE --for PACKAGE.deb  make the root for it, unless it is made
#        make-debian-root.sh RELEASE --check PACKAGE.deb whether it is made and can hold it
#        make-debian-root.sh RELEASE --where             print where the root is
#        make-debian-root.sh --other                     print the release other than the machine's
# RELEASE is a codename (bookworm, trixie). The root is build/debian-N-root of
# this source tree, N the release's number.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "make-debian-root: $*" >&2; exit 1; }
usage() { sed -n 's/^# Usage: /usage: /p; s/^#        /       /p' "$0" >&2; exit 2; }
# shellcheck source=scripts/apt-source.sh
source "$source_dir/scripts/apt-source.sh"

if [[ "${1:-}" == --other ]]; then
  case "$(machine_release)" in
    bookworm) echo trixie ;;
    *) echo bookworm ;;
  esac
  exit 0
fi
[[ $# -ge 2 ]] || usage
release=$1 action=$2 deb=${3:-}
number=${debian_release_numbers[$release]:-}
[[ -n "$number" ]] || fail "no Debian release called '$release' (${!debian_release_numbers[*]})"
root="$source_dir/build/debian-$number-root"
stamp=.tajnovec-debian-root
unmet=.tajnovec-unmet

if [[ "$action" == --where ]]; then
  echo "$root"
  exit 0
fi
[[ ( "$action" == --for || "$action" == --check ) && -n "$deb" ]] || usage
[[ -f "$deb" ]] || fail "no package at $deb"
depends=$(dpkg-deb --field "$deb" Depends)
# Change this line whenever what goes into the root changes.
recipe="$release amd64: the dependencies of a .deb that Depends: $depends; qt6-gtk-platformtheme; /usr merged by hook v2"
is_made() { [[ -f "$root/$stamp" && "$(cat "$root/$stamp")" == "$recipe" ]]; }

if [[ "$action" == --check ]]; then
  is_made || fail "no root of Debian $number for this package at $root: make it with scripts/make-debian-root.sh $release --for $deb"
  if [[ -f "$root/$unmet" ]]; then
    echo "Debian $number cannot install this package: $(cat "$root/$unmet")"
    exit 77
  fi
  exit 0
fi
is_made && exit 0

prepare_debian_root "$release" "$root" "a minute or two, about 500 MB"
# apt installs the package with what it depends on, then dpkg takes the
# package alone away again. Where apt cannot, its reason is kept instead.
# shellcheck disable=SC2016 # mmdebstrap gives the hook the root as its $1
install_needs='chroot "$1" apt-get install --yes --no-install-recommends /tmp/package.deb >"$1/tmp/apt.log" 2>&1 \
  && chroot "$1" dpkg --purge tajnovec >/dev/null \
  || grep -E "^ |Depends:|E: " "$1/tmp/apt.log" | tr -s " " | sed "s/^ //" | head -5 >"$1/'"$unmet"'"; rm -f "$1/tmp/package.deb" "$1/tmp/apt.log"'
# The hooks find the package by the environment, whatever its path holds.
TAJNOVEC_PACKAGE=$(realpath "$deb")
export TAJNOVEC_PACKAGE
# shellcheck disable=SC2016 # mmdebstrap gives the hook the root as its $1
mmdebstrap --variant=apt "${apt_proxy_options[@]}" --include=qt6-gtk-platformtheme \
  --customize-hook='cp "$TAJNOVEC_PACKAGE" "$1/tmp/package.deb"' --customize-hook="$install_needs" \
  "${debian_root_options[@]}" "$release" "$partial" "${source_lines[@]}" </dev/null
echo "$recipe" >"$partial/$stamp"
mv "$partial" "$root"
if [[ -f "$root/$unmet" ]]; then
  echo "make-debian-root: $root is ready, but Debian $number cannot install this package"
else
  echo "make-debian-root: $root is ready ($(du -sh "$root" | cut -f1))"
fi
