#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program and opens its window on the session's display (Wayland
# or X11). With no display, it shows the window on a virtual display (Xvfb
# with openbox), saves a screenshot, prints its path and closes the window
# again.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
. tools/ensure_packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"

# ORLIMET_RUN_BUILD: another build folder than build/run (the Wayland suite's own).
build=${ORLIMET_RUN_BUILD:-build/run}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DORLIMET_TESTS=OFF -DORLIMET_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target orlimet orlimet-days >/dev/null
program="$(cd "$build" && pwd)/shell/orlimet"

# The window goes to the session's own display: a Wayland compositor whose
# socket is there (found as the program finds it), or an X display.
wayland_socket() {
  case $WAYLAND_DISPLAY in
    /*) echo "$WAYLAND_DISPLAY" ;;
    *) echo "${XDG_RUNTIME_DIR:-/nonexistent}/$WAYLAND_DISPLAY" ;;
  esac
}
if [ -n "${DISPLAY:-}" ] || { [ -n "${WAYLAND_DISPLAY:-}" ] && [ -S "$(wayland_socket)" ]; }; then
  exec "$program"
fi

ensure_packages "${DISPLAY_PACKAGES[@]}" "${SCREENSHOT_PACKAGES[@]}"
screenshot="${SCREENSHOT:-$PWD/build/run/orlimet-screenshot.png}"
tools/virtual_display.sh tools/screenshot_window.sh "$program" "$screenshot"
echo "No display here: the window was shown on a virtual display; screenshot: $screenshot"
