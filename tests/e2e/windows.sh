#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end checks of orlimet.exe under Wine, on Xvfb with openbox, driven
# by xdotool. Run through tools/virtual_display.sh, which provides $DISPLAY:
#   windows.sh PROGRAM.exe DEFAULT_DAY_FILE MAKER_PAGE_ADDRESS CASE
# WINEPREFIX names a prefix made beforehand (tests/windows/run.sh makes it
# once); each case starts its own Wine server on it and ends it, so the cases
# take the prefix one at a time.
set -euo pipefail
program=$1 default_day_file=$2 maker_page=$3 case=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export WINEDEBUG=-all
: "${WINEPREFIX:?a Wine prefix made beforehand}"

work=$(mktemp -d)
finish() {
  kill "${pid:-}" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
mkdir -p "$work/app" "$work/elsewhere" "$work/bin"
cp "$program" "$work/app/orlimet.exe"
. "$here/day_file_place.sh"
day_file_place ""  # the portable layout: beside the program

fail() {
  echo "FAIL ($case, Wine): $*" >&2
  [ -s "$work/stderr" ] && sed 's/^/  the program said: /' "$work/stderr" >&2
  exit 1
}

# Each line of the file against the line of extended regular expressions.
expect_lines() {  # FILE EXPECTED WHAT
  local got want
  got=$(wc -l <"$1") want=$(wc -l <"$2")
  if [ "$got" -ne "$want" ] || ! paste -d '\n' "$1" "$2" | while IFS= read -r line && IFS= read -r pattern; do
    [[ $line =~ ^$pattern$ ]] || { echo "  got:  $line" >&2; echo "  want: $pattern" >&2; exit 1; }
  done; then
    sed 's/^/  read: /' "$1" >&2
    fail "$3 differ from $(basename "$2")"
  fi
}

# Wine's own services start here, away from the test's output. A Wine
# server of the case before may be ending just then, and the first start
# fails: it is waited for and tried again, and a last failure is said.
for attempt in 1 2 3; do
  wine cmd /c exit </dev/null >"$work/wine-start.log" 2>&1 && break
  [ "$attempt" -lt 3 ] || { cat "$work/wine-start.log" >&2; fail "Wine did not start"; }
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
done

app=$work/app
start() {  # [LANG]
  (cd "$work/elsewhere" && PATH="$work/bin:$PATH" LANG=${1:-${LANG:-C.UTF-8}} LC_ALL= \
    exec wine "$app/orlimet.exe" </dev/null >/dev/null 2>>"$work/stderr") &
  pid=$!
}

. "$here/window_checks.sh"
. "$here/window_cases.sh"
# First on PATH: Wine's browser hand-off (winebrowser) gives the address to xdg-open.
address_handler_stand_in "$work/bin" "$work/opened"

move_to() {  # window x y
  local origin x0 y0
  origin=$(geometry "$1" position); x0=${origin%,*}; y0=${origin#*,}
  xdotool mousemove $((x0 + $2)) $((y0 + $3))
}

not_iconified() { ! iconified "$1" && xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }

at_place() {  # window X,Y: the window's top-left corner is there now
  [ "$(geometry "$1" position)" = "$2" ]
}

# drag_by window button dx dy: a press of the button at (100, 8), the pointer
# moved by dx, dy in five steps, still held.
drag_by() {
  local origin x0 y0 step
  origin=$(geometry "$1" position); x0=${origin%,*}; y0=${origin#*,}
  xdotool mousemove $((x0 + 100)) $((y0 + 8)) mousedown "$2"
  sleep 0.2
  for step in 1 2 3 4 5; do xdotool mousemove $((x0 + 100 + $3 * step / 5)) $((y0 + 8 + $4 * step / 5)); sleep 0.05; done
  sleep 0.2
}

# The skin at chosen points, against the committed pictures.
skin_probes() {  # PICTURE.xwd [close-hover]
  python3 "$here/windows_xwd.py" skin "$1" "$here/../../resources" ${2:-} || fail "skin probes: see above"
}

case $case in
  desktop_messages)
    # The desktop's own tests on a real window (WINDOWS_DESKTOP_TESTS names them).
    wine "$WINDOWS_DESKTOP_TESTS" </dev/null >"$work/desktop-tests.log" 2>&1 || {
      cat "$work/desktop-tests.log" >&2
      fail "the desktop's tests failed"
    }
    ;;
  start_and_escape)
    start
    window=$(main_window) || fail "no main window"
    expect_centred "$window"
    xprop -id "$window" _NET_FRAME_EXTENTS | grep -q '= 0, 0, 0, 0' || fail "window has a frame"
    cmp -s "$work/app/days.ini" "$default_day_file" || fail "days.ini is not the default"
    [ -z "$(ls -A "$work/elsewhere")" ] || fail "something was written to the working directory"
    [ "$(ls -A "$work/app" | sort | tr '\n' ' ')" = "days.ini orlimet.exe " ] || fail "left in the folder: $(ls -A "$work/app")"
    settled_picture "$window" "$work/first.xwd" || fail "the picture never settled"
    skin_probes "$work/first.xwd"
    # The pointer over the close area lights its glyph.
    move_to "$window" 382 10
    picture_becomes "$window" "$work/hover.xwd" other "$work/first.xwd" || fail "no highlight over the close area"
    settled_picture "$window" "$work/hover.xwd" || fail "the picture never settled"
    skin_probes "$work/hover.xwd" close-hover
    xdotool windowfocus --sync "$window" key Escape
    expect_exit_zero
    ;;
  cyrillic_folder)
    # A folder named in Cyrillic ("Программа Orlimet") under a locale whose
    # code page has no Cyrillic: the day file still lands beside the program.
    app="$work/Программа Orlimet"
    mkdir "$app"
    mv "$work/app/orlimet.exe" "$app/"
    start en_US.UTF-8
    window=$(main_window) || fail "no main window"
    cmp -s "$app/days.ini" "$default_day_file" || fail "days.ini is not the default beside the program"
    [ -z "$(ls -A "$work/app")$(ls -A "$work/elsewhere")" ] || fail "something was written elsewhere"
    xdotool windowfocus --sync "$window" key Escape
    expect_exit_zero
    ;;
  drag | close_area | minimize_area | link | unwritable) shared_window_case "$case" ;;
  move_escape)
    # Esc during a move with either button puts the window back and ends
    # the move, and only that: the program goes on, and the button's
    # release is no press's.
    start
    window=$(main_window) || fail "no main window"
    for button in 1 3 2; do
      before=$(geometry "$window" position); x0=${before%,*}; y0=${before#*,}
      xdotool mousemove $((x0 + 100)) $((y0 + 8)) mousedown "$button"
      sleep 0.2
      for step in 1 2 3 4 5; do xdotool mousemove $((x0 + 100 + 8 * step)) $((y0 + 8 + 5 * step)); sleep 0.05; done
      moved() { [ "$(geometry "$window" position)" = "$((x0 + 40)),$((y0 + 25))" ]; }
      wait_until moved || fail "button $button: no move to $((x0 + 40)),$((y0 + 25))"
      xdotool key Escape
      back() { [ "$(geometry "$window" position)" = "$before" ]; }
      wait_until back || fail "button $button: Esc left the window at $(geometry "$window" position)"
      xdotool mousemove $((x0 + 160)) $((y0 + 60))
      sleep 0.2
      [ "$(geometry "$window" position)" = "$before" ] || fail "button $button: the move went on after Esc"
      xdotool mouseup "$button"
      sleep 0.2
      kill -0 "$pid" 2>/dev/null || fail "button $button: Esc closed the program"
    done
    click_at "$window" 383 10
    expect_exit_zero
    ;;
  small_screen)
    # A screen smaller than the window: it keeps its size, centred with
    # negative offsets rounded down, as on X11.
    start
    window=$(main_window) || fail "no main window of 391 x 349 on a $(screen_size) screen"
    sleep 0.5
    [ "$(geometry "$window" size)" = 391x349 ] || fail "the window became $(geometry "$window" size)"
    expect_centred "$window"
    xdotool windowfocus --sync "$window" key Escape
    expect_exit_zero
    ;;
  drag_release)
    # A drag with each button ends at that button's release: the pointer
    # moved on after it leaves the window where it is, and Esc then closes
    # the program (during a drag it would only cancel the drag).
    start
    window=$(main_window) || fail "no main window"
    for button in 3 2 1; do
      before=$(geometry "$window" position); x0=${before%,*}; y0=${before#*,}
      drag_by "$window" "$button" 40 25
      xdotool mouseup "$button"
      wait_until at_place "$window" "$((x0 + 40)),$((y0 + 25))" ||
        fail "button $button: moved from $before to $(geometry "$window" position)"
      xdotool mousemove_relative 60 30
      sleep 0.3
      xdotool mousemove_relative -- -30 -15
      sleep 0.3
      at_place "$window" "$((x0 + 40)),$((y0 + 25))" ||
        fail "button $button: the window followed the pointer after the release, to $(geometry "$window" position)"
    done
    xdotool windowfocus --sync "$window" key Escape
    expect_exit_zero
    ;;
  minimize_restore)
    # The minimize area, then the window back and taking input, then closed.
    # Under a window manager the window is iconified, and stays so, until
    # the window manager restores it; with none, nothing takes it off the
    # screen, and it takes the pointer and the keys again.
    start
    window=$(main_window) || fail "no main window"
    xdotool mousemove 0 0
    settled_picture "$window" "$work/plain.xwd" || fail "the picture never settled"
    move_to "$window" 365 10
    picture_becomes "$window" "$work/pressed.xwd" other "$work/plain.xwd" || fail "no highlight over the minimize area"
    settled_picture "$window" "$work/pressed.xwd" || fail "the picture never settled"
    xdotool click 1
    if [ "${VIRTUAL_WM:-openbox}" != none ]; then
      wait_until iconified "$window" || fail "not iconified"
      sleep 1.5  # longer than the program waits for the window manager
      iconified "$window" || fail "the window came back by itself"
      xdotool windowactivate "$window"
      wait_until not_iconified "$window" || fail "the window manager could not restore it"
    fi
    look=0
    lights_close_area() {  # a movement over the close area each look
      look=$((look + 1))
      move_to "$window" $((381 + look % 4)) 10
      xwd -silent -id "$window" >"$work/now.xwd"
      ! cmp -s "$work/now.xwd" "$work/pressed.xwd"
    }
    wait_until lights_close_area || fail "the window takes no pointer after the minimize"
    xdotool windowfocus --sync "$window" key alt+F4
    expect_exit_zero
    if [ "${VIRTUAL_WM:-openbox}" != none ]; then
      # Closed while iconified, from the desktop's entry for it.
      g++ -std=c++17 -O1 -o "$work/wm_messages" "$here/wm_messages.cpp" -lX11
      start
      window=$(main_window) || fail "no main window"
      click_at "$window" 365 10
      wait_until iconified "$window" || fail "not iconified"
      "$work/wm_messages" "$window" delete
      expect_exit_zero
    fi
    ;;
  wm_close)
    # The window manager's close (WM_DELETE_WINDOW), sent as openbox would.
    g++ -std=c++17 -O1 -o "$work/wm_messages" "$here/wm_messages.cpp" -lX11
    start
    window=$(main_window) || fail "no main window"
    "$work/wm_messages" "$window" delete
    expect_exit_zero
    ;;
  session_end)
    # The end of the session: WM_QUERYENDSESSION, then WM_ENDSESSION.
    start
    main_window >/dev/null || fail "no main window"
    wine wineboot --end-session </dev/null >/dev/null 2>&1 || true
    expect_exit_zero
    ;;
  cyrillic_locales)
    # Cyrillic group names and day texts are drawn from the code page, not the
    # system's: the same picture under an English and a Russian locale, with
    # the Cyrillic-named group picked.
    for lang in en_US.UTF-8 ru_RU.UTF-8; do
      locale -a | grep -qix "${lang/UTF-8/utf8}" || fail "the locale $lang is not installed"
      start "$lang"
      window=$(main_window) || fail "no main window under $lang"
      settled_picture "$window" "$work/first-$lang.xwd" || fail "the picture never settled under $lang"
      xdotool windowfocus --sync "$window" key Tab key Down
      picture_becomes "$window" "$work/second-$lang.xwd" other "$work/first-$lang.xwd" ||
        fail "the second group never came under $lang"
      settled_picture "$window" "$work/second-$lang.xwd" || fail "the picture never settled under $lang"
      xdotool key Escape
      expect_exit_zero
    done
    for picture in first second; do
      for rows in "0 59" "59 313"; do
        [ "$(python3 "$here/windows_xwd.py" rows "$work/$picture-en_US.UTF-8.xwd" $rows)" = \
          "$(python3 "$here/windows_xwd.py" rows "$work/$picture-ru_RU.UTF-8.xwd" $rows)" ] ||
          fail "the $picture group's rows $rows differ between the locales"
      done
    done
    ;;
  dense)
    # A 200 % screen (LogPixels 192) for the per-monitor DPI aware program:
    # the window twice as large, every pixel of its 100 % picture a 2 x 2
    # block, and a click at twice the close area's place closes it. The
    # setting is the prefix's own: taken away again whatever happens.
    start
    window=$(main_window) || fail "no main window"
    xdotool mousemove 0 0
    settled_picture "$window" "$work/normal.xwd" || fail "the picture never settled"
    xdotool windowfocus --sync "$window" key Escape
    expect_exit_zero
    trap 'wine reg delete "HKCU\Control Panel\Desktop" /v LogPixels /f >/dev/null 2>&1; finish' EXIT
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
    wineserver -w
    start
    window=$(window_of_size 782x698) || fail "no 782 x 698 window at 192 DPI"
    # Centred on the screen's own pixels: the halves of 1280 - 782 and 1024 - 698.
    [ "$(geometry "$window" position)" = "249,163" ] || fail "the dense window at $(geometry "$window" position)"
    settled_picture "$window" "$work/dense.xwd" || fail "the dense picture never settled"
    python3 "$here/same_picture.py" "$work/dense.xwd" "$work/normal.xwd" 2 ||
      fail "the dense window is not the 2x enlargement of the normal one"
    move_to "$window" 766 20
    xdotool click 1
    expect_exit_zero
    ;;
  high_contrast)
    # The system's high contrast (HIGH_CONTRAST switches it) on before the
    # start, then off and on again while the window runs: the window takes
    # the system's own colours and follows. The setting is the prefix's own:
    # taken away again whatever happens.
    trap 'wine "$HIGH_CONTRAST" off >/dev/null 2>&1; finish' EXIT
    status=0
    wine "$HIGH_CONTRAST" on >"$work/colours" 2>>"$work/stderr" || status=$?
    if [ "$status" -eq 77 ]; then
      echo "SKIP ($case, Wine): this Wine cannot switch high contrast on here (it refuses SPI_SETHIGHCONTRAST); the window's part is in desktop_messages"
      exit 77
    fi
    [ "$status" -eq 0 ] || fail "high contrast could not be switched on"
    ground=$(sed -n 1p "$work/colours" | tr -d '\r')
    # Where the skin shows its bands, header and strip, the high-contrast
    # look shows its plain ground in the system's window colour.
    contrast_probes() {  # PICTURE.xwd
      local got
      got=$(python3 "$here/windows_xwd.py" pixels "$1" 5,100 386,100 382,70 100,50 390,40 30,345 | tr '\n' ' ')
      [ "$got" = "$(printf '%s ' "$ground" "$ground" "$ground" "$ground" "$ground" "$ground")" ]
    }
    start
    window=$(main_window) || fail "no main window"
    xdotool mousemove 0 0
    settled_picture "$window" "$work/high.xwd" || fail "the picture never settled"
    contrast_probes "$work/high.xwd" || fail "not the high-contrast look at the start (ground $ground)"
    wine "$HIGH_CONTRAST" off >/dev/null 2>>"$work/stderr" || fail "high contrast could not be switched off"
    picture_becomes "$window" "$work/skin.xwd" other "$work/high.xwd" || fail "the skin did not come back"
    settled_picture "$window" "$work/skin.xwd" || fail "the picture never settled"
    skin_probes "$work/skin.xwd"
    wine "$HIGH_CONTRAST" on >/dev/null 2>>"$work/stderr" || fail "high contrast could not be switched on again"
    picture_becomes "$window" "$work/again.xwd" same "$work/high.xwd" || fail "high contrast did not come back"
    xdotool windowfocus --sync "$window" key Escape
    expect_exit_zero
    ;;
  screen_reader)
    # The tests' own MSAA reader (MSAA_CLIENT names it) in another process:
    # the tree, the events of real keys (the last ones switch to English),
    # and the default actions.
    client() { wine "$MSAA_CLIENT" "$@" </dev/null 2>>"$work/client-errors"; }
    loaded() { grep -qi "Loaded L\".*\\\\$1\"" "$work/stderr"; }
    WINEDEBUG=+loaddll start
    window=$(main_window) || fail "no main window"
    settled_picture "$window" "$work/first.xwd" || fail "the picture never settled"
    # Nothing of MSAA is loaded until a reader asks.
    loaded oleacc.dll && fail "oleacc was loaded before a reader asked"
    xdotool windowfocus --sync "$window"
    client tree | tr -d '\r' >"$work/tree" || fail "the reader could not read the tree: $(cat "$work/client-errors")"
    loaded oleacc.dll || fail "the reader's question did not load oleacc"
    expect_lines "$work/tree" "$here/screen_reader_tree.txt" "the tree"
    client keys down tab down shift+tab shift+tab f4 f4 shift+tab down | tr -d '\r' >"$work/events" ||
      fail "the reader heard no events: $(cat "$work/client-errors")"
    expect_lines "$work/events" "$here/screen_reader_events.txt" "the events"
    [ "$(client act link 1 | tr -d '\r')" = 'link "Kvelm" [linked] (Jump)' ] || fail "no link to act on"
    wait_until iconified "$window" || fail "the link's action did not minimize the window"
    WAIT_TRIES=200 wait_until test -s "$work/opened" || fail "the link's action handed no address to the desktop"
    [ "$(cat "$work/opened")" = "$maker_page" ] || fail "opened $(cat "$work/opened")"
    [ "$(client act push-button 1 | tr -d '\r')" = 'push button "Close" (Press)' ] || fail "no close button to act on"
    expect_exit_zero
    ;;
  *) fail "unknown case" ;;
esac
echo "ok ($case, Wine)"
