#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# virtual_display.sh COMMAND [ARGS...]: runs the command with DISPLAY set to a
# fresh Xvfb screen, managed by the window manager named in VIRTUAL_WM
# (openbox, the default; icewm; or none), then stops exactly those. The
# command finds the server's process id in VIRTUAL_DISPLAY_SERVER_PID;
# VIRTUAL_SCREEN_WIDTH, _HEIGHT and _DEPTH set the screen (1280x1024, 24
# bits); VIRTUAL_XVFB_ARGS adds arguments to the server's command line.
set -euo pipefail
width=${VIRTUAL_SCREEN_WIDTH:-1280}
height=${VIRTUAL_SCREEN_HEIGHT:-1024}
depth=${VIRTUAL_SCREEN_DEPTH:-24}
window_manager=${VIRTUAL_WM:-openbox}
workdir=$(mktemp -d)
exec 3>"$workdir/display"
read -r -a extra_arguments <<<"${VIRTUAL_XVFB_ARGS:-}"
Xvfb -displayfd 3 -screen 0 "${width}x${height}x${depth}" -nolisten tcp "${extra_arguments[@]}" >"$workdir/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT
for _ in $(seq 400); do [ -s "$workdir/display" ] && break; sleep 0.025; done
export DISPLAY=":$(head -n1 "$workdir/display")"
unset WAYLAND_DISPLAY  # the program takes a Wayland session first: this server is the one to use
export VIRTUAL_DISPLAY_SERVER_PID=$xvfb
wm_home() {
  HOME="$workdir" XDG_CONFIG_HOME="$workdir/.config" XDG_CACHE_HOME="$workdir/.cache" XDG_DATA_HOME="$workdir/.local/share" "$@"
}
start_window_manager() {
  case $window_manager in
    # Each with a home of its own: neither writes its cache or settings into the user's.
    openbox) wm_home openbox --sm-disable >>"$workdir/wm.log" 2>&1 & wm=$! ;;
    icewm) wm_home icewm >>"$workdir/wm.log" 2>&1 & wm=$! ;;
  esac
}
case $window_manager in
  openbox | icewm | none) ;;
  *) echo "unknown window manager: $window_manager" >&2; exit 2 ;;
esac
if [ "$window_manager" != none ]; then
  # Now and then, with many servers starting at once, openbox cannot open a
  # display that has just come up and ends at once: it is started again.
  for _ in 1 2 3; do
    start_window_manager
    announced=no
    for _ in $(seq 400); do
      kill -0 "$wm" 2>/dev/null || break
      if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then announced=yes; break; fi
      sleep 0.025
    done
    [ "$announced" = yes ] && break
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    wm=""
  done
  [ "$announced" = yes ] || { echo "virtual_display.sh: $window_manager did not start:" >&2; cat "$workdir/wm.log" >&2; }
  python3 "$(dirname "${BASH_SOURCE[0]}")/window_manager_ready.py" ||
    echo "virtual_display.sh: $window_manager maps no window" >&2
fi
"$@"
