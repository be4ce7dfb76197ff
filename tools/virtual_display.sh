#!/usr/bin/env bash
# virtual_display.sh COMMAND [ARGS...]: runs the command with DISPLAY set to a
# fresh Xvfb screen managed by openbox, then stops exactly those two.
set -euo pipefail
width=${VIRTUAL_SCREEN_WIDTH:-1280}
height=${VIRTUAL_SCREEN_HEIGHT:-1024}
workdir=$(mktemp -d)
exec 3>"$workdir/display"
Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp >"$workdir/xvfb.log" 2>&1 &
xvfb=$!
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$workdir/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$workdir/display")"
openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
"$@"
