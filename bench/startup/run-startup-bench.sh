#!/usr/bin/env bash
# Start-up of programs as a user feels it, in one X session, rounds of one run
# of each row in turn so that all see the same machine: launch to mapped
# window, CPU time and peak memory, the medians of RUNS rounds, and each row
# against the first, the floor.
# Usage: run-startup-bench.sh MEASURE_TOOL RUNS [--launcher LAUNCHER...] -- ROW...
#   ROW is "LABEL|WINDOW_TITLE|PROGRAM [ARGS...]"; LAUNCHER runs each PROGRAM
#   (wine-run.sh, say).
set -euo pipefail
measure=$1 runs=$2
shift 2
launcher=()
if [[ "${1:-}" == --launcher ]]; then
  shift
  while [[ "$1" != -- ]]; do launcher+=("$1"); shift; done
fi
[[ "${1:-}" == -- ]] || { echo "usage: $0 MEASURE_TOOL RUNS [--launcher LAUNCHER...] -- ROW..." >&2; exit 2; }
shift
rows=("$@")

fail() { echo "startup bench: $*" >&2; exit 1; }
work=$(mktemp -d)
# shellcheck source=../../tests/e2e/x-session.sh
source "$(dirname "$0")/../../tests/e2e/x-session.sh"
trap 'stop_x_session; rm -rf "$work"' EXIT
start_x_session
mkdir -m 700 "$work/runtime" && export XDG_RUNTIME_DIR="$work/runtime"

run() {  # ROW -> "mapped_ms cpu_ms rss_kib"
  local title command
  IFS='|' read -r _ title command <<<"$1"
  # shellcheck disable=SC2086 # a row's program and its arguments
  if [[ ${#launcher[@]} -gt 0 ]]; then
    "$measure" "$title" "$(command -v "${launcher[0]}")" "${launcher[@]:1}" $command
  else
    "$measure" "$title" $command
  fi
}
# One untimed round warms the caches for all of them.
for row in "${rows[@]}"; do run "$row" >/dev/null; done
# Each round starts at the next row, so no row always follows the same one
# (a run can leave Wine's server or the disk cache warmer for the next).
for round in $(seq 0 $((runs - 1))); do
  for step in "${!rows[@]}"; do
    i=$(((round + step) % ${#rows[@]}))
    run "${rows[$i]}" >>"$work/$i"
  done
done

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
column_median() { awk -v c="$2" '{print $c}' "$1" | median; }
echo "start-up, median of $runs rounds; each row against the first. Peak memory: of the whole run, and"
echo "(\"when mapped\") the largest peak among the row's processes at the moment its window was mapped."
printf '%-44s %10s %7s %9s %11s | %10s\n' "" "mapped ms" "CPU ms" "peak KiB" "when mapped" "/ floor"
for i in "${!rows[@]}"; do
  IFS='|' read -r label _ <<<"${rows[$i]}"
  values=()
  for column in 1 2 3 4; do values+=("$(column_median "$work/$i" "$column")" "$(column_median "$work/0" "$column")"); done
  awk -v n="$label" -v m="${values[0]}" -v mf="${values[1]}" -v c="${values[2]}" -v cf="${values[3]}" \
      -v r="${values[4]}" -v rf="${values[5]}" -v s="${values[6]}" -v sf="${values[7]}" 'BEGIN {
    printf "%-44s %10.1f %7.1f %9.0f %11.0f | %5.2fx %+6.1f ms, %5.2fx %+6.1f ms, %5.2fx %+7.0f KiB, %5.2fx %+7.0f KiB\n",
           n, m, c, r, s, m / mf, m - mf, c / cf, c - cf, r / rf, r - rf, s / sf, s - sf }'
done
