#!/usr/bin/env bash
# Signs a release's SHA256SUMS with minisign, into SHA256SUMS.minisig beside
# it, its trusted comment naming the release. The secret key is a file that
# an environment variable names; it is never asked for on a terminal:
#   TAJNOVEC_MINISIGN_KEY            the secret key (minisign -G)
#   TAJNOVEC_MINISIGN_PASSWORD_FILE  its password, where it has one
# Usage: sign-sums.sh SHA256SUMS "Tajnovec 1.0.0"
set -euo pipefail
sums=$1 release=$2
fail() { echo "sign: $*" >&2; exit 1; }
[[ -n "${TAJNOVEC_MINISIGN_KEY:-}" ]] || fail "TAJNOVEC_MINISIGN_KEY names no file"
[[ -r "$TAJNOVEC_MINISIGN_KEY" ]] || fail "TAJNOVEC_MINISIGN_KEY names '$TAJNOVEC_MINISIGN_KEY', which cannot be read"
password=/dev/null
[[ -z "${TAJNOVEC_MINISIGN_PASSWORD_FILE:-}" ]] || password=$TAJNOVEC_MINISIGN_PASSWORD_FILE
# minisign reads a password from its input when that is not a terminal.
setsid -w minisign -S -s "$TAJNOVEC_MINISIGN_KEY" -m "$sums" -x "$sums.minisig" -t "$release" <"$password" \
  >/dev/null 2>"$sums.log" || { cat "$sums.log" >&2; rm -f "$sums.log"; fail "minisign could not sign $sums"; }
rm -f "$sums.log"
echo "sign: $sums.minisig"
