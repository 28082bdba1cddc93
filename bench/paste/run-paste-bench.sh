#!/usr/bin/env bash
# From Ctrl+V in Edit1 to the answer of a press, as a user meets it: 38
# characters, 64 KiB and 1 MiB of ASCII and of decomposed Czech pasted into
# the program and into a bare edit of the same toolkit (the floor: the
# toolkit's own edit, a button, a second edit), both open in one X session and
# measured in turn. Prints the median of ROUNDS for each, and the ratio.
# Usage: run-paste-bench.sh PROGRAM "BARE_EDIT [ARGS...]" EXPECT_TOOL [ROUNDS] [LAUNCHER...]
#   LAUNCHER runs both programs: tests/win/wine-run.sh or wine32-run.sh for
#   the Windows builds, with WINEPREFIX set.
set -euo pipefail
program=$1 bare=$2 expect_tool=$3 rounds=${4:-3}
shift $(( $# < 4 ? $# : 4 ))
launcher=("$@")

fail() { echo "paste bench: $*" >&2; exit 1; }
work=$(mktemp -d)
# shellcheck source=../../tests/e2e/x-session.sh
source "$(dirname "$0")/../../tests/e2e/x-session.sh"
# The bare edit stands where the program's Edit1 does.
load_layout "$(dirname "$expect_tool")/layout_facts"
trap end_session EXIT
start_x_session

# The texts, and what each window's second edit shows after a press: the
# program converts the first 38 characters; the bare edit copies its first
# 38 UTF-16 units.
python3 - "$work" <<'PY'
import sys, unicodedata
work = sys.argv[1]
kinds = {"ascii": "The quick brown fox jumps over the lazy dog. ",
         "czech-decomposed": "Pr\u030ci\u0301lis\u030c z\u030clut\u030couc\u030cky\u0301 ku\u030an\u030c "}
for kind, unit in kinds.items():
    text = (unit * (2**20 // len(unit) + 1))
    for name, units in (("38", None), ("64KiB", 32 * 1024), ("1MiB", 512 * 1024)):
        if units is None:  # the start that holds 38 characters once composed
            n = 0
            while len(unicodedata.normalize("NFC", text[:n])) < 38: n += 1
            while n < len(text) and len(unicodedata.normalize("NFC", text[:n + 1])) == 38: n += 1
            body = text[:n]
        else:
            body = text[:units]
        open(f"{work}/{kind}-{name}.txt", "w", encoding="utf-8").write(body)
        open(f"{work}/{kind}-{name}.start", "w", encoding="utf-8").write(text[:200])
        open(f"{work}/{kind}-{name}.bare", "w", encoding="utf-8").write(body[:38])
PY
rows=(ascii-38 ascii-64KiB ascii-1MiB czech-decomposed-38 czech-decomposed-64KiB czech-decomposed-1MiB)
for row in "${rows[@]}"; do
  "$expect_tool" encrypt "$(cat "$work/$row.start")" | tr -d '\n' >"$work/$row.program"
done

now_ms() { echo $((${EPOCHREALTIME//[.,]/} / 1000)); }
clipboard_is() { [[ "$(timeout 10 xclip -o -selection clipboard 2>/dev/null | head -c 4096)" == "$1" ]]; }
# Serves FILE on the clipboard from a process of our own (in `server`), which
# ends when another client takes the clipboard: here, the copy of the answer.
# Nobody else may ask for the clipboard while a paste is read from it: xclip
# answers one request at a time, and a second one in the middle of a long
# transfer can stall both, so the sign that it serves is its own word.
serve_clipboard() {  # FILE
  xclip -quiet -selection clipboard <"$1" >"$work/server.log" 2>&1 &
  server=$!
  session_pids+=("$server")
  wait_until 10 grep -q "Waiting for selection requests" "$work/server.log" || fail "xclip does not serve the clipboard"
}
# One measurement, from the keyboard in one go as a quick user would, with
# the focus in the second edit as the measurement before left it: Tab to
# Edit1 (which selects its text), Ctrl+V over it, Tab to the button, Space,
# Tab to the second edit (which selects its text) and Ctrl+C; then the wait
# until the copy holds the answer. No pointer: Wine can take a click that
# comes soon after a clipboard change as one at the window's corner, and
# pointer moves cost xdotool a tenth of a second each. The clipboard is
# never taken from the program meanwhile, so the paste is never cut short.
measure() {  # ROW WANT_FILE
  local tabs="Tab Tab Tab" want  # past the two tick boxes to the button
  want=$(cat "$2")
  # A short text pressed first, so the answer to come is not on show already.
  xdotool key Tab type "x"
  # shellcheck disable=SC2086 # the Tab keys
  xdotool key $tabs space Tab
  serve_clipboard "$work/$1.txt"
  local start
  start=$(now_ms)
  # shellcheck disable=SC2086
  xdotool key Tab ctrl+v $tabs space Tab ctrl+c
  local deadline=$((start + 60000))
  until has_ended "$server" && clipboard_is "$want"; do
    (($(now_ms) < deadline)) || fail "$1: no answer in a minute: the copy holds '$(xclip -o -selection clipboard 2>/dev/null | head -c 80)', not '$want'"
  done
  echo $(($(now_ms) - start))
}

# Each row once in a freshly started window: "PROGRAM [ARGS...]" TITLE SUFFIX
# (of the answer files) OUT_SUFFIX.
measure_rows() {
  local app
  # shellcheck disable=SC2086 # the program and its arguments
  "${launcher[@]}" $1 >"$work/$2.log" 2>&1 &
  app=$!
  session_pids+=("$app")
  window=$(find_program_window "$app" "$2") || fail "no window titled $2"
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  click_on Edit1
  xdotool key ctrl+a
  program_takes_keys || fail "$2 takes no keys"
  # The program converts only with a direction ticked: the first tick box,
  # then on to the second edit, where each measurement starts.
  xdotool key Tab space Tab Tab Tab
  for row in "${rows[@]}"; do measure "$row" "$work/$row.$3" >>"$work/$row.$4"; done
  xdotool windowactivate --sync "$window" key alt+F4 2>/dev/null || true
  wait_for_exit "$app"
  [[ -n "$exit_status" ]] || kill "$app" 2>/dev/null || true
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
for _ in $(seq "$rounds"); do
  measure_rows "$bare" Floor bare b
  measure_rows "$program" Tajnovec program p
done
printf '%-26s %12s %12s %8s\n' "pasted" "program ms" "bare ms" "ratio"
for row in "${rows[@]}"; do
  p=$(median <"$work/$row.p") b=$(median <"$work/$row.b")
  awk -v n="$row" -v p="$p" -v b="$b" 'BEGIN { printf "%-26s %12d %12d %8.2f\n", n, p, b, p / b }'
done
