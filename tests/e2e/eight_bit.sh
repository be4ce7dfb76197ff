#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window and the message box on a screen of few colours, run through
# tools/virtual_display.sh with VIRTUAL_SCREEN_DEPTH=8 (a default visual that
# is PseudoColor) or 16 (TrueColor pixels the picture is converted to one by one):
#   eight_bit.sh PROGRAM START_PICTURE
# Each must show its picture, not one flat colour, with the header's colours
# near those of the full-colour composition.
set -euo pipefail
program=$1 start_picture=$2 case=depth_${VIRTUAL_SCREEN_DEPTH:-8}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/program_waits.sh"
source "$here/x11_windows.sh"

fail() { echo "FAIL ($case): $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/expected"
cp "$program" "$work/app/orlimet"
. "$here/day_file_place.sh"
private_home
# Whether the window shows a picture near this one now (its shot kept in shot.xwd).
near() {  # WINDOW PICTURE
  xwd -silent -id "$1" >"$work/shot.xwd" && python3 "$here/near_picture.py" "$work/shot.xwd" "$2" 2>/dev/null
}
start() {
  (cd "$work" && exec "$work/app/orlimet") &
  pid=$!
}

start
window=$(window_of_size 391x349) || fail "no 391 x 349 window"
xdotool mousemove 0 0
"$start_picture" "$work/expected" "$work/expected/picture.ppm" 1 || fail "no headless composition"
wait_until near "$window" "$work/expected/picture.ppm" ||
  python3 "$here/near_picture.py" "$work/shot.xwd" "$work/expected/picture.ppm" || fail "the window"
xdotool windowfocus --sync "$window" key Escape
expect_exit_zero

block_day_file
"$start_picture" box "$work/expected/box.ppm" 1 || fail "no headless message box"
size=$(head -c 20 "$work/expected/box.ppm" | sed -n 2p | tr ' ' x)
start
box=$(window_of_size "$size") || fail "no $size message box"
wait_until near "$box" "$work/expected/box.ppm" ||
  python3 "$here/near_picture.py" "$work/shot.xwd" "$work/expected/box.ppm" || fail "the message box"
xdotool windowactivate --sync "$box" key Return
expect_exit_zero
echo "ok ($case)"
