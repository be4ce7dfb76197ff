#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end checks of the real window on Wayland, under sway's headless
# backend (no GPU, no seat), driven by swaymsg, wtype and grim:
#   wayland.sh PROGRAM START_PICTURE HOLD_POINTER DEFAULT_DAY_FILE MAKER_PAGE_ADDRESS CASE [SCALE]
# START_PICTURE is the headless composition tool, HOLD_POINTER gives the
# seat its pointer; SCALE is the output's scale.
# Sway refuses to run as root, so as root the compositor, the program and
# the tools run as the unprivileged user made for the run (wayland_run.sh),
# from copies in the run's folder. Exit 77: skipped.
set -euo pipefail
# E2E_KEEP=1: trace the script and keep the logs in ORLIMET_E2E_LOGS/CASE
# (the build folder's kept_logs when run by ctest).
[ -n "${E2E_KEEP:-}" ] && set -x
program=$1 start_picture=$2 hold_pointer=$3 default_day_file=$4 maker_page=$5 case=$6 scale=${7:-1}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/program_waits.sh"
source "$here/orca_start.sh"

skip() { echo "SKIP ($case): $*"; exit 77; }
fail() { echo "FAIL ($case): $*" >&2; [ -s "${work:-/nonexistent}/program.log" ] && tail -5 "$work/program.log" >&2; exit 1; }

for tool in sway swaymsg grim wtype python3; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

source "$here/wayland_session.sh"
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "${bus:-}" ] && kill "$bus" 2>/dev/null || true
  [ -n "${portal:-}" ] && kill "$portal" 2>/dev/null || true
  if [ -n "${orca:-}" ]; then
    kill "$orca" 2>/dev/null || true
    # Gone before the next case's Orca looks for another one running.
    for _ in $(seq 60); do kill -0 "$orca" 2>/dev/null || break; sleep 0.05; done
  fi
  [ -n "${orca_x:-}" ] && kill "$orca_x" 2>/dev/null || true
  [ -n "$holder" ] && kill "$holder" 2>/dev/null || true
  if [ -n "${E2E_KEEP:-}" ]; then
    mkdir -p "${ORLIMET_E2E_LOGS:-$PWD/kept_logs}/wayland_$case"
    cp "$work"/*.log "$work"/orca/*.log "${ORLIMET_E2E_LOGS:-$PWD/kept_logs}/wayland_$case/" 2>/dev/null
  fi
  wayland_session_stop
}
pid="" holder=""
trap cleanup EXIT
mkdir -p "$work/app" "$work/elsewhere" "$work/expected"
cp "$program" "$work/app/orlimet"
# The session gives the program HOME=$work.
. "$here/day_file_place.sh"
day_file_place "$work"
cp "$hold_pointer" "$work/bin/hold_pointer"
address_handler_stand_in "$work/bin" "$work/opened"
wayland_session_start "$scale"
sway() { as_user swaymsg "$@" >/dev/null; }
mkfifo "$work/pointer.fifo"
chown "$session_user" "$work/pointer.fifo"
user_command hold_pointer
"${command[@]}" <"$work/pointer.fifo" >"$work/holder.log" 2>&1 &
holder=$!
exec 4>"$work/pointer.fifo"  # lines for the held pointer: "motion DX DY"
wait_until grep -q ready "$work/holder.log" || skip "no pointer for the seat: $(cat "$work/holder.log")"
sway seat seat0 cursor set 1200 780  # away from wherever the window appears
hold_absent_display

start() {
  # An X display named too (one that is not there): the Wayland one is taken first.
  user_command env DISPLAY="$absent_display" ${WAYLAND_DEBUG:+WAYLAND_DEBUG=1} "$work/app/orlimet"
  (cd "$work/elsewhere" && exec "${command[@]}") >"$work/program.log" 2>&1 &
  pid=$!
}

# The program's windows in sway's tree, a line each: "X Y W H BORDER TYPE"
# (logical pixels); window_info: the first. With window_pid set, only that
# process's.
window_pid=""
windows_info() {
  as_user swaymsg -t get_tree | python3 -c '
import json, os, sys
def walk(node):
    if node.get("app_id") == os.environ["ORLIMET_APPLICATION_ID"] and node.get("name") == "Kvelm Orlimet" and sys.argv[1] in ("", str(node.get("pid"))):
        r = node["rect"]
        print(r["x"], r["y"], r["width"], r["height"], node.get("border"), node.get("type"))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))' "$window_pid"
}
window_info() { windows_info | head -n1; }

main_window() {
  local info
  for _ in $(seq 100); do
    info=$(window_info)
    [ -n "$info" ] && { sleep 0.2; window_info; return 0; }
    sleep 0.05
  done
  return 1
}

# Holds the window's picture against the headless composition ("down" keys replayed).
shoot_window() {
  local x y w h
  read -r x y w h _ < <(window_info)
  as_user grim -t ppm -g "$x,$y ${w}x$h" "$work/runtime/shot.ppm" || fail "grim failed"
}
compose() {  # FACTOR [down]...: the headless composition into expected/picture.ppm
  rm -rf "$work/expected/days"; mkdir -p "$work/expected/days"
  "$start_picture" "$work/expected/days" "$work/expected/picture.ppm" "$@" || fail "no headless composition"
}
shows_composition() {
  shoot_window
  python3 "$here/same_picture.py" "$work/runtime/shot.ppm" "$work/expected/picture.ppm" 2>/dev/null
}
# Waits until the window shows the composition (input still on its way is
# waited for, not slept over); says how it differs when it never does.
expect_picture() {
  compose "$scale" "$@"
  wait_until shows_composition && return 0
  python3 "$here/same_picture.py" "$work/runtime/shot.ppm" "$work/expected/picture.ppm" ||
    fail "the window's picture is not the composition (${*:-start})"
}

click_at() {  # x y in the window's own (logical) pixels, button
  local x y
  read -r x y _ < <(window_info)
  sway seat seat0 cursor set $((x + $1)) $((y + $2))
  sleep 0.1
  sway seat seat0 cursor press "${3:-button1}"
  sway seat seat0 cursor release "${3:-button1}"
}

# A session bus of the session's user at $XDG_RUNTIME_DIR/bus, where the
# program and pyatspi find it; at-spi2-core's accessibility bus is started
# from it on demand.
bus=""
start_session_bus() {
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
  [ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is not installed"
  cp "$here/reader_client.py" "$work/bin/reader_client.py"
  user_command env GSETTINGS_BACKEND=memory dbus-daemon --session --nofork --nopidfile \
    --address="unix:path=$work/runtime/bus"
  "${command[@]}" >"$work/bus.log" 2>&1 &
  bus=$!
  wait_until test -S "$work/runtime/bus" || skip "no session bus: $(cat "$work/bus.log")"
}
reader() { as_user /usr/bin/python3 "$work/bin/reader_client.py" "$@"; }
tree_has() { reader tree >"$work/tree.now" 2>/dev/null; grep -qF -- "$1" "$work/tree.now"; }

case $case in
  contrast_portal)
    # A stand-in settings portal on a session bus that starts nothing else
    # switches high contrast on and off while the window runs.
    /usr/bin/python3 -c 'import dbus, gi' 2>/dev/null || skip "python3-dbus or python3-gi is not installed"
    # The session's user may not reach the checkout: what it runs is copied.
    cp "$here/bare_session_bus.conf" "$here/settings_portal.py" "$work/bin/"
    user_command dbus-daemon "--config-file=$work/bin/bare_session_bus.conf" --nofork --nopidfile \
      --address="unix:path=$work/runtime/bus"
    "${command[@]}" >"$work/bus.log" 2>&1 &
    bus=$!
    wait_until test -S "$work/runtime/bus" || skip "no session bus: $(cat "$work/bus.log")"
    echo 1 >"$work/runtime/contrast"
    user_command /usr/bin/python3 "$work/bin/settings_portal.py" "$work/runtime/contrast"
    "${command[@]}" >"$work/portal.log" 2>&1 &
    portal=$!
    wait_until grep -q ready "$work/portal.log" || fail "the stand-in portal did not start: $(cat "$work/portal.log")"
    start
    main_window >/dev/null || fail "no main window"
    expect_picture contrast
    echo 0 >"$work/runtime/contrast"
    expect_picture
    echo 1 >"$work/runtime/contrast"
    expect_picture contrast
    kill "$pid"
    expect_exit_zero
    ;;
  screen_reader_orca)
    command -v orca >/dev/null || skip "orca is not installed"
    command -v Xvfb >/dev/null || skip "Xvfb is not installed"
    start_session_bus
    as_user dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
      org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null ||
      fail "accessibility could not be turned on"
    # Orca 43 sets up its keyboard through an X display even on Wayland: one
    # of its own, open to the session's user; the program stays on sway.
    exec 5>"$work/orca-display"
    Xvfb -displayfd 5 -ac -nolisten tcp -screen 0 640x480x24 >"$work/orca-xvfb.log" 2>&1 &
    orca_x=$!
    exec 5>&-
    wait_until test -s "$work/orca-display" || skip "no X display for Orca"
    mkdir -p "$work/orca" && chown "$session_user" "$work/orca"
    # Its debug log written line by line (reader_client.py orca), read as it goes.
    user_command env GSETTINGS_BACKEND=memory DISPLAY=":$(head -n1 "$work/orca-display")" \
      /usr/bin/python3 "$work/bin/reader_client.py" orca -u "$work/orca" --debug-file "$work/orca/debug.log"
    orca_registered() { reader apps >"$work/apps.now" 2>/dev/null; grep -qix orca "$work/apps.now"; }
    start_orca "$session_user" "$work/orca.log" orca_registered -- "${command[@]}"
    start
    main_window >/dev/null || fail "no main window"
    WAIT_TRIES=200 wait_until grep -q "SPEECH OUTPUT: '1, .*Нулевая степень" "$work/orca/debug.log" ||
      fail "Orca never spoke the first row: $(grep "SPEECH OUTPUT" "$work/orca/debug.log" | tail -3; tail -3 "$work/orca.log")"
    # A key of the window reaches Orca through the registry: it echoes it.
    # (wtype's own keymap numbers the keys afresh, so Orca's bindings, which
    # compare key codes with its X display's, do not match them here.)
    as_user wtype -s 250 -k KP_Add
    WAIT_TRIES=100 wait_until grep -q "SPEECH OUTPUT: 'plus" "$work/orca/debug.log" ||
      fail "Orca did not hear the window's key: $(grep "SPEECH OUTPUT" "$work/orca/debug.log" | tail -3)"
    kill "$pid"
    expect_exit_zero
    ;;
  screen_reader)
    start_session_bus
    start
    main_window >/dev/null || fail "no main window"
    sleep 0.3
    tree_has "application 'Orlimet'" && fail "registered while accessibility was off"
    as_user dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
      org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null ||
      fail "accessibility could not be turned on"
    wait_until tree_has "list 'Дни'" || fail "not registered when accessibility came on"
    grep -qF "Нулевая степень (после Нового Года =))' [focused selected]" "$work/tree.now" ||
      fail "the first row is not focused: $(cat "$work/tree.now")"
    reader listen 4 "$work/runtime/heard" &
    listener=$!
    wait_until grep -q listening "$work/runtime/heard" || fail "the reader did not listen"
    as_user wtype -s 250 -k Tab
    sleep 0.3
    as_user wtype -s 250 -k Down
    wait "$listener" || true
    for expected in "object:state-changed:focused 1 combo box 'Группа'" \
      "object:state-changed:selected 1 menu item 'Дни заядлых математиков'" \
      "Единица... Мера всего...' [focused selected]"; do
      grep -qF -- "$expected" "$work/runtime/heard" || fail "the reader did not hear: $expected"
    done
    reader action link Kvelm || fail "the link's action failed"
    wait_until grep -qxF "$maker_page" "$work/opened" || fail "the link's action opened nothing"
    reader action 'push button' 'Закрыть' || fail "the close button's action failed"
    expect_exit_zero
    ;;
  start_and_escape)
    start
    info=$(main_window) || fail "no main window"
    read -r _ _ w h border type <<<"$info"
    [ "${w}x$h" = "391x349" ] || fail "size ${w}x$h"
    [ "$type" = floating_con ] || fail "the window does not float ($type)"
    [ "$border" = csd ] || [ "$border" = none ] || fail "sway draws a border ($border)"
    cmp -s "$day_file" "$default_day_file" || fail "days.ini is not the default"
    [ -z "$(ls -A "$work/elsewhere")" ] || fail "something was written to the working directory"
    expect_picture
    as_user wtype -s 250 -k Escape
    expect_exit_zero
    ;;
  down_key)
    start
    main_window >/dev/null || fail "no main window"
    as_user wtype -s 250 -k Down
    expect_picture down
    as_user wtype -s 250 -k Escape
    expect_exit_zero
    ;;
  drag)
    start
    main_window >/dev/null || fail "no main window"
    for button in button1 button3; do
      read -r x0 y0 _ < <(window_info)
      sway seat seat0 cursor set $((x0 + 100)) $((y0 + 8))
      sleep 0.1
      sway seat seat0 cursor press "$button"
      sleep 0.2
      for step in 1 2 3 4 5; do echo "motion 8 5" >&4; sleep 0.05; done
      sway seat seat0 cursor release "$button"
      moved_by() { read -r x1 y1 _ < <(window_info); [ "$x1,$y1" = "$((x0 + $1)),$((y0 + $2))" ]; }
      wait_until moved_by 40 25 || fail "$button: moved from $x0,$y0 to $x1,$y1"
    done
    as_user wtype -s 250 -k Escape
    expect_exit_zero
    ;;
  click_after_drag)
    # The compositor's move keeps the button's release; the next press is a
    # new one, whose release the form hears: a click on the day list after a
    # drag leaves no held button behind, and the pointer moving on over the
    # list afterwards selects nothing.
    start
    main_window >/dev/null || fail "no main window"
    read -r x0 y0 _ < <(window_info)
    sway seat seat0 cursor set $((x0 + 100)) $((y0 + 8))
    sleep 0.1
    sway seat seat0 cursor press button1
    sleep 0.2
    for step in 1 2 3 4 5; do echo "motion 8 5" >&4; sleep 0.05; done
    sway seat seat0 cursor release button1
    moved_by() { read -r x1 y1 _ < <(window_info); [ "$x1,$y1" = "$((x0 + $1)),$((y0 + $2))" ]; }
    wait_until moved_by 40 25 || fail "moved from $x0,$y0 to $x1,$y1"
    click_at 100 120
    read -r x y _ < <(window_info)
    sway seat seat0 cursor set $((x - 20)) $((y + 100))  # out of the picture
    sleep 0.5
    shoot_window
    cp "$work/runtime/shot.ppm" "$work/clicked.ppm"
    sway seat seat0 cursor set $((x + 100)) $((y + 120))
    for step in 1 2 3 4; do echo "motion 0 15" >&4; sleep 0.05; done
    sway seat seat0 cursor set $((x - 20)) $((y + 100))
    sleep 0.5
    shoot_window
    python3 "$here/same_picture.py" "$work/runtime/shot.ppm" "$work/clicked.ppm" ||
      fail "the pointer moving over the list after the click changed it: the click's release was lost"
    as_user wtype -s 250 -k Escape
    expect_exit_zero
    ;;
  close_area)
    start
    main_window >/dev/null || fail "no main window"
    click_at 383 10
    expect_exit_zero
    ;;
  pointer_leaves)
    # A press beside the window never reaches the program: the pointer
    # leaving the window closes an open list instead, without a pick.
    start
    main_window >/dev/null || fail "no main window"
    click_at 100 32
    sleep 0.3
    shoot_window
    compose "$scale"
    python3 "$here/same_picture.py" "$work/runtime/shot.ppm" "$work/expected/picture.ppm" 2>/dev/null &&
      fail "the group list did not open"
    read -r x y _ < <(window_info)
    sway seat seat0 cursor set $((x - 20)) $((y + 100))
    expect_picture
    as_user wtype -s 250 -k Escape
    expect_exit_zero
    ;;
  link)
    start
    main_window >/dev/null || fail "no main window"
    click_at 260 330
    wait_until test -s "$work/opened" || fail "the address was not handed to the desktop"
    [ "$(cat "$work/opened")" = "$maker_page" ] || fail "opened $(cat "$work/opened")"
    kill -TERM "$pid"
    expect_exit_zero
    ;;
  signals)
    for signal in TERM INT HUP; do
      start
      main_window >/dev/null || fail "no main window"
      kill -"$signal" "$pid"
      expect_exit_zero
    done
    ;;
  compositor_gone)
    start
    main_window >/dev/null || fail "no main window"
    kill "$sway_pid"
    wait "$sway_pid" 2>/dev/null || true
    sway_pid=""
    expect_exit_zero
    ;;
  unwritable)
    block_day_file
    start
    main_window >/dev/null || fail "no message box"
    sleep 0.3
    [ "$(windows_info | wc -l)" -eq 1 ] || fail "more than the message box: $(windows_info)"
    read -r _ _ w h _ < <(window_info)
    [ "${w}x$h" != "391x349" ] || fail "the main window was shown"
    as_user wtype -s 250 -k Return
    expect_exit_zero
    start  # an end signal while the box shows ends the program with 0 too
    main_window >/dev/null || fail "no message box the second time"
    kill -TERM "$pid"
    expect_exit_zero
    ;;
  compositor_close)
    # The compositor's close (sway's kill asks the toplevel to close), of the
    # main window and of the message box.
    start
    main_window >/dev/null || fail "no main window"
    sway "[app_id=\"$ORLIMET_APPLICATION_ID\"]" kill
    expect_exit_zero
    block_day_file
    start
    main_window >/dev/null || fail "no message box"
    sway "[app_id=\"$ORLIMET_APPLICATION_ID\"]" kill
    expect_exit_zero
    ;;
  no_display)
    # A Wayland display that is not there and no X display: one line,
    # status 1, nothing written; a name that would drive the terminal is
    # shown escaped.
    for name in wayland-nowhere $'wayland-\e]0;owned\a\e[2J' ; do
      user_command env WAYLAND_DISPLAY="$name" "$work/app/orlimet"
      status=0
      (cd "$work/elsewhere" && exec "${command[@]}") 2>"$work/no-display" || status=$?
      [ "$status" -eq 1 ] || fail "exit status $status"
      [ "$(wc -l <"$work/no-display")" -eq 1 ] || fail "$(cat -v "$work/no-display")"
      shown=${name//$'\e'/\\x1b} shown=${shown//$'\a'/\\x07}
      grep -qxF "orlimet: cannot open the display (DISPLAY is not set), nor the Wayland display \"$shown\"" \
        "$work/no-display" || fail "$(cat -v "$work/no-display")"
      [ ! -e "$day_file" ] || fail "days.ini was written"
    done
    ;;
  run_script)
    # The README's ./run.sh in a Wayland session without X (WAYLAND_DISPLAY
    # alone) opens the window on that compositor. Its build is stood in for:
    # a cmake on PATH puts the program under test where the build would.
    # The session's user may not reach the checkout (root's home, a private
    # folder): run.sh and what it uses are copied where it can.
    mkdir -p "$work/run-build" "$work/checkout/tools"
    cp "$here/../../run.sh" "$work/checkout/"
    cp "$here/../../tools/ensure_packages.sh" "$here/../../tools/virtual_display.sh" \
      "$here/../../tools/screenshot_window.sh" "$here/../../tools/window_manager_ready.py" "$work/checkout/tools/"
    printf '#!/bin/sh
if [ "$1" = --build ]; then mkdir -p "$2/shell" && cp %q "$2/shell/orlimet"; fi
' \
      "$work/app/orlimet" >"$work/bin/cmake"
    chmod +x "$work/bin/cmake"
    chown -R "$session_user" "$work/run-build" "$work/bin/cmake" "$work/checkout"
    user_command env ORLIMET_RUN_BUILD="$work/run-build" "$work/checkout/run.sh"
    (cd "$work/elsewhere" && exec "${command[@]}") >"$work/program.log" 2>&1 &
    pid=$!
    info=$(main_window) || fail "no main window on the compositor: $(cat "$work/program.log")"
    read -r _ _ w h _ <<<"$info"
    [ "${w}x$h" = "391x349" ] || fail "size ${w}x$h"
    ! grep -q "No display" "$work/program.log" || fail "run.sh took a virtual display"
    as_user wtype -s 250 -k Escape
    expect_exit_zero
    ;;
  scale_change)
    start
    main_window >/dev/null || fail "no main window"
    sway output HEADLESS-1 scale 2
    scale=2
    # The output is now 640 x 400 logical pixels: the window is brought in whole.
    sway "[app_id=\"$ORLIMET_APPLICATION_ID\"]" move position 10 10
    sleep 0.5
    expect_picture
    as_user wtype -s 250 -k Escape
    expect_exit_zero
    ;;
  key_repeat)
    # Held for 1.2 s at sway's repeat (25 a second after 600 ms): about 16 steps down.
    start
    main_window >/dev/null || fail "no main window"
    as_user wtype -s 250 -P Down -s 1200 -p Down
    sleep 0.3
    shoot_window
    steps=()
    for count in $(seq 1 30); do
      steps+=(down)
      [ "$count" -lt 8 ] && continue
      compose 1 "${steps[@]}"
      if cmp -s "$work/runtime/shot.ppm" "$work/expected/picture.ppm"; then break; fi
      [ "$count" -eq 30 ] && fail "the held key did not move the selection 8 to 30 lines"
    done
    sleep 1  # released: nothing moves any more
    cp "$work/runtime/shot.ppm" "$work/runtime/held.ppm"
    shoot_window
    cmp -s "$work/runtime/shot.ppm" "$work/runtime/held.ppm" || fail "the selection moved after the release"
    as_user wtype -s 250 -k Escape
    expect_exit_zero
    ;;
  never_activated)
    # A window the compositor does not activate (sway: no_focus, with another
    # window there) shows itself inactive once it is on the screen (its first
    # picture shows it active), and active once the compositor activates it.
    start
    main_window >/dev/null || fail "no main window"
    first=$pid
    sway no_focus "[app_id=\"$ORLIMET_APPLICATION_ID\"]"
    start
    window_pid=$pid
    main_window >/dev/null || fail "no second window"
    expect_picture inactive
    sway "[pid=$pid]" focus
    expect_picture
    as_user wtype -s 250 -k Escape
    expect_exit_zero
    window_pid="" pid=$first
    kill "$pid"
    expect_exit_zero
    ;;
  dense)
    start
    main_window >/dev/null || fail "no main window"
    expect_picture
    click_at 383 10
    expect_exit_zero
    ;;
  *) fail "unknown case" ;;
esac
echo "ok ($case)"
