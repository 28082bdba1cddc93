# shellcheck shell=bash
# Sourced by the Wine launchers, which give a program a desktop of its own
# where the caller has none: starts Xvfb on a display of its own and openbox
# on it, and waits until openbox frames new windows. The caller defines
# fail() and `work` (a scratch folder), and calls stop_x_session when done
# (an EXIT trap does it best). The tests that drive windows do so from
# Python (tests/desktop/desktop.py).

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
