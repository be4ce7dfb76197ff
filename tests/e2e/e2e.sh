#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end checks of the real window under Xvfb, driven by xdotool. Run
# through tools/virtual_display.sh, which provides $DISPLAY and the window
# manager named in VIRTUAL_WM (openbox, icewm or none):
#   e2e.sh PROGRAM DEFAULT_DAY_FILE MAKER_PAGE_ADDRESS CASE
set -euo pipefail
program=$1 default_day_file=$2 maker_page=$3 case=$4
window_manager=${VIRTUAL_WM:-openbox}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

work=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/elsewhere" "$work/bin"
cp "$program" "$work/app/orlimet"
# A home of the case's own: the installed layout's day file goes there.
. "$here/day_file_place.sh"
private_home

fail() {
  echo "FAIL ($case, $window_manager): $*" >&2
  [ -s "$work/stderr" ] && sed 's/^/  the program said: /' "$work/stderr" >&2
  exit 1
}

launcher=()  # what the program is started through, if anything
start() {
  (cd "$work/elsewhere" && PATH="$work/bin:$PATH" exec "${launcher[@]}" "$work/app/orlimet" 2>>"$work/stderr") &
  pid=$!
}

. "$here/window_checks.sh"
. "$here/window_cases.sh"
address_handler_stand_in "$work/bin" "$work/opened"  # found first on PATH

# Starts the program, saves its window's settled picture and closes it with Esc.
capture_main_window() {
  start
  window=$(main_window) || fail "no main window"
  settled_picture "$window" "$1" || fail "the picture never settled"
  xdotool windowfocus --sync "$window" key Escape
  expect_exit_zero
}

case $case in
  start_and_escape)
    start
    window=$(main_window) || fail "no main window"
    expect_centred "$window"
    if [ "$window_manager" != none ]; then
      xprop -id "$window" _NET_FRAME_EXTENTS | grep -q '= 0, 0, 0, 0' || fail "window has a frame"
    fi
    # What the window manager reads: names, class, protocols, fixed size, input hint, icon.
    props=$(xprop -id "$window" WM_CLASS _NET_WM_NAME WM_NAME WM_PROTOCOLS WM_NORMAL_HINTS WM_HINTS _NET_WM_PID)
    for expected in "WM_CLASS(STRING) = \"$ORLIMET_APPLICATION_ID\", \"$ORLIMET_APPLICATION_ID\"" '_NET_WM_NAME(UTF8_STRING) = "Kvelm Orlimet"' \
      'WM_NAME(STRING) = "Kvelm Orlimet"' 'protocols  WM_DELETE_WINDOW, WM_TAKE_FOCUS, _NET_WM_PING' \
      'minimum size: 391 by 349' 'maximum size: 391 by 349' 'accepts input or input focus: True' \
      "_NET_WM_PID(CARDINAL) = $pid"; do
      grep -qF "$expected" <<<"$props" || fail "missing property: $expected"
    done
    xprop -id "$window" -notype 32c _NET_WM_ICON | grep -q '^_NET_WM_ICON = 32, 32, ' || fail "no 32 x 32 icon"
    cmp -s "$day_file" "$default_day_file" || fail "days.ini is not the default"
    [ -z "$(ls -A "$work/elsewhere")" ] || fail "something was written to the working directory"
    # The program's folder gets the day file in the portable layout only.
    in_folder=orlimet
    [ "$day_file" = "$work/app/days.ini" ] && in_folder=$'days.ini\norlimet'
    [ "$(ls -A "$work/app" | LC_ALL=C sort)" = "$in_folder" ] || fail "in the program's folder: $(ls -A "$work/app")"
    xdotool windowfocus --sync "$window" key Escape
    expect_exit_zero
    ;;
  outside_press | drag | close_area | minimize_area | link | unwritable) shared_window_case "$case" ;;
  pointer_leaves)
    # With no window manager the keys go where the pointer is: once it has
    # left, the window looks inactive (no focus rectangle on the day list's
    # row), and active again when it comes back.
    mkdir "$work/expected"
    "$START_PICTURE" "$work/expected" "$work/expected/active.ppm" 1 || fail "no headless composition"
    "$START_PICTURE" "$work/expected" "$work/expected/inactive.ppm" 1 inactive || fail "no inactive composition"
    start
    window=$(main_window) || fail "no main window"
    IFS=, read -r x y < <(geometry "$window" position)
    shows() { xwd -silent -id "$window" >"$work/shot.xwd" && python3 "$here/same_picture.py" "$work/shot.xwd" "$1" 2>/dev/null; }
    for step in "$((x + 200)) $((y + 200)) active" "0 0 inactive" "$((x + 150)) $((y + 250)) active"; do
      read -r px py look <<<"$step"
      xdotool mousemove "$px" "$py"
      wait_until shows "$work/expected/$look.ppm" || fail "the pointer at $px,$py: not the $look look"
    done
    xdotool key Escape  # where the pointer is: the window
    expect_exit_zero
    ;;
  keys_at_once)
    # The window manager hands the new window the focus; Escape then works with no click.
    start
    window=$(main_window) || fail "no main window"
    wait_until focused "$window" || fail "the window never got the focus"
    xdotool key Escape
    expect_exit_zero
    ;;
  message_box_locales)
    # The same picture whatever the locale says: the box draws with the program's own fonts.
    block_day_file
    for lang in C C.UTF-8; do
      (cd "$work/elsewhere" && LANG=$lang LC_ALL=$lang exec "$work/app/orlimet") &
      pid=$!
      box=$(message_box) || fail "no message box under LANG=$lang"
      settled_picture "$box" "$work/box-$lang.xwd" || fail "the box never settled under LANG=$lang"
      xdotool windowactivate --sync "$box" key Return
      expect_exit_zero
    done
    colours=$(python3 "$here/xwd_colours.py" "$work/box-C.xwd")
    [ "$colours" -ge 3 ] || fail "the box under LANG=C shows $colours colours"
    cmp -s "$work/box-C.xwd" "$work/box-C.UTF-8.xwd" || fail "the box differs between LANG=C and LANG=C.UTF-8"
    ;;
  no_display)
    # Nothing set, garbage, a server that is not there, screen numbers this
    # server does not have (it has one), and a name that would drive the
    # terminal (shown escaped, as every text from outside).
    server=${DISPLAY%.*}
    hold_absent_display
    for display in "" "garbage" "$absent_display" "$server.-1" "$server.1" "$server.2147483648" \
      "$server.4294967295" $'\e]0;owned\a:0\e[2J'; do
      rm -f "$work/no-display-stderr"
      began=$(date +%s%N)
      status=0
      (cd "$work/elsewhere" && DISPLAY=$display exec "$work/app/orlimet" 2>"$work/no-display-stderr") || status=$?
      took=$(( ($(date +%s%N) - began) / 1000000 ))
      [ "$status" -eq 1 ] || fail "DISPLAY=${display@Q}: exit status $status"
      [ "$took" -lt 1000 ] || fail "DISPLAY=${display@Q}: took $took ms"
      [ "$(wc -l <"$work/no-display-stderr")" -eq 1 ] || fail "DISPLAY=${display@Q}: $(cat "$work/no-display-stderr")"
      grep -q '^orlimet: cannot open the display' "$work/no-display-stderr" || fail "DISPLAY=${display@Q}: $(cat "$work/no-display-stderr")"
      ! LC_ALL=C grep -q '[[:cntrl:]]' "$work/no-display-stderr" || fail "DISPLAY=${display@Q}: control bytes written"
      [ ! -e "$day_file" ] || fail "DISPLAY=${display@Q}: days.ini was written"
    done
    grep -qxF 'orlimet: cannot open the display "\x1b]0;owned\x07:0\x1b[2J"' "$work/no-display-stderr" ||
      fail "the control bytes are not shown escaped: $(cat -v "$work/no-display-stderr")"
    ;;
  server_killed)
    start
    main_window >/dev/null || fail "no main window"
    kill "$VIRTUAL_DISPLAY_SERVER_PID"
    expect_exit_zero
    ;;
  signals)
    for signal in HUP TERM INT; do
      start
      main_window >/dev/null || fail "no main window"
      kill -s "$signal" "$pid"
      expect_exit_zero
    done
    # While the message box shows, too.
    block_day_file
    for signal in HUP TERM; do
      start
      message_box >/dev/null || fail "no message box"
      kill -s "$signal" "$pid"
      expect_exit_zero
    done
    ;;
  double_click_drag)
    # The second press of a double-click on the panel starts no move: a drag
    # from it leaves the window where it is, though the first press moved it.
    start
    window=$(main_window) || fail "no main window"
    before=$(geometry "$window" position); x0=${before%,*}; y0=${before#*,}
    xdotool mousemove $((x0 + 100)) $((y0 + 8)) mousedown 1
    sleep 0.1
    xdotool mouseup 1 mousedown 1
    sleep 0.2
    for step in 1 2 3 4 5; do xdotool mousemove $((x0 + 100 + 8 * step)) $((y0 + 8 + 5 * step)); sleep 0.05; done
    sleep 0.2
    xdotool mouseup 1
    sleep 0.2
    after=$(geometry "$window" position)
    [ "$after" = "$before" ] || fail "the double-click's drag moved the window from $before to $after"
    click_at "$window" 383 10
    expect_exit_zero
    ;;
  ignored_hangup)
    # Started under nohup: the hang-up it ignored from the start ends
    # nothing; the others end it as ever.
    launcher=(nohup)
    start
    main_window >/dev/null || fail "no main window"
    kill -s HUP "$pid"
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || fail "SIGHUP ended the program started under nohup"
    kill -s TERM "$pid"
    expect_exit_zero
    sed -i '/^nohup: /d' "$work/stderr"  # nohup's own word on its output
    ;;
  server_stopped)
    # The server stops answering, then an end signal comes: the program
    # ends at once with 0, asking nothing more of the server on its way out.
    start
    main_window >/dev/null || fail "no main window"
    trap 'kill -CONT "$VIRTUAL_DISPLAY_SERVER_PID" 2>/dev/null; kill "${pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
    kill -STOP "$VIRTUAL_DISPLAY_SERVER_PID"
    kill -s TERM "$pid"
    expect_exit_zero
    kill -CONT "$VIRTUAL_DISPLAY_SERVER_PID"
    ;;
  twenty_at_once)
    pids=()
    for _ in $(seq 20); do start; pids+=("$pid"); done
    windows=()
    for _ in $(seq 200); do
      mapfile -t windows < <(xdotool search --onlyvisible --name '^Kvelm Orlimet$' 2>/dev/null)
      [ "${#windows[@]}" -ge 20 ] && break
      sleep 0.05
    done
    [ "${#windows[@]}" -eq 20 ] || fail "${#windows[@]} windows of 20"
    for window in "${windows[@]}"; do xdotool windowfocus --sync "$window" key Escape; done
    for pid in "${pids[@]}"; do expect_exit_zero; done
    ;;
  cyrillic_type_ahead)
    # A Cyrillic letter typed on the keyboard's own layout finds its group,
    # as a Latin one does. A change of group hands the focus back to the day
    # list, so each letter goes after a Tab to the group selector.
    start
    window=$(main_window) || fail "no main window"
    xdotool windowfocus --sync "$window"
    settled_picture "$window" "$work/first.xwd" || fail "the picture never settled"
    # The layout's own key symbol (Cyrillic_de), then the Unicode one xdotool types.
    xdotool key Tab key Cyrillic_de
    picture_becomes "$window" "$work/second.xwd" other "$work/first.xwd" || fail "a Cyrillic letter changed nothing"
    settled_picture "$window" "$work/second.xwd" || fail "the picture never settled"
    xdotool key Tab type --delay 50 "o"
    picture_becomes "$window" "$work/back.xwd" same "$work/first.xwd" || fail "o did not bring back the first group"
    LC_ALL=C.UTF-8 xdotool key Tab type --delay 50 "д"  # xdotool reads its text in the locale's encoding
    picture_becomes "$window" "$work/again.xwd" same "$work/second.xwd" ||
      fail "the Unicode key symbol did not find the group"
    xdotool key Escape
    expect_exit_zero
    ;;
  wm_messages)
    # The window manager's messages, sent by hand: ping, focus, a stale focus
    # offer (an X error, written once and survived), and the close.
    start
    window=$(main_window) || fail "no main window"
    "$WM_MESSAGES" "$window" ping || fail "_NET_WM_PING unanswered"
    "$WM_MESSAGES" "$window" take-focus || fail "WM_TAKE_FOCUS did not give the window the focus"
    "$WM_MESSAGES" "$window" stale-focus
    "$WM_MESSAGES" "$window" stale-focus
    "$WM_MESSAGES" "$window" ping || fail "no answer after the X errors"
    [ "$(grep -c 'X error' "$work/stderr")" -eq 1 ] || fail "X errors written: $(cat "$work/stderr")"
    [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "standard error: $(cat "$work/stderr")"
    : >"$work/stderr"
    "$WM_MESSAGES" "$window" delete
    expect_exit_zero
    # The window manager's close dismisses the message box too.
    block_day_file
    start
    box=$(message_box) || fail "no message box"
    "$WM_MESSAGES" "$box" ping || fail "_NET_WM_PING unanswered by the message box"
    "$WM_MESSAGES" "$box" delete
    expect_exit_zero
    ;;
  capture)
    # For without_shared_memory: the main window's picture on this display, into $CAPTURE.
    capture_main_window "$CAPTURE"
    ;;
  without_shared_memory)
    # A server that refuses shared memory gets the picture through XPutImage: the same picture.
    xdpyinfo -queryExtensions | grep -q MIT-SHM && fail "the server offers MIT-SHM"
    capture_main_window "$work/plain.xwd"
    CAPTURE="$work/shared.xwd" VIRTUAL_WM=none VIRTUAL_XVFB_ARGS="" \
      "$here/../../tools/virtual_display.sh" "$0" "$program" "$default_day_file" "$maker_page" capture >/dev/null
    colours=$(python3 "$here/xwd_colours.py" "$work/plain.xwd")
    [ "$colours" -ge 50 ] || fail "the window shows $colours colours"
    cmp -s "$work/plain.xwd" "$work/shared.xwd" || fail "the picture differs from the one through shared memory"
    ;;
  shared_memory_refused)
    # A server that offers shared memory but cannot attach the program's
    # segment (it lives in another IPC namespace, as across containers): the
    # picture through XPutImage, the same one, and nothing to report.
    # An ordinary user makes one inside a user namespace of its own.
    launcher=(unshare --ipc)
    "${launcher[@]}" true 2>/dev/null || launcher=(unshare --user --ipc)
    "${launcher[@]}" true 2>/dev/null || { echo "SKIP ($case): cannot make an IPC namespace here"; exit 77; }
    [[ $(xdpyinfo -queryExtensions) == *MIT-SHM* ]] || fail "the server offers no MIT-SHM"
    namespace=("${launcher[@]}") launcher=()
    capture_main_window "$work/shared.xwd"
    launcher=("${namespace[@]}")
    capture_main_window "$work/refused.xwd"
    cmp -s "$work/refused.xwd" "$work/shared.xwd" || fail "the picture differs from the one through shared memory"
    ;;
  *) fail "unknown case" ;;
esac
# Nothing went wrong on the way that the program had to report.
[ ! -s "$work/stderr" ] || fail "standard error: $(head -n3 "$work/stderr")"
echo "ok ($case, $window_manager)"
