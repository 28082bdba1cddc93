#!/usr/bin/env bash
# Signs one architecture's Windows downloads with Authenticode: the program in
# the zip, and the MSI, made again around the signed program by the build's
# own recipe (make-msi.cmake) and then signed itself. Writes the signed zip
# and MSI, under the names of the unsigned ones, into OUTPUT_FOLDER (in
# place of the unsigned ones, where they are there).
# The certificate and the key are files that environment variables name; the
# key is never asked for on a terminal:
#   TAJNOVEC_SIGNING_CERT           the certificate with its chain, PEM
#   TAJNOVEC_SIGNING_KEY            its private key, PEM
#   TAJNOVEC_SIGNING_PASSWORD_FILE  the key's password, where it has one
#   TAJNOVEC_TIMESTAMP_URL          an RFC 3161 time-stamp server, if any
# Usage: sign-windows.sh PACKAGE.zip MAKE_MSI.cmake VERSION OUTPUT_FOLDER
set -euo pipefail
zip=$(realpath "$1") make_msi=$2 version=$3 output=$4
fail() { echo "sign: $*" >&2; exit 1; }
for name in TAJNOVEC_SIGNING_CERT TAJNOVEC_SIGNING_KEY; do
  [[ -n "${!name:-}" ]] || fail "$name names no file"
  [[ -r "${!name}" ]] || fail "$name names '${!name}', which cannot be read"
done
address=$(head -n 1 "$(dirname "$0")/../WEB_ADDRESS")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Signs IN into OUT. Without a terminal (setsid), a key that needs a password
# not given fails instead of asking for it.
sign() {
  local arguments=(sign -certs "$TAJNOVEC_SIGNING_CERT" -key "$TAJNOVEC_SIGNING_KEY" -h sha256
                   -n Tajnovec -i "https://$address")
  if [[ -n "${TAJNOVEC_SIGNING_PASSWORD_FILE:-}" ]]; then arguments+=(-readpass "$TAJNOVEC_SIGNING_PASSWORD_FILE"); fi
  if [[ -n "${TAJNOVEC_TIMESTAMP_URL:-}" ]]; then arguments+=(-ts "$TAJNOVEC_TIMESTAMP_URL"); fi
  setsid -w osslsigncode "${arguments[@]}" -in "$1" -out "$2" </dev/null >"$work/sign.log" 2>&1 \
    || fail "osslsigncode could not sign $(basename "$1"): $(cat "$work/sign.log")"
}

name=$(basename "$zip" .zip)
TZ=UTC unzip -q "$zip" -d "$work/zip"
folder=$work/zip/$name
[[ -f "$folder/Tajnovec.exe" ]] || fail "$(basename "$zip") holds no $name/Tajnovec.exe"
epoch=$(stat -c %Y "$folder/Tajnovec.exe")
sign "$folder/Tajnovec.exe" "$work/Tajnovec.exe"
mv "$work/Tajnovec.exe" "$folder/Tajnovec.exe"
mkdir -p "$output"
"$(dirname "$0")/../packaging/windows/pack-zip.sh" "$folder" "$work/$name.zip" "$epoch"
mv "$work/$name.zip" "$output/$name.zip"

cmake -DPROGRAM="$folder/Tajnovec.exe" -DVERSION="$version" -DSTAGE="$work/msi" -DOUTPUT="$work/unsigned.msi" \
  -P "$make_msi"
sign "$work/unsigned.msi" "$work/$name.msi"
mv "$work/$name.msi" "$output/$name.msi"
echo "sign: $output/$name.zip and $name.msi signed"
