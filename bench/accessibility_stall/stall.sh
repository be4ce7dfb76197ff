#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window's memory while the accessibility bus does not read: at-spi
# started on the run's own session bus with accessibility on, the window
# registered, the accessibility bus's daemon stopped (SIGSTOP) while COUNT
# keys are pressed in it; prints its resident memory before, after the keys
# and once the daemon goes on again. Run under a display and a session bus:
#   tools/virtual_display.sh dbus-run-session -- bench/accessibility_stall/stall.sh PROGRAM COUNT
# (VIRTUAL_WM=none is enough).
set -euo pipefail
program=$(realpath "$1") count=$2
for tool in dbus-send xdotool /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || [ -x "$tool" ] || { echo "cannot measure: $tool is missing" >&2; exit 77; }
done
work=$(mktemp -d)
daemon=""
trap 'kill -CONT $daemon 2>/dev/null || true; kill "${pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$program" "$work/orlimet"
rss() { awk '$1 == "VmRSS:" {print $2}' "/proc/$pid/status"; }
session() { dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus "$@"; }

dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
(cd "$work" && exec ./orlimet 2>/dev/null) &
pid=$!
window=$(timeout 5 xdotool search --sync --limit 1 --name '^Kvelm Orlimet$')
# Registered once the registry has run (it is started on the window's Embed).
for _ in $(seq 100); do
  session org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q true && break
  sleep 0.05
done
sleep 1
launcher=$(session org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.Bus | awk '{print $2}')
daemon=$(ps -o pid= --ppid "$launcher" -o comm= | awk '$2 == "dbus-daemon" {print $1}' | head -n1)
[ -n "$daemon" ] || { echo "no accessibility bus daemon under the launcher" >&2; exit 1; }
echo "registered: VmRSS $(rss) kB"
xdotool windowfocus --sync "$window"
kill -STOP "$daemon"
sent=0
while [ "$sent" -lt "$count" ]; do
  xdotool key --delay 0 $(printf 'Down Down Down Up Up Up %.0s' $(seq 100))
  sent=$((sent + 600))
done
sleep 1
echo "$sent keys, the accessibility bus stopped: VmRSS $(rss) kB"
kill -CONT "$daemon"
daemon=""
sleep 2
echo "the accessibility bus going on again: VmRSS $(rss) kB"
