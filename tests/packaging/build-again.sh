#!/usr/bin/env bash
# The reproducibility test's second build, run as another user in an
# environment test_reproducible.py has changed: configures and builds the
# Linux, both Windows and the web build of SOURCE into BUILDS with the
# options each first build had, then packs the .deb as make package does.
# Building each again must find nothing to do.
# Usage: build-again.sh SOURCE BUILDS JOBS
#   BUILDS/FOLDER.options holds FOLDER's configure options, one a line.
set -euo pipefail
source_dir=$1 builds=$2 jobs=$3
umask 077
for folder in linux windows-i686 windows-x64 web; do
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
done
# The .deb packed as make package packs it.
"$source_dir/scripts/make-deb.sh" "$builds/linux" "$builds/linux" >/dev/null
