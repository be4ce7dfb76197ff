# SPDX-License-Identifier: MIT
# The window cases the X11 program and the Windows one under Wine share,
# run the same way by e2e.sh and windows.sh. Sourced after window_checks.sh:
# the script defines start and fail, keeps a scratch folder in work (where
# the xdg-open stand-in writes "opened") and the maker's address in maker_page.
shared_window_case() {
  case $1 in
    drag)
      start
      window=$(main_window) || fail "no main window"
      for button in 1 3; do
        before=$(geometry "$window" position); x0=${before%,*}; y0=${before#*,}
        xdotool mousemove $((x0 + 100)) $((y0 + 8)) mousedown "$button"
        sleep 0.2
        for step in 1 2 3 4 5; do xdotool mousemove $((x0 + 100 + 8 * step)) $((y0 + 8 + 5 * step)); sleep 0.05; done
        sleep 0.2
        xdotool mouseup "$button"
        at_place() { after=$(geometry "$window" position); [ "$after" = "$1" ]; }
        wait_until at_place "$((x0 + 40)),$((y0 + 25))" || fail "button $button: moved from $before to $after"
      done
      # No release was lost on the way: a click on the close area still closes.
      click_at "$window" 383 10
      expect_exit_zero
      ;;
    close_area)
      start
      window=$(main_window) || fail "no main window"
      click_at "$window" 383 10
      expect_exit_zero
      ;;
    minimize_area)
      start
      window=$(main_window) || fail "no main window"
      click_at "$window" 365 10
      wait_until iconified "$window" || fail "not iconified"
      ;;
    link)
      start
      window=$(main_window) || fail "no main window"
      click_at "$window" 260 330
      wait_until iconified "$window" || fail "not iconified"
      # Wine hands the address on through its own browser launcher: up to 10 s.
      WAIT_TRIES=200 wait_until test -s "$work/opened" || fail "the address was not handed to the desktop"
      [ "$(cat "$work/opened")" = "$maker_page" ] || fail "opened $(cat "$work/opened")"
      ;;
    unwritable)
      block_day_file
      start
      box=$(message_box) || fail "no message box"
      sleep 0.3
      [ "$(viewable_windows_named 'Kvelm Orlimet')" = "$box" ] || fail "another window is shown"
      [ "$(geometry "$box" size)" != "391x349" ] || fail "the main window was shown"
      xdotool windowactivate --sync "$box" key Return
      expect_exit_zero
      ;;
    outside_press)
      # A press on the desktop beside the window closes an open list, without
      # a pick, whatever the window manager does with the press.
      start
      window=$(main_window) || fail "no main window"
      settled_picture "$window" "$work/closed.xwd" || fail "the picture never settled"
      click_at "$window" 100 32
      picture_becomes "$window" "$work/open.xwd" other "$work/closed.xwd" || fail "the group list did not open"
      click_at "$window" -20 100
      # Back over the day list: without a window manager the keys follow the
      # pointer, and the window outside it looks inactive.
      origin=$(geometry "$window" position)
      xdotool mousemove $((${origin%,*} + 200)) $((${origin#*,} + 200))
      picture_becomes "$window" "$work/after.xwd" same "$work/closed.xwd" || fail "the list stayed open"
      xdotool windowfocus --sync "$window" key Escape
      expect_exit_zero
      ;;
    *) fail "no shared case $1" ;;
  esac
}
