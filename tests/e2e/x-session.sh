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
