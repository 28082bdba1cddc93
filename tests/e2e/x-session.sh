# Sourced by scripts that need a real desktop: starts Xvfb on a display of its
# own and openbox on it, and waits until openbox frames new windows. The caller
# defines fail() and `work` (a scratch folder), and calls stop_x_session when
# done (an EXIT trap does it best).

x_session_pids=()

stop_x_session() {
  for pid in "${x_session_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}

start_x_session() {
  local fd display
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp -dpi 96 >"$work/xvfb.log" 2>&1 &
  x_session_pids+=($!)
  read -r -t 20 display <&"$fd" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$display"
  unset WAYLAND_DISPLAY
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  x_session_pids+=($!)

  # openbox announces itself before it manages new windows, and a window
  # mapped in between is never framed: wait until a probe window gets a frame.
  local attempt poll probe probe_window
  for attempt in $(seq 20); do
    xmessage -name x-session-probe -geometry +0+0 probe >/dev/null 2>&1 &
    probe=$!
    for poll in $(seq 10); do
      probe_window=$(xdotool search --classname '^x-session-probe$' 2>/dev/null | head -n 1 || true)
      if [[ -n "$probe_window" ]] && xprop -id "$probe_window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; then
        kill "$probe" 2>/dev/null || true
        wait "$probe" 2>/dev/null || true
        return 0
      fi
      sleep 0.1
    done
    kill "$probe" 2>/dev/null || true
    wait "$probe" 2>/dev/null || true
  done
  fail "openbox did not start managing windows: $(cat "$work/openbox.log")"
}

# The program's window: the largest visible one titled Tajnovec (under Wine
# the application window that carries the task bar button has the same title
# and no size), once the window manager has framed it. Prints its id; fails
# when PID ends first or 30 seconds pass.
find_program_window() {  # PID
  local pid=$1 window attempt
  for attempt in $(seq 300); do
    window=$(for w in $(xdotool search --onlyvisible --name '^Tajnovec$' 2>/dev/null); do
               xwininfo -id "$w" | awk -v w="$w" '/^  Width/ {print $NF, w}'
             done | sort -n | awk '$1 >= 100 {print $2}' | tail -n 1 || true)
    if [[ -n "$window" ]] && xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; then
      echo "$window"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits up to 30 seconds for PID, a child of this shell, to end, and sets
# exit_status to its status, or to nothing if it has not ended. (An emulated
# Wine takes a few seconds to wind down.)
wait_for_exit() {  # PID
  local pid=$1 attempt
  exit_status=""
  for attempt in $(seq 300); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" && exit_status=0 || exit_status=$?
      return 0
    fi
    sleep 0.1
  done
}
