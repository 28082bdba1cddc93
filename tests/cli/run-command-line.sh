#!/usr/bin/env bash
# The program started from a shell: what it answers to each command line, in
# environments where a window can or cannot open, without starting any
# display server. Each case runs in an environment of its own (env -i) with
# its own temporary folder, which must be left empty.
# Usage: run-command-line.sh PROGRAM VERSION
set -euo pipefail
program=$(realpath "$1")
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A display number with no X server behind it.
absent_display=97
while [[ -e /tmp/.X11-unix/X$absent_display || -e /tmp/.X$absent_display-lock ]]; do
  absent_display=$((absent_display + 1))
done

# A sanitizer build's options go through to each case whole: they may name a
# file under a path with spaces.
sanitizer_options=()
for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
  [[ -n "${!name:-}" ]] && sanitizer_options+=("$name=${!name}")
done

# case | environment | arguments | status | stream | what the stream must say (an extended regex)
# Status "runs" means the program was still running, its window open, after
# three seconds (it is then ended); what it said is not looked at. Otherwise
# the other stream must stay empty.
cases=(
  "no display|||1|err|no display to open the window on \(neither DISPLAY nor WAYLAND_DISPLAY is set\); start it in a desktop session$"
  "an X display that is not there|DISPLAY=:$absent_display||1|err|cannot open the window on the display named \(DISPLAY=:$absent_display\); start it in a desktop session"
  "a Wayland display that is not there|WAYLAND_DISPLAY=tajnovec-absent||1|err|cannot open the window on the display named \(WAYLAND_DISPLAY=tajnovec-absent\)"
  "neither display there|DISPLAY=:$absent_display WAYLAND_DISPLAY=tajnovec-absent||1|err|display named \(DISPLAY=:$absent_display, WAYLAND_DISPLAY=tajnovec-absent\)"
  "the X display named as Qt's option|DISPLAY=|-display :$absent_display|1|err|display named \(-display :$absent_display\)"
  "--version without a display||--version|0|out|^Tajnovec $version$"
  "--version where the display is not there|DISPLAY=:$absent_display|--version|0|out|^Tajnovec $version$"
  "--help without a display||--help|0|out|^Usage: tajnovec \[--help \| --version\]$"
  "--help says what it does||--help|0|out|first 38 characters .* fixed table of character pairs"
  "--help says it takes nothing else||--help|0|out|no other arguments"
  "the first of --help and --version||--help --version|0|out|^Usage: tajnovec"
  "an unknown option||--verbose|2|err|^tajnovec: unknown option '--verbose'; see 'tajnovec --help'$"
  "an unknown option after --version||--version -x|2|err|unknown option '-x'"
  "a stray file name after --help||--help notes.txt|2|err|given 'notes.txt'"
  "an unknown option before a known one||-x --version|2|err|unknown option '-x'"
  "a stray file name||notes.txt|2|err|opens no files and takes no other arguments, but was given 'notes.txt'"
  "a file name after Qt's option||-style fusion notes.txt|2|err|given 'notes.txt'"
  "Qt's option without its value||-style|2|err|the option '-style' needs a value"
  "Qt's option in a form Qt does not read||-reverse=yes|2|err|unknown option '-reverse=yes'"
  "Qt's option taken, then no display||-style fusion|1|err|no display to open the window on"
  "Qt's option with = taken, then no display||--style=fusion -reverse|1|err|no display to open the window on"
  "Qt's offscreen platform opens the window|QT_QPA_PLATFORM=offscreen||runs|err|"
  "Qt's platform chosen by its option||-platform offscreen -style fusion|runs|err|"
)

# One case, in a folder of its own; what it found goes to RESULT. The cases
# run all at once: two of them wait three seconds for a window that stays.
run_case() {  # ENTRY RESULT
  local name environment arguments expected stream pattern
  IFS='|' read -r name environment arguments expected stream pattern <<<"$1"
  local case_dir home temp
  case_dir=$(dirname "$2")
  home="$case_dir/home" temp="$case_dir/tmp"
  mkdir -p "$home" "$temp"
  # A Wayland display is looked for in XDG_RUNTIME_DIR; elsewhere it is left unset.
  local runtime=()
  [[ "$environment" == *WAYLAND_DISPLAY* ]] && runtime=(XDG_RUNTIME_DIR="$temp/runtime") && mkdir -m 700 "$temp/runtime"
  # A program that should stay is given three seconds to show it does; one
  # that should end is waited for as long as a loaded machine can need (all
  # 23 start at once, beside other tests), and fails only if it hangs.
  local status=0 seconds=60
  [[ "$expected" == runs ]] && seconds=3
  # shellcheck disable=SC2086 # the words of a case are split on purpose
  env -i PATH=/usr/bin:/bin HOME="$home" TMPDIR="$temp" LANG=C.UTF-8 "${runtime[@]}" "${sanitizer_options[@]}" \
    $environment timeout --kill-after=5 "$seconds" "$program" $arguments >"$case_dir/out" 2>"$case_dir/err" </dev/null || status=$?
  [[ "$expected" == runs ]] && expected=124
  local other=out
  [[ "$stream" == out ]] && other=err
  local problem=""
  if [[ $status != "$expected" ]]; then
    problem="status $status, not $expected"
  elif [[ -n "$pattern" ]] && ! grep -q -E -e "$pattern" "$case_dir/$stream"; then
    problem="std$stream does not say /$pattern/"
  elif [[ "$expected" != 124 && -s "$case_dir/$other" ]]; then
    problem="something on std$other"
  elif [[ $(find "$temp" -mindepth 1 ! -path "$temp/runtime" | wc -l) != 0 || -n $(ls -A "$home") ]]; then
    problem="it left files behind: $(find "$temp" "$home" -mindepth 1)"
  elif [[ "$stream" == err && $(wc -l <"$case_dir/err") -gt 1 ]]; then
    problem="more than one line on stderr"
  fi
  if [[ -n "$problem" ]]; then
    {
      echo "FAIL: $name [$environment $arguments]: $problem"
      sed 's/^/  out: /' "$case_dir/out"
      sed 's/^/  err: /' "$case_dir/err"
    } >"$2"
  else
    echo "ok: $name [$environment $arguments] -> $status" >"$2"
  fi
}

for i in "${!cases[@]}"; do
  mkdir "$work/$i"
  run_case "${cases[$i]}" "$work/$i/result" &
done
wait
for i in "${!cases[@]}"; do
  if grep -q '^FAIL' "$work/$i/result"; then
    cat "$work/$i/result" >&2
    failures=$((failures + 1))
  else
    cat "$work/$i/result"
  fi
done
[[ $failures == 0 ]] || { echo "$failures of ${#cases[@]} cases failed" >&2; exit 1; }
echo "all ${#cases[@]} cases pass"
