#!/usr/bin/env bash
# Packs a Windows download's folder into its zip so that two packings of the
# same files give the same bytes: every entry carries the time of the last
# commit, not of the build, and the same permissions under any umask, and the
# entries are in the order of their names, not in the order the file system
# lists them, which differs from one kind of file system to another. The zip
# holds the folder itself (Tajnovec-VERSION-ARCH/...).
# Usage: pack-zip.sh FOLDER ZIP EPOCH
set -euo pipefail
folder=$1 zip=$2 epoch=$3
rm -f "$zip"
find "$folder" -exec touch -d "@$epoch" {} +
chmod -R u=rwX,go=rX "$folder"
cd "$(dirname "$folder")"
find "$(basename "$folder")" | LC_ALL=C sort | TZ=UTC zip -X -q "$zip" -@
