#!/usr/bin/env bash
# Runs a command in the arm64 root (make-arm64-root.sh), as root: the arm64
# build is configured, built and packed there, with the root's cross
# compiler, Qt and dpkg. This source tree (and the git folder it names, for
# the commit's date) and each FOLDER given are there at their own paths, and
# the command starts in the folder it was run from, when that is there too.
# The root is entered as apt-source.sh's run_in_root enters one: when the
# command ends, nothing it started runs on and nothing stays mounted. Its
# environment is the root's own, with the commit's date where the caller
# gives one (SOURCE_DATE_EPOCH) and the caller's terminal.
# Usage: in-arm64-root.sh [--share FOLDER]... COMMAND [ARGS...]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "in-arm64-root: $*" >&2; exit 1; }
# shellcheck source=scripts/apt-source.sh
source "$source_dir/scripts/apt-source.sh"
root_shares=("$source_dir")
while [[ "${1:-}" == --share ]]; do
  [[ -d "${2:-}" ]] || fail "no folder to share at '${2:-}'"
  root_shares+=("$(realpath "$2")")
  shift 2
done
[[ $# -gt 0 ]] || { echo "usage: $0 [--share FOLDER]... COMMAND [ARGS...]" >&2; exit 2; }
"$source_dir/scripts/make-arm64-root.sh" --check
root=$("$source_dir/scripts/make-arm64-root.sh" --where)
[[ $(id -u) -eq 0 ]] || fail "entering $root needs root"
if git_dir=$(git -C "$source_dir" rev-parse --path-format=absolute --git-common-dir 2>/dev/null); then
  [[ "$git_dir/" == "$source_dir/"* ]] || root_shares+=("$git_dir")
fi
root_environment=(HOME=/root PATH=/usr/local/bin:/usr/bin:/bin LC_ALL=C.UTF-8 TERM="${TERM:-dumb}")
[[ -z "${SOURCE_DATE_EPOCH:-}" ]] || root_environment+=("SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH")
run_in_root "$root" "$PWD" "$@"
