#!/usr/bin/env bash
# Builds the program and opens its window. With no display, it shows the
# window on a virtual display (Xvfb with openbox), saves a screenshot, prints
# its path and closes the window again.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
. tools/ensure_packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"

cmake -S . -B build/run -DCMAKE_BUILD_TYPE=Release -DORLIMET_TESTS=OFF -DORLIMET_BENCHMARKS=OFF >/dev/null
cmake --build build/run -j"$(nproc)" --target orlimet orlimet-days >/dev/null
program="$PWD/build/run/shell/orlimet"

# The window is an X11 one (a Wayland desktop offers X11 through DISPLAY too).
if [ -n "${DISPLAY:-}" ]; then
  exec "$program"
fi

ensure_packages "${DISPLAY_PACKAGES[@]}" "${SCREENSHOT_PACKAGES[@]}"
screenshot="${SCREENSHOT:-$PWD/build/run/orlimet-screenshot.png}"
tools/virtual_display.sh tools/screenshot_window.sh "$program" "$screenshot"
echo "No display here: the window was shown on a virtual display; screenshot: $screenshot"
