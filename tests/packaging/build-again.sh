#!/usr/bin/env bash
# The reproducibility test's second build, run as another user in an
# environment test_reproducible.py has changed: configures and builds each
# FOLDER (linux, linux-arm64, windows-i686, windows-x64, web) of SOURCE into
# BUILDS with the options its first build had, then packs a Linux build's
# .deb as make package does. Building each again must find nothing to do.
# test_reproducible.py runs it for the arm64 build in the arm64 root, where
# that build's first was made.
# Usage: build-again.sh SOURCE BUILDS JOBS FOLDER...
#   BUILDS/FOLDER.options holds FOLDER's configure options, one a line.
set -euo pipefail
source_dir=$1 builds=$2 jobs=$3
shift 3
umask 077
for folder in "$@"; do
  mapfile -t options <"$builds/$folder.options"
  cmake -S "$source_dir" -B "$builds/$folder" -G Ninja -DTAJNOVEC_TESTS=OFF "${options[@]}" >/dev/null
  targets=()
  # A Windows build's downloads without its benchmarks, which no one downloads.
  [[ "$folder" == windows-* ]] && targets=(--target windows_downloads)
  cmake --build "$builds/$folder" -j "$jobs" "${targets[@]}" >/dev/null
  # Once built, a build has nothing left to do: ninja read every dependency
  # file (under a folder named with an ' or an &, it once rebuilt all).
  again=$(cmake --build "$builds/$folder" -j "$jobs" "${targets[@]}")
  [[ "$again" == *"ninja: no work to do."* ]] || { echo "building $folder again rebuilt: $again" >&2; exit 1; }
  # The .deb packed as make package packs it.
  [[ "$folder" != linux* ]] || "$source_dir/scripts/make-deb.sh" "$builds/$folder" "$builds/$folder" >/dev/null
done
