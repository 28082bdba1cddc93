#!/usr/bin/env bash
# Builds a CMake preset's folder, configuring it first when it has no
# configuration yet or the presets have changed since (after that, its build
# reconfigures itself as CMake needs). Two makes may ask for one folder at
# once (make test's two lanes): the second waits for the first's build, then
# finds nothing left to do.
# Usage: build-preset.sh PRESET
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
mkdir -p build
exec 9>"build/.$preset.lock"
flock 9
if [[ ! build/$preset/CMakeCache.txt -nt CMakePresets.json ]]; then
  echo "cmake --preset $preset"
  cmake --preset "$preset"
fi
echo "cmake --build --preset $preset"
cmake --build --preset "$preset"
