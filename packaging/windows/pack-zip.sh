#!/usr/bin/env bash
# Packs a Windows download's folder into its zip so that two packings of the
# same files give the same bytes: every entry carries the time of the last
# commit, not of the build, and the same permissions under any umask. The zip
# holds the folder itself (Tajnovec-VERSION-ARCH/...).
# Usage: pack-zip.sh FOLDER ZIP EPOCH
set -euo pipefail
folder=$1 zip=$2 epoch=$3
rm -f "$zip"
find "$folder" -exec touch -d "@$epoch" {} +
chmod -R u=rwX,go=rX "$folder"
cd "$(dirname "$folder")"
TZ=UTC zip -X -q -r "$zip" "$(basename "$folder")"
