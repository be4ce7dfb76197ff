#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# First complete picture and peak memory of orlimet.exe beside win32_ref.exe,
# both under Wine on one Xvfb + openbox display, in the rounds of the shared
# start-up harness. Wine's server and services run before the first round and
# throughout, as Windows' own do before a program starts.
#   bench/win32_ref/startup.sh [startup.sh options, e.g. -n 21]
# Needs build/windows (tests/windows/run.sh builds it and its Wine prefix).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$root/build/windows
# The shared start-up harness sits beside the project's folder.
harness=${STARTUP_HARNESS:-$root/../shared/bench/startup.sh}
export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all

work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/app"
cp "$build/orlimet.exe" "$work/app/"
cp "$build/win32_ref.exe" "$work/"
cat >"$work/list" <<LIST
win32_ref  wine $work/win32_ref.exe
orlimet    wine $work/app/orlimet.exe
LIST

measure() {
  wineserver -p
  wine cmd /c exit </dev/null >/dev/null 2>&1
  "$harness" -d "$DISPLAY" "$@" -f "$work/list"
  ls -l "$build/orlimet.exe" "$build/orlimet-days.exe" "$build/win32_ref.exe" |
    awk '{print $5, $9}'
}
export -f measure
export harness work build
"$root/tools/virtual_display.sh" bash -c 'measure "$@"' measure "$@"
