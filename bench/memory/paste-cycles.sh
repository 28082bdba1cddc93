#!/usr/bin/env bash
# The program's memory over five cycles of pasting 10 MiB into Edit1 and
# clearing it, as a person would, in an X session of its own. Prints the
# resident size after start, after each paste and after each clear; a bounded
# edit keeps the cleared figures flat. The floor is the size after start.
# Usage: paste-cycles.sh PROGRAM [LAUNCHER...]   (a launcher such as wine-run.sh)
set -euo pipefail
program=$1
shift
launcher=("$@")
fail() { echo "paste cycles: $*" >&2; exit 1; }

work=$(mktemp -d)
# shellcheck source=../../tests/e2e/x-session.sh
source "$(dirname "$0")/../../tests/e2e/x-session.sh"
app=""
cleanup() {
  [[ -n "$app" ]] && kill "$app" 2>/dev/null
  stop_x_session
  rm -rf "$work"
}
trap cleanup EXIT
start_x_session

"${launcher[@]}" "$program" >"$work/program.log" 2>&1 &
app=$!
window=$(find_program_window "$app") || fail "no window"

# The program's own process: under Wine, the one named after the .exe.
name=$(basename "$program")
pid=$app
[[ ${#launcher[@]} -gt 0 ]] && pid=$(pgrep -x "$name" | head -n 1)
rss() { awk '/VmRSS/ {printf "%d", $2 / 1024}' "/proc/$pid/status"; }
settle() {  # until the size stops changing
  local last=-1 now
  for _ in $(seq 60); do
    now=$(rss)
    [[ "$now" == "$last" ]] && return
    last=$now
    sleep 0.5
  done
}

printf '%*s' $((10 * 1024 * 1024)) '' | tr ' ' x | xclip -selection clipboard
xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool mousemove --window "$window" 130 42 click 1
settle
echo "after start: $(rss) MB"
for cycle in 1 2 3 4 5; do
  xdotool key ctrl+a ctrl+v
  settle
  pasted=$(rss)
  xdotool key ctrl+a Delete
  settle
  echo "cycle $cycle: pasted $pasted MB, cleared $(rss) MB"
done
