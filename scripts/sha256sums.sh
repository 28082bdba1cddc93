#!/usr/bin/env bash
# Prints the SHA-256 of every download a build makes, one line each as
# sha256sum writes them, with names relative to ROOT: the .deb for amd64 and
# for arm64, for each Windows architecture the executable, the zip and the
# MSI, and the page with the web app's zip. Anyone who builds the same commit gets the same lines
# (`sha256sum -c` checks them). It fails when a download is missing.
# Usage: sha256sums.sh ROOT   (ROOT holds linux/, linux-arm64/, windows-i686/, windows-x64/, web/)
set -euo pipefail
cd "$1"
downloads=(
  linux/tajnovec_*_amd64.deb linux-arm64/tajnovec_*_arm64.deb
  windows-i686/app/Tajnovec.exe windows-i686/Tajnovec-*-x86.zip windows-i686/Tajnovec-*-x86.msi
  windows-x64/app/Tajnovec.exe windows-x64/Tajnovec-*-x64.zip windows-x64/Tajnovec-*-x64.msi
  web/tajnovec.html web/Tajnovec-*-web.zip
)
for download in "${downloads[@]}"; do
  [[ -f "$download" ]] || { echo "sha256sums: no $download in $1: build it first" >&2; exit 1; }
done
sha256sum "${downloads[@]}"
