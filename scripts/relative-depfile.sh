#!/usr/bin/env bash
# Runs one compile, then rewrites the dependency file it wrote (-MF) so that
# the names in it of files in the source and the build folder are relative
# to the build folder, where ninja runs the compile. The build uses it where
# either folder's path has an ' or an &: ninja 1.11, Debian 12's, reads a
# name in a dependency file only up to such a character, so it took every
# object for out of date and every build rebuilt everything.
# Usage: relative-depfile.sh SOURCE_DIR BUILD_DIR COMPILER ARGS...
set -euo pipefail
source_dir=$1 build_dir=$2
shift 2
depfile=""
arguments=("$@")
for ((i = 0; i + 1 < ${#arguments[@]}; i++)); do
  [[ "${arguments[i]}" == -MF ]] && depfile=${arguments[i + 1]}
done
"$@"
[[ -n "$depfile" && -f "$depfile" ]] || exit 0

# A name as the compiler writes it into a dependency file.
escaped() {
  local name=$1
  name=${name//\$/\$\$}
  name=${name// /\\ }
  name=${name//#/\\#}
  printf '%s' "$name"
}
relative_source=$(realpath -m --relative-to="$build_dir" "$source_dir")
dependencies=$(<"$depfile")
# The build folder first: it may lie inside the source folder.
dependencies=${dependencies//"$(escaped "$build_dir")/"/}
dependencies=${dependencies//"$(escaped "$source_dir")/"/"$(escaped "$relative_source")/"}
printf '%s\n' "$dependencies" >"$depfile"
