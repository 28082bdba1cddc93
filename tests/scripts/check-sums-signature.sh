#!/usr/bin/env bash
# SHA256SUMS signed as a release signs it (scripts/sign-sums.sh), with a
# minisign key made for the test: the signature verifies and names the
# release; a changed download fails its sum, and SHA256SUMS changed to match
# it fails the signature; a key with a password is used with its password
# file and, without one, refused without asking.
# Usage: check-sums-signature.sh SOURCE_DIR
set -euo pipefail
sign=$1/scripts/sign-sums.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "sums signature: FAIL: $*" >&2; failures=$((failures + 1)); }
ok() { echo "sums signature: ok: $*"; }

minisign -G -W -p "$work/minisign.pub" -s "$work/minisign.key" >/dev/null
release=$work/release
mkdir "$release"
echo "a program" >"$release/Tajnovec-1.0.0-x64.zip"
echo "a page" >"$release/Tajnovec-1.0.0.html"
(cd "$release" && sha256sum Tajnovec-1.0.0-x64.zip Tajnovec-1.0.0.html >SHA256SUMS)
TAJNOVEC_MINISIGN_KEY=$work/minisign.key "$sign" "$release/SHA256SUMS" "Tajnovec 1.0.0" >/dev/null
if minisign -V -p "$work/minisign.pub" -m "$release/SHA256SUMS" >"$work/verified" 2>&1; then
  if grep -qx "Trusted comment: Tajnovec 1.0.0" "$work/verified"; then
    ok "verifies, naming the release"
  else
    fail "the trusted comment does not name the release: $(cat "$work/verified")"
  fi
else
  fail "the signature does not verify: $(cat "$work/verified")"
fi
[[ ! -e "$release/SHA256SUMS.log" ]] || fail "a log was left beside SHA256SUMS"

echo "another program" >"$release/Tajnovec-1.0.0-x64.zip"
if (cd "$release" && sha256sum --quiet -c SHA256SUMS >/dev/null 2>&1); then
  fail "a changed download passed its sum"
else
  ok "a changed download fails its sum"
fi
(cd "$release" && sha256sum Tajnovec-1.0.0-x64.zip Tajnovec-1.0.0.html >SHA256SUMS)
if minisign -V -p "$work/minisign.pub" -m "$release/SHA256SUMS" >/dev/null 2>&1; then
  fail "SHA256SUMS changed to match it still verified"
else
  ok "SHA256SUMS changed to match it fails the signature"
fi

printf 'heslo\nheslo\n' | minisign -G -p "$work/locked.pub" -s "$work/locked.key" >/dev/null 2>&1
printf 'heslo\n' >"$work/password"
if timeout 20 env TAJNOVEC_MINISIGN_KEY="$work/locked.key" "$sign" "$release/SHA256SUMS" "Tajnovec 1.0.0" \
  </dev/null >/dev/null 2>&1; then
  fail "signed with a locked key and no password"
elif [[ $? -eq 124 ]]; then
  fail "a locked key without its password waited for one"
else
  ok "a locked key without its password is refused, nothing asked"
fi
if TAJNOVEC_MINISIGN_KEY=$work/locked.key TAJNOVEC_MINISIGN_PASSWORD_FILE=$work/password \
  "$sign" "$release/SHA256SUMS" "Tajnovec 1.0.0" >/dev/null 2>&1 \
  && minisign -V -p "$work/locked.pub" -m "$release/SHA256SUMS" >/dev/null 2>&1; then
  ok "a locked key with its password file signs"
else
  fail "a locked key with its password file did not sign"
fi

[[ $failures -eq 0 ]] || exit 1
echo "sums signature: PASS"
