#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window follows the desktop's high contrast on X11, under Xvfb with
# openbox and a private session bus: run through tools/virtual_display.sh
# and dbus-run-session:
#   contrast.sh PROGRAM START_PICTURE XSETTINGS_OWNER CASE
# Each picture is held against the headless composition of the same look.
#   portal      a stand-in settings portal switches contrast on and off
#               while the window runs
#   xsettings   no portal: an XSETTINGS theme name decides, and its changes
#   neither     no portal, no XSETTINGS: the skin, and it stays
# Exit 77: skipped (python3-dbus missing, no private bus).
set -euo pipefail
program=$1 start_picture=$2 xsettings_owner=$3 case=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/program_waits.sh"
source "$here/x11_windows.sh"

fail() {
  echo "FAIL ($case): $*" >&2
  [ -s "$work/stderr" ] && sed 's/^/  the program said: /' "$work/stderr" >&2
  exit 1
}
skip() { echo "SKIP ($case): $*"; exit 77; }
/usr/bin/python3 -c 'import dbus, gi' 2>/dev/null || skip "python3-dbus or python3-gi is not installed"
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || skip "no private session bus (run under dbus-run-session)"

work=$(mktemp -d)
pid="" portal="" owner=""
cleanup() {
  for p in $pid $portal $owner; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/app" "$work/expected"
cp "$program" "$work/app/orlimet"
. "$here/day_file_place.sh"
private_home

# The two looks as the headless composition draws them.
"$start_picture" "$work/expected" "$work/skin.ppm" 1 || fail "no headless composition"
"$start_picture" "$work/expected" "$work/contrast.ppm" 1 contrast || fail "no headless composition"

start() {
  (cd "$work" && unset WAYLAND_DISPLAY && exec "$work/app/orlimet" 2>>"$work/stderr") &
  pid=$!
}
shows() {  # WINDOW PICTURE
  xwd -silent -id "$1" >"$work/shot.xwd" && python3 "$here/same_picture.py" "$work/shot.xwd" "$2" 2>/dev/null
}
expect_look() {  # WINDOW skin|contrast
  wait_until shows "$1" "$work/$2.ppm" || python3 "$here/same_picture.py" "$work/shot.xwd" "$work/$2.ppm" ||
    fail "the window does not show the $2 look"
}
start_portal() {  # CONTRAST
  echo "$1" >"$work/contrast"
  /usr/bin/python3 "$here/settings_portal.py" "$work/contrast" >"$work/portal.out" 2>"$work/portal.err" &
  portal=$!
  wait_until grep -q ready "$work/portal.out" || fail "the stand-in portal did not start"
}
start_owner() {  # THEME
  mkfifo "$work/themes"
  "$xsettings_owner" <"$work/themes" >"$work/owner.out" &
  owner=$!
  exec 3>"$work/themes"
  set_theme "$1"
}
writes() { grep -c ready "$work/owner.out" 2>/dev/null || true; }
written_more_than() { [ "$(writes)" -gt "$1" ]; }
set_theme() {  # THEME
  local before
  before=$(writes)
  echo "$1" >&3
  wait_until written_more_than "${before:-0}" || fail "the settings owner did not write"
}
started_window() {
  start
  window=$(window_of_size 391x349) || fail "no main window"
  xdotool mousemove 0 0  # the pointer off the window: no hover highlight
}

case $case in
  portal)
    start_portal 1
    started_window
    expect_look "$window" contrast
    echo 0 >"$work/contrast"
    expect_look "$window" skin
    echo 1 >"$work/contrast"
    expect_look "$window" contrast
    ;;
  xsettings)
    start_owner HighContrast
    started_window
    expect_look "$window" contrast
    set_theme Adwaita
    expect_look "$window" skin
    set_theme ContrastHighInverse
    expect_look "$window" contrast
    ;;
  neither)
    started_window
    expect_look "$window" skin
    sleep 1  # whatever the program may still hear, it hears nothing
    shows "$window" "$work/skin.ppm" || fail "the window left the skin"
    ;;
  *) fail "unknown case" ;;
esac
xdotool windowfocus --sync "$window" key Escape
expect_exit_zero
echo "ok ($case)"
