#!/usr/bin/env bash
# Runs the README's test command as a newcomer would on a fresh machine of a
# Debian release: in its fresh-debian root (roots/roots.txt), made anew,
# from a fresh clone of this repository's last commit. The root is entered
# as roots/root.sh enters one: when the run ends, nothing it started runs on
# and nothing stays mounted. The root goes with the run, unless --keep is
# given.
# Usage: test-in-debian.sh RELEASE [--keep] [MAKE_TARGET...]
#   RELEASE is a codename or number (bookworm or 12, trixie or 13); the
#   targets are `test` unless given.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
roots=$source_dir/roots/root.sh

# shellcheck source=roots/sources.sh
source "$source_dir/roots/sources.sh"
release=${1:-}
number=$release
[[ -z "$release" ]] || number=${debian_release_numbers[$release]:-$release}
if [[ -z "$number" || " ${debian_release_numbers[*]} " != *" $number "* ]]; then
  echo "usage: $0 RELEASE [--keep] [MAKE_TARGET...], RELEASE one of: ${!debian_release_numbers[*]} ${debian_release_numbers[*]}" >&2
  exit 2
fi
shift
keep=""
if [[ "${1:-}" == --keep ]]; then keep=yes; shift; fi
targets=("${@:-test}")
name=fresh-debian-$number
root=$("$roots" where "$name")
"$roots" make "$name" --again
if [[ -n "$keep" ]]; then trap - EXIT; else trap 'rm -rf "$root"' EXIT; fi
git clone --quiet "$source_dir" "$root/root/tajnovec"
echo "test-in-debian: make ${targets[*]} in Debian $number, from a fresh clone of $(git -C "$source_dir" rev-parse --short HEAD)"

# The caller's proxy and the certificate authorities it tells Node.js of, as
# a newcomer's machine would have them; nothing else of the caller's
# environment.
options=()
for variable in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY NODE_EXTRA_CA_CERTS; do
  [[ -z "${!variable:-}" ]] || options+=(--env "$variable=${!variable}")
done
# Where the caller counts the tests' retries (TAJNOVEC_RETRY_LOG), the run's
# are added to the same file, its folder shared into the root.
if [[ -n "${TAJNOVEC_RETRY_LOG:-}" ]]; then
  retry_log=$(realpath -m "$TAJNOVEC_RETRY_LOG")
  mkdir -p "$(dirname "$retry_log")"
  options+=(--share "$(dirname "$retry_log")" --env "TAJNOVEC_RETRY_LOG=$retry_log")
fi
status=0
(cd / && "$roots" enter "$name" "${options[@]}" make -C /root/tajnovec "${targets[@]}") || status=$?
if [[ $status -eq 0 ]]; then
  echo "test-in-debian: make ${targets[*]} passed in Debian $number"
else
  echo "test-in-debian: make ${targets[*]} failed in Debian $number (status $status)${keep:+; the root is kept at $root}" >&2
fi
exit "$status"
