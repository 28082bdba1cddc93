#!/usr/bin/env bash
# A release's Windows downloads signed with keys this test makes and throws
# away (a certificate authority and a code-signing certificate of its own):
# - osslsigncode accepts each signature, the program's in the zip and the
#   MSI's, against that authority;
# - the program with its signature removed is, byte for byte, the unsigned
#   program the build made (and reproducible_builds made again), and so is the
#   one in the MSI; the MSI carries the build's licence;
# - a key that needs a password not given fails, without asking for one;
# - the signed program starts and answers as the unsigned one does (the whole
#   end-to-end run), and the signed MSI installs, upgrades and goes (the
#   whole MSI check).
# Usage: check-signed.sh PACKAGE.zip MAKE_MSI.cmake VERSION UNSIGNED.exe LATER.msi LATER_VERSION
#                        HOST_TOOLS ARTIFACTS LAUNCHER
set -euo pipefail
zip=$1 make_msi=$2 version=$3 unsigned=$4 later_msi=$5 later_version=$6 host_tools=$7 artifacts=$8
shift 8
launcher=("$@")
here=$(dirname "$(realpath "$0")")
scripts=$here/../../scripts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "signed: FAIL: $*" >&2; exit 1; }
step() { echo "signed: $*"; }

step "a throwaway certificate authority and code-signing certificate"
keys=$work/keys
mkdir -m 700 "$keys"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$keys/ca.key" -out "$keys/ca.pem" -days 2 -subj "/CN=Tajnovec test CA" \
  -addext "basicConstraints=critical,CA:true" -addext "keyUsage=critical,keyCertSign" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -keyout "$keys/sign.key" -out "$keys/sign.csr" -subj "/CN=Tajnovec test" 2>/dev/null
printf 'basicConstraints=CA:false\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' >"$keys/ext"
openssl x509 -req -in "$keys/sign.csr" -CA "$keys/ca.pem" -CAkey "$keys/ca.key" -CAcreateserial -out "$keys/sign.pem" \
  -days 2 -extfile "$keys/ext" 2>/dev/null
cat "$keys/sign.pem" "$keys/ca.pem" >"$keys/chain.pem"
export TAJNOVEC_SIGNING_CERT=$keys/chain.pem TAJNOVEC_SIGNING_KEY=$keys/sign.key

step "a key with a password, not given: refused, nothing asked"
openssl rsa -in "$keys/sign.key" -aes256 -passout pass:geheim -out "$keys/locked.key" 2>/dev/null
if TAJNOVEC_SIGNING_KEY=$keys/locked.key "$scripts/sign-windows.sh" "$zip" "$make_msi" "$version" "$work/locked" \
  </dev/null >"$work/locked.log" 2>&1; then
  fail "signed with a locked key and no password"
fi
grep -q "could not sign" "$work/locked.log" || fail "not refused by name: $(cat "$work/locked.log")"

step "signing, over the unsigned downloads as make release does"
name=$(basename "$zip" .zip)
mkdir "$work/signed"
cp "$zip" "$work/signed/"
cp "$(dirname "$zip")/$name.msi" "$work/signed/"
"$scripts/sign-windows.sh" "$zip" "$make_msi" "$version" "$work/signed"
signed_zip=$work/signed/$name.zip signed_msi=$work/signed/$name.msi
TZ=UTC unzip -q "$signed_zip" -d "$work/zip"
program=$work/zip/$name/Tajnovec.exe
msiextract -C "$work/msi" "$signed_msi" >/dev/null
installed=$work/msi/Programs/Tajnovec/Tajnovec.exe
[[ "$(unzip -Z1 "$signed_zip")" == "$(unzip -Z1 "$zip")" ]] || fail "the signed zip holds other files than the unsigned"

for file in "$program" "$signed_msi" "$installed"; do
  osslsigncode verify -CAfile "$keys/ca.pem" -in "$file" >"$work/verify.log" 2>&1 \
    || fail "osslsigncode rejects $(basename "$file"): $(cat "$work/verify.log")"
  step "$(basename "$file") verified"
done
! osslsigncode verify -CAfile "$keys/ca.pem" -in "$unsigned" >/dev/null 2>&1 || fail "the unsigned program verified"

for file in "$program" "$installed"; do
  osslsigncode remove-signature -in "$file" -out "$work/stripped.exe" >/dev/null
  cmp "$work/stripped.exe" "$unsigned" || fail "$file without its signature is not the build's program"
  rm "$work/stripped.exe"
done
cmp "$work/msi/Programs/Tajnovec/LICENSE.txt" "$work/zip/$name/LICENSE.txt" || fail "the MSI's licence is another"
step "without their signatures, both programs are the build's, byte for byte"

# The pytest cases write no bytecode into the source tree.
export PYTHONDONTWRITEBYTECODE=1
step "the signed program, end to end"
/usr/bin/python3 -m pytest "$here/../desktop/test_window.py" --platform windows --program "$program" \
  --host-tools "$host_tools" --artifacts "$artifacts/signed" --launcher "${launcher[0]}"
step "the signed MSI"
/usr/bin/python3 -m pytest "$here/../desktop/test_msi.py" --platform windows --msi "$signed_msi" --msi-version "$version" \
  --later-msi "$later_msi" --later-msi-version "$later_version" --launcher "${launcher[0]}" --host-tools "$host_tools" \
  --artifacts "$artifacts/signed"
echo "signed: PASS"
