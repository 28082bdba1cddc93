#!/usr/bin/env bash
# Start-up of the program beside a bare window of the same toolkit, in one X
# session, alternating runs so that both see the same machine. Reports the
# medians and the program's ratios to the floor.
# Usage: run-startup-bench.sh MEASURE_TOOL PROGRAM PROGRAM_TITLE FLOOR FLOOR_TITLE [RUNS] [LAUNCHER...]
set -euo pipefail
measure=$1 program=$2 program_title=$3 floor=$4 floor_title=$5 runs=${6:-15}
shift $(( $# < 6 ? $# : 6 ))
launcher=("$@")

fail() { echo "startup bench: $*" >&2; exit 1; }
work=$(mktemp -d)
source "$(dirname "$0")/../../tests/e2e/x-session.sh"
trap 'stop_x_session; rm -rf "$work"' EXIT
start_x_session
mkdir -m 700 "$work/runtime" && export XDG_RUNTIME_DIR="$work/runtime"

run() {  # TITLE PROGRAM -> "mapped_ms cpu_ms rss_kib"
  if [[ ${#launcher[@]} -gt 0 ]]; then
    "$measure" "$1" "$(command -v "${launcher[0]}")" "${launcher[@]:1}" "$2"
  else
    "$measure" "$1" "$2"
  fi
}
run "$floor_title" "$floor" >/dev/null  # warm the caches for both
run "$program_title" "$program" >/dev/null
for i in $(seq "$runs"); do
  run "$floor_title" "$floor" >>"$work/floor"
  run "$program_title" "$program" >>"$work/program"
done

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
column_median() { awk -v c="$2" '{print $c}' "$1" | median; }
report() {  # NAME COLUMN UNIT
  local f p
  f=$(column_median "$work/floor" "$2")
  p=$(column_median "$work/program" "$2")
  awk -v n="$1" -v f="$f" -v p="$p" -v u="$3" \
    'BEGIN {printf "%-22s floor %9.1f %s   program %9.1f %s   ratio %.3f   difference %+.1f %s\n", n, f, u, p, u, p / f, p - f, u}'
}
echo "start-up, median of $runs runs each ($(basename "$program") vs $(basename "$floor"))"
report "launch to mapped" 1 ms
report "CPU time" 2 ms
report "peak memory" 3 KiB
