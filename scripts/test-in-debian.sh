#!/usr/bin/env bash
# Runs the README's test command as a newcomer would on a fresh machine of a
# Debian release: in a fresh root of that release, made with mmdebstrap from
# where the machine's own packages come from (apt-source.sh says how), with
# nothing in it but what a minimal Debian has (the packages of priority
# required, as in Debian's container images), git, make and the machine's
# certificate authorities (without which npm cannot reach its registry
# through a proxy that signs with its own), from a fresh clone of this
# repository's last commit. The
# root has its own /proc, /tmp and mount and PID namespaces: when the run
# ends, nothing it started runs on and nothing stays mounted. The root goes
# with the run, unless --keep is given.
# Usage: test-in-debian.sh RELEASE [--keep] [MAKE_TARGET...]
#   RELEASE is a codename or number (bookworm or 12, trixie or 13); the
#   targets are `test` unless given.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "test-in-debian: $*" >&2; exit 1; }
# shellcheck source=scripts/apt-source.sh
source "$source_dir/scripts/apt-source.sh"

release=${1:-}
for codename in "${!debian_release_numbers[@]}"; do
  [[ "$release" != "${debian_release_numbers[$codename]}" ]] || release=$codename
done
number=${debian_release_numbers[$release]:-}
[[ -n "$number" ]] || { echo "usage: $0 RELEASE [--keep] [MAKE_TARGET...], RELEASE one of: ${!debian_release_numbers[*]} ${debian_release_numbers[*]}" >&2; exit 2; }
shift
keep=""
if [[ "${1:-}" == --keep ]]; then keep=yes; shift; fi
targets=("${@:-test}")
root="$source_dir/build/fresh-debian-$number"
prepare_debian_root "$release" "$root" "a minute or two, then make ${targets[*]} in it"
# shellcheck disable=SC2016 # mmdebstrap gives the hooks the root as its $1
mmdebstrap --variant=minbase "${apt_proxy_options[@]}" --include="ca-certificates git make" \
  --customize-hook='if ls /usr/local/share/ca-certificates/*.crt >/dev/null 2>&1; then
                      mkdir -p "$1/usr/local/share/ca-certificates"
                      cp /usr/local/share/ca-certificates/*.crt "$1/usr/local/share/ca-certificates/"
                      chroot "$1" update-ca-certificates >/dev/null; fi' \
  "${debian_root_options[@]}" "$release" "$partial" "${source_lines[@]}" </dev/null
mv "$partial" "$root"
if [[ -n "$keep" ]]; then trap - EXIT; else trap 'rm -rf "$root"' EXIT; fi
git clone --quiet "$source_dir" "$root/root/tajnovec"
echo "test-in-debian: make ${targets[*]} in Debian $number, from a fresh clone of $(git -C "$source_dir" rev-parse --short HEAD)"

# The caller's proxy and the certificate authorities it tells Node.js of, as
# a newcomer's machine would have them; nothing else of the caller's
# environment.
root_environment=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TERM="${TERM:-dumb}")
for variable in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY NODE_EXTRA_CA_CERTS; do
  [[ -z "${!variable:-}" ]] || root_environment+=("$variable=${!variable}")
done
# Where the caller counts the tests' retries (TAJNOVEC_RETRY_LOG), the run's
# are added to the same file, its folder shared into the root.
if [[ -n "${TAJNOVEC_RETRY_LOG:-}" ]]; then
  retry_log=$(realpath -m "$TAJNOVEC_RETRY_LOG")
  mkdir -p "$(dirname "$retry_log")"
  root_shares+=("$(dirname "$retry_log")")
  root_environment+=("TAJNOVEC_RETRY_LOG=$retry_log")
fi
status=0
run_in_root "$root" / make -C /root/tajnovec "${targets[@]}" || status=$?
if [[ $status -eq 0 ]]; then
  echo "test-in-debian: make ${targets[*]} passed in Debian $number"
else
  echo "test-in-debian: make ${targets[*]} failed in Debian $number (status $status)${keep:+; the root is kept at $root}" >&2
fi
exit "$status"
