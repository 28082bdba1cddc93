#!/usr/bin/env bash
# Runs a command in the arm64 root (roots.txt), as root: the arm64 build is
# configured, built and packed there, with the root's cross compiler, Qt and
# dpkg. This source tree (and the git folder it names, for the commit's date)
# and each FOLDER given are there at their own paths, and the command starts
# in the folder it was run from, when that is there too. Its environment is
# the root's own (root.sh enter says what that holds), in a UTF-8 locale,
# with the commit's date where the caller gives one (SOURCE_DATE_EPOCH).
# Usage: in-arm64-root.sh [--share FOLDER]... COMMAND [ARGS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
options=(--share "$source_dir" --env LC_ALL=C.UTF-8)
while [[ "${1:-}" == --share ]]; do
  options+=(--share "${2:-}")
  shift 2 || shift
done
[[ $# -gt 0 ]] || { echo "usage: $0 [--share FOLDER]... COMMAND [ARGS...]" >&2; exit 2; }
if git_dir=$(git -C "$source_dir" rev-parse --path-format=absolute --git-common-dir 2>/dev/null); then
  [[ "$git_dir/" == "$source_dir/"* ]] || options+=(--share "$git_dir")
fi
[[ -z "${SOURCE_DATE_EPOCH:-}" ]] || options+=(--env "SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH")
exec "$here/root.sh" enter arm64 "${options[@]}" "$@"
