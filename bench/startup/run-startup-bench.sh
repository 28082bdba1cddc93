#!/usr/bin/env bash
# Start-up of the program beside a bare window of the same toolkit (the
# floor), in one X session, alternating runs so that all see the same machine.
# A second reference, the bare window with one line of text, shows what the
# font system costs any window that shows text. Reports medians and ratios.
# Usage: run-startup-bench.sh MEASURE_TOOL PROGRAM PROGRAM_TITLE FLOOR FLOOR_TITLE [RUNS] [LAUNCHER...]
#   FLOOR is run as is and, unless BENCH_TEXT_FLOOR=0, with --text.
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

run() {  # TITLE PROGRAM [ARGS] -> "mapped_ms cpu_ms rss_kib"
  local title=$1
  shift
  if [[ ${#launcher[@]} -gt 0 ]]; then
    "$measure" "$title" "$(command -v "${launcher[0]}")" "${launcher[@]:1}" "$@"
  else
    "$measure" "$title" "$@"
  fi
}
with_text=${BENCH_TEXT_FLOOR:-1}
# One untimed round warms the caches for all of them.
run "$floor_title" "$floor" >/dev/null
[[ "$with_text" == 1 ]] && run "$floor_title" "$floor" --text >/dev/null
run "$program_title" "$program" >/dev/null
for i in $(seq "$runs"); do
  run "$floor_title" "$floor" >>"$work/floor"
  if [[ "$with_text" == 1 ]]; then
    run "$floor_title" "$floor" --text >>"$work/text"
  else
    cp "$work/floor" "$work/text"  # no such reference: compare with the floor twice
  fi
  run "$program_title" "$program" >>"$work/program"
done

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
column_median() { awk -v c="$2" '{print $c}' "$1" | median; }
report() {  # NAME COLUMN UNIT
  local f t p
  f=$(column_median "$work/floor" "$2")
  t=$(column_median "$work/text" "$2")
  p=$(column_median "$work/program" "$2")
  awk -v n="$1" -v f="$f" -v t="$t" -v p="$p" -v u="$3" 'BEGIN {
    printf "%-17s floor %8.1f  floor+text %8.1f  program %8.1f %-3s | program/floor %.3f (%+.1f)  program/floor+text %.3f (%+.1f)\n",
           n, f, t, p, u, p / f, p - f, p / t, p - t }'
}
echo "start-up, median of $runs runs each: $(basename "$program") vs $(basename "$floor")"
report "launch to mapped" 1 ms
report "CPU time" 2 ms
report "peak memory" 3 KiB
