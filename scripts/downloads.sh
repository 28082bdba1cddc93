#!/usr/bin/env bash
# Prints the downloads of packaging/downloads.txt as BUILT|NAME|USE lines,
# with VERSION's version in their names: every one, or with --released only
# those a release gives out.
# Usage: downloads.sh [--released]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
version=$(head -n 1 "$source_dir/VERSION")
while IFS='|' read -r built name use; do
  [[ -z "$built" || "$built" == '#'* ]] && continue
  [[ "${1:-}" == --released && "$name" == - ]] && continue
  echo "${built//\{version\}/$version}|${name//\{version\}/$version}|$use"
done <"$source_dir/packaging/downloads.txt"
