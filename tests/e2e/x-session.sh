# shellcheck shell=bash
# Sourced by scripts that need a real desktop: starts Xvfb on a display of its
# own and openbox on it, and waits until openbox frames new windows; finds the
# program's window, and clicks, copies and waits in it. The caller defines
# fail() and `work` (a scratch folder), and calls end_session or
# stop_x_session when done (an EXIT trap does it best).

x_session_pids=()

# Runs COMMAND every tenth of a second until it succeeds, for at most SECONDS
# (whole seconds); returns 0 once it has, 1 if it never did. With --while PID
# it gives up as soon as PID has ended. The one way these scripts wait: for
# the event they need, never for a fixed time.
wait_until() {  # [--while PID] SECONDS COMMAND [ARGS...]
  local alive=""
  if [[ "$1" == --while ]]; then alive=$2; shift 2; fi
  local deadline=$((${EPOCHREALTIME//[.,]/} + $1 * 1000000))
  shift
  while :; do
    "$@" && return 0
    [[ -z "$alive" ]] || kill -0 "$alive" 2>/dev/null || return 1
    ((${EPOCHREALTIME//[.,]/} < deadline)) || return 1
    sleep 0.1
  done
}

stop_x_session() {
  for pid in "${x_session_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}

# What a caller starts for its session (the program, a compositor, a bus)
# goes in `session_pids`; end_session, its EXIT trap, ends those first, then
# the X session, and removes `work`.
session_pids=()
end_session() {
  for pid in "${session_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  stop_x_session
  # shellcheck disable=SC2154 # the caller's scratch folder (see the top)
  rm -rf "$work"
}

start_x_session() {
  local fd display
  exec {fd}<> <(:)
  # shellcheck disable=SC2154 # the caller's scratch folder (see the top)
  Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp -dpi 96 >"$work/xvfb.log" 2>&1 &
  x_session_pids+=($!)
  read -r -t 20 display <&"$fd" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$display"
  unset WAYLAND_DISPLAY
  local openbox="" probe
  # openbox announces itself before it manages new windows, and a window
  # mapped in between is never framed: wait until a probe window gets a frame.
  # An openbox that could not open the display (seen once, on a loaded
  # machine, just after Xvfb said it was ready) is started again.
  for _ in $(seq 20); do
    if [[ -z "$openbox" ]] || ! kill -0 "$openbox" 2>/dev/null; then
      openbox --sm-disable >>"$work/openbox.log" 2>&1 &
      openbox=$!
      x_session_pids+=("$openbox")
    fi
    xmessage -name x-session-probe -geometry +0+0 probe >/dev/null 2>&1 &
    probe=$!
    if wait_until --while "$probe" 1 probe_is_framed; then
      kill "$probe" 2>/dev/null || true
      wait "$probe" 2>/dev/null || true
      return 0
    fi
    kill "$probe" 2>/dev/null || true
    wait "$probe" 2>/dev/null || true
  done
  fail "openbox did not start managing windows: $(cat "$work/openbox.log")"
}

probe_is_framed() {
  local probe_window
  probe_window=$(xdotool search --classname '^x-session-probe$' 2>/dev/null | head -n 1 || true)
  [[ -n "$probe_window" ]] && xprop -id "$probe_window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='
}

# The program's window: the largest visible one titled Tajnovec (under Wine
# the application window that carries the task bar button has the same title
# and no size), once the window manager has framed it. Prints its id; fails
# when PID ends first or 30 seconds pass.
find_program_window() {  # PID [TITLE]
  wait_until --while "$1" 30 program_window_is_framed "${2:-Tajnovec}" || return 1
  echo "$program_window"
}

program_window_is_framed() {  # TITLE; sets program_window
  program_window=$(for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
                     xwininfo -id "$w" | awk -v w="$w" '/^  Width/ {print $NF, w}'
                   done | sort -n | awk '$1 >= 100 {print $2}' | tail -n 1 || true)
  [[ -n "$program_window" ]] && xprop -id "$program_window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='
}

# Waits up to 30 seconds for PID, a child of this shell, to end, and sets
# exit_status to its status, or to nothing if it has not ended. (An emulated
# Wine takes a few seconds to wind down.)
wait_for_exit() {  # PID
  exit_status=""
  wait_until 30 has_ended "$1" || return 0
  # shellcheck disable=SC2034 # the callers read it
  wait "$1" && exit_status=0 || exit_status=$?
}

has_ended() { ! kill -0 "$1" 2>/dev/null; }

# The form's outer bounds and its controls' click points, in client pixels at
# 96 dpi, as its layout holds them: the host tool layout_facts, which stands
# beside expected_result, prints them. A caller that clicks loads them first.
declare -A control_point=()
form_bounds=()
load_layout() {  # LAYOUT_FACTS_TOOL
  local name a b c d
  while read -r name a b c d; do
    if [[ "$name" == form ]]; then form_bounds=("$a" "$b" "$c" "$d"); else control_point[$name]="$a $b"; fi
  done < <("$1")
  [[ ${#form_bounds[@]} -eq 4 && -n "${control_point[Edit1]:-}" ]] || fail "$1 gave no layout"
}

# Clicks the control NAME (Edit1, CheckBox1, ...) where a person would.
click_on() {  # NAME
  local point
  read -r -a point <<<"${control_point[$1]:?no control $1 in the layout}"
  click "${point[@]}"
}

# Clicks at X Y in `window`, the program's. The X server hands the program a
# click and the keys after it in order, so nothing waits between them; what a
# step needs to see, it waits for.
# shellcheck disable=SC2154 # the caller's found window
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# Puts TEXT on the clipboard. xclip stays behind to serve it until another
# client takes the clipboard: it must not hold the caller's output open, or a
# $(...) around the caller waits for it.
set_clipboard() {  # TEXT, or standard input
  if (( $# )); then printf '%s' "$1"; else cat; fi | xclip -selection clipboard >/dev/null 2>&1
}

# True once the clipboard holds something; it is then in `copied`.
clipboard_is_filled() {
  copied=$(xclip -o -selection clipboard 2>/dev/null || true)
  [[ -n "$copied" ]]
}

# Copies the text of the field NAME with Ctrl+A Ctrl+C and prints it. No
# field the tests read is empty: an empty clipboard means the copy has not
# arrived yet (an emulated program is slow to hand it over, a loaded machine
# may lose the first click), so it asks again.
copy_field() {  # NAME
  copied=""
  for _ in 1 2 3; do
    set_clipboard ''
    click_on "$1"
    xdotool key ctrl+a ctrl+c
    wait_until 3 clipboard_is_filled && break
  done
  printf '%s' "$copied"
}

# Waits until the program takes keys: Ctrl+C in the field that has the focus
# with its text selected, as the program's first field has at start, puts
# that text on the clipboard. It changes nothing in the window. A window can
# be mapped and framed before its program reads the keyboard (an emulated
# Wine takes a while), and keys sent before then are lost.
program_takes_keys() {
  set_clipboard ''
  wait_until 60 copy_arrives
}
copy_arrives() { xdotool key ctrl+c; wait_until 2 clipboard_is_filled; }
