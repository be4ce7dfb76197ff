#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# screenshot_window.sh PROGRAM PNG: starts the program on $DISPLAY, waits for
# its window, saves it as PNG and closes it the way a user would (Esc).
set -euo pipefail
program=$1 png=$2
"$program" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kvelm Orlimet$' | head -n1)
sleep 0.5
import -window "$window" "$png"
xdotool windowactivate --sync "$window" key Escape || kill "$pid"
wait "$pid"
