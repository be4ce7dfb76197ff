#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window on a dense X screen (Xft.dpi 192: factor 2), under Xvfb with
# openbox: run through tools/virtual_display.sh, which provides $DISPLAY:
#   density.sh PROGRAM START_PICTURE CASE
# The window is 782 x 698, every pixel of it the 2x enlargement of the
# headless composition, and a click at twice a hot area's place acts on it.
# CASE screen_picture_and_close: the density in the screen's own resources
# (SCREEN_RESOURCES) alone, none in the display's.
set -euo pipefail
program=$1 start_picture=$2 case=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/program_waits.sh"
source "$here/x11_windows.sh"

fail() { echo "FAIL ($case): $*" >&2; exit 1; }
command -v xrdb >/dev/null || { echo "SKIP ($case): xrdb is not installed"; exit 77; }

work=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/expected"
cp "$program" "$work/app/orlimet"
# A home of the case's own, for the program and the headless composition alike.
. "$here/day_file_place.sh"
private_home
if [ "$case" = screen_picture_and_close ]; then
  echo 'Xft.dpi: 192' | xrdb -screen -merge
  case=picture_and_close
else
  echo 'Xft.dpi: 192' | xrdb -merge
fi

start() {
  (cd "$work" && unset WAYLAND_DISPLAY && exec "$work/app/orlimet") &
  pid=$!
}

main_window() { window_of_size 782x698; }

# Whether the window shows this picture now (its shot kept in shot.xwd).
shows() {  # WINDOW PICTURE
  xwd -silent -id "$1" >"$work/shot.xwd" && python3 "$here/same_picture.py" "$work/shot.xwd" "$2" 2>/dev/null
}

case $case in
  picture_and_close)
    start
    window=$(main_window) || fail "no 782 x 698 window"
    xdotool mousemove 0 0  # the pointer off the window: no hover highlight
    "$start_picture" "$work/expected" "$work/expected/picture.ppm" 2 || fail "no headless composition"
    wait_until shows "$window" "$work/expected/picture.ppm" ||
      python3 "$here/same_picture.py" "$work/shot.xwd" "$work/expected/picture.ppm" ||
      fail "the window is not the 2x enlargement of the composition"
    IFS=, read -r x y < <(geometry "$window" position)
    # The close area at (383, 10) of the picture is at (766, 20) on the screen.
    xdotool mousemove $((x + 766)) $((y + 20)) click 1
    expect_exit_zero
    ;;
  drag)
    start
    window=$(main_window) || fail "no 782 x 698 window"
    IFS=, read -r x0 y0 < <(geometry "$window" position)
    xdotool mousemove $((x0 + 200)) $((y0 + 16)) mousedown 1
    sleep 0.2
    for step in 1 2 3 4 5; do xdotool mousemove $((x0 + 200 + 8 * step)) $((y0 + 16 + 5 * step)); sleep 0.05; done
    sleep 0.2
    xdotool mouseup 1
    moved_by() { IFS=, read -r x1 y1 < <(geometry "$window" position); [ "$x1,$y1" = "$((x0 + $1)),$((y0 + $2))" ]; }
    wait_until moved_by 40 25 || fail "moved from $x0,$y0 to $x1,$y1"
    xdotool windowfocus --sync "$window" key Escape
    expect_exit_zero
    ;;
  centred)
    # On 1920 x 1200 the 782 x 698 window stands at the halves of the
    # difference in the screen's own pixels, whether a window manager runs or not.
    start
    window=$(main_window) || fail "no 782 x 698 window"
    at_centre() { [ "$(geometry "$window" position)" = "569,251" ]; }
    wait_until at_centre || fail "the window at $(geometry "$window" position), not 569,251"
    xdotool windowfocus --sync "$window" key Escape
    expect_exit_zero
    ;;
  message_box)
    block_day_file
    "$start_picture" box "$work/expected/box.ppm" 2 || fail "no headless message box"
    size=$(head -c 20 "$work/expected/box.ppm" | sed -n 2p | tr ' ' x)
    start
    box=$(window_of_size "$size") || fail "no $size message box"
    wait_until shows "$box" "$work/expected/box.ppm" ||
      python3 "$here/same_picture.py" "$work/shot.xwd" "$work/expected/box.ppm" ||
      fail "the message box is not the 2x enlargement of its composition"
    xdotool windowactivate --sync "$box" key Return
    expect_exit_zero
    ;;
  *) fail "unknown case" ;;
esac
echo "ok ($case)"
