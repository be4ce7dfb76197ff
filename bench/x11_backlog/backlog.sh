#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The X11 input backlog: the program is stopped (SIGSTOP) while COUNT pointer
# motions arrive, then let go; prints its resident memory once it has worked
# through them (VmRSS, and the peak VmHWM), and the processor time that took.
#   tools/virtual_display.sh bench/x11_backlog/backlog.sh PROGRAM COUNT...
# (VIRTUAL_WM=none is enough). Run it a few times and take the median.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=$(realpath "$1")
shift
work=$(mktemp -d)
trap 'kill -CONT "${pid:-}" 2>/dev/null || true; kill "${pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$program" "$work/orlimet"
# The day file beside the copy is written at its first start.

kib() { awk -v key="$1:" '$1 == key {print $2}' "/proc/$pid/status"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }

for count in "$@"; do
  (cd "$work" && exec ./orlimet) &
  pid=$!
  window=""
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name '^Kvelm Orlimet$' 2>/dev/null | head -n1) && [ -n "$window" ] && break
    sleep 0.05
  done
  [ -n "$window" ] || { echo "no window" >&2; exit 1; }
  sleep 0.3
  before=$(kib VmRSS)
  kill -STOP "$pid"
  python3 "$here/send_motions.py" "$window" "$count"
  began=$(cpu_ticks)
  kill -CONT "$pid"
  # Through them once its processor time stops growing.
  last=-1
  while :; do
    sleep 0.2
    now=$(cpu_ticks)
    [ "$now" = "$last" ] && break
    last=$now
  done
  took=$(( (last - began) * 1000 / $(getconf CLK_TCK) ))
  echo "$count motions: RSS $before KiB before, $(kib VmRSS) KiB after (peak $(kib VmHWM) KiB), $took ms of processor time"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
done
