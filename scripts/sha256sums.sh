#!/usr/bin/env bash
# Prints the SHA-256 of every download a build makes (packaging/downloads.txt,
# as downloads.sh reads it), one line each as sha256sum writes them, with
# names relative to ROOT. Anyone who builds the same commit gets the same
# lines (`sha256sum -c` checks them). It fails when a download is missing.
# Usage: sha256sums.sh ROOT   (ROOT holds linux/, linux-arm64/, windows-i686/, windows-x64/, web/)
set -euo pipefail
downloads=()
while IFS='|' read -r built _; do downloads+=("$built"); done < <("$(dirname "$0")/downloads.sh")
cd "$1"
for download in "${downloads[@]}"; do
  [[ -f "$download" ]] || { echo "sha256sums: no $download in $1: build it first" >&2; exit 1; }
done
sha256sum "${downloads[@]}"
