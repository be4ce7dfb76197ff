#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window read by a screen reader on X11, in a private session bus with
# the accessibility bus of at-spi2-core; pyatspi is the reader, or Orca
# itself, driven by its own keys, its speech read from its debug log. Run
# through tools/virtual_display.sh and dbus-run-session:
#   screen_reader.sh PROGRAM MAKER_PAGE_ADDRESS CASE
# Exit 77: skipped (the reader's packages are missing).
set -euo pipefail
[ -n "${E2E_KEEP:-}" ] && set -x
program=$1 maker_page=$2 case=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
client=$here/reader_client.py

skip() { echo "SKIP ($case): $*"; exit 77; }
for tool in dbus-send dbus-update-activation-environment xdotool /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || [ -x "$tool" ] || skip "$tool is not installed"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || skip "no private session bus (run under dbus-run-session)"

work=$(mktemp -d)
pid="" listener="" orca=""
cleanup() {
  [ -n "$orca" ] && kill -CONT "$orca" 2>/dev/null  # a case may have stopped it
  for p in $pid $listener $orca; do kill "$p" 2>/dev/null || true; done
  # Orca writes its settings as it goes: its folder goes once it has ended.
  for _ in $(seq 60); do [ -n "$orca" ] && kill -0 "$orca" 2>/dev/null || break; sleep 0.05; done
  rm -rf "$work" 2>/dev/null || true
}
trap cleanup EXIT
mkdir -p "$work/app" "$work/elsewhere" "$work/bin" "$work/home" "$work/runtime"
chmod 0700 "$work/runtime"
cp "$program" "$work/app/orlimet"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_DIRS="$work/xdg" GSETTINGS_BACKEND=memory
unset XDG_CONFIG_HOME
# What the bus starts (the accessibility bus's launcher, dconf) gets the same
# private home and keeps its settings in memory: the real home's accessibility
# setting is never touched.
dbus-update-activation-environment HOME XDG_RUNTIME_DIR XDG_CONFIG_DIRS GSETTINGS_BACKEND ||
  skip "the session bus's activation environment cannot be set"
. "$here/program_waits.sh"
. "$here/orca_start.sh"
. "$here/day_file_place.sh"
day_file_place "$work/home"
address_handler_stand_in "$work/bin" "$work/opened"

fail() {
  echo "FAIL ($case): $*" >&2
  [ -s "$work/stderr" ] && sed 's/^/  the program said: /' "$work/stderr" >&2
  [ -s "$work/heard" ] && sed 's/^/  the reader heard: /' "$work/heard" >&2
  exit 1
}
start() {
  (cd "$work/elsewhere" && PATH="$work/bin:$PATH" exec "$work/app/orlimet" 2>>"$work/stderr") &
  pid=$!
}
window_id() { xdotool search --sync --limit 1 --name '^Kvelm Orlimet$' 2>/dev/null; }
accessibility() {  # true or false
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled "variant:boolean:$1" >/dev/null
}
reader() { /usr/bin/python3 "$client" "$@"; }
# Read whole, then searched: grep -q would end the reader's output early.
orca_registered() { reader apps >"$work/apps.now" 2>/dev/null; grep -qix orca "$work/apps.now"; }
tree_has() { reader tree >"$work/tree.now" 2>/dev/null; grep -qF -- "$1" "$work/tree.now"; }
registered_not() { reader apps >"$work/apps.now" 2>/dev/null && ! grep -qix orlimet "$work/apps.now"; }
launcher_gone() {
  dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q false
}
# Orca with its debug log, then the program once Orca listens.
orca_and_program() {
  command -v orca >/dev/null || skip "orca is not installed"
  accessibility true
  mkdir -p "$work/orca"
  # Its debug log written line by line (reader_client.py orca), read as it goes.
  start_orca "$(id -un)" "$work/orca.out" orca_registered -- \
    /usr/bin/python3 "$client" orca -u "$work/orca" --debug-file "$work/orca.log"
  start
  window=$(timeout 5 bash -c "$(declare -f window_id); window_id") || fail "no main window"
  WAIT_TRIES=200 wait_until grep -q "SPEECH OUTPUT: '1, .*Нулевая степень" "$work/orca.log" ||
    fail "Orca never spoke the first row: $(grep "SPEECH OUTPUT" "$work/orca.log" | tail -5)"
  settled_speech >/dev/null
}
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q Iconic; }
not_iconic() { ! iconic "$1"; }
utterances() { grep -c "SPEECH OUTPUT: '" "$work/orca.log" || true; }
# What Orca said since utterance $1, one a line, once it has been quiet for
# 0.8 s (10 s at most).
settled_speech() {
  local from=${1:-0} last=-1 now quiet=0
  for _ in $(seq 100); do
    sleep 0.1
    now=$(utterances)
    if [ "$now" = "$last" ]; then
      quiet=$((quiet + 1))
      [ "$quiet" -ge 8 ] && break
    else
      quiet=0 last=$now
    fi
  done
  grep "SPEECH OUTPUT: '" "$work/orca.log" | tail -n +"$((from + 1))" | sed -E "s/^.*SPEECH OUTPUT: '//; s/' *(None|\[.*|\{.*)?$//"
}
said() {  # KEYS...: what Orca said for them
  local before
  before=$(utterances)
  xdotool key --delay 100 "$@"
  echo "-- $*" >>"$work/heard"
  settled_speech "$before" | tee -a "$work/heard"
}

case $case in
  registers_when_enabled)
    accessibility false
    start
    window=$(timeout 5 bash -c "$(declare -f window_id); window_id") || fail "no main window"
    sleep 0.3
    tree_has "application 'Orlimet'" && fail "registered while accessibility was off"
    accessibility true
    WAIT_TRIES=100 wait_until tree_has "frame 'Kvelm Orlimet'" || fail "not registered when accessibility came on"
    reader tree >"$work/tree"
    for expected in "combo box 'Группа'" "menu item 'Дни заядлых математиков'" "combo box 'Язык'" \
      "menu item 'English'" "push button 'Закрыть'" "push button 'Свернуть'" "link 'Kvelm'" "list 'Дни'" \
      "Нулевая степень (после Нового Года =))' [focused selected]" "... 23 rows in all"; do
      grep -qF -- "$expected" "$work/tree" || { cat "$work/tree" >&2; fail "the tree lacks: $expected"; }
    done
    # Places on the screen: the close area at (378, 5) of the window, 10 x 11.
    eval "$(xdotool getwindowgeometry --shell "$window")"
    extents=$(reader extents 'push button' 'Закрыть') || fail "no extents"
    [ "$extents" = "$((X + 378)) $((Y + 5)) 10 11" ] || fail "the close area is at $extents, the window at $X,$Y"
    # The combo box's value, as Orca reads it: its menu's selected item.
    [ "$(reader selected 'combo box' 'Группа')" = Orlimet ] || fail "the group selector's selection is not Orlimet"
    xdotool windowfocus --sync "$window" key Escape
    expect_exit_zero
    ;;
  registers_again)
    # Accessibility turned off and on, then at-spi ended and started again
    # (a desktop restarting it): the window is in the reader's tree again.
    accessibility true
    start
    timeout 5 bash -c "$(declare -f window_id); window_id" >/dev/null || fail "no main window"
    WAIT_TRIES=100 wait_until tree_has "frame 'Kvelm Orlimet'" || fail "not registered"
    accessibility false
    WAIT_TRIES=100 wait_until registered_not || fail "still registered with accessibility off"
    accessibility true
    WAIT_TRIES=100 wait_until tree_has "frame 'Kvelm Orlimet'" || fail "not registered when accessibility came back"
    launcher=$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.Bus | awk '{print $2}')
    kill "$launcher"
    wait_until launcher_gone || fail "at-spi's launcher did not end"
    accessibility true  # starts it again
    WAIT_TRIES=200 wait_until tree_has "frame 'Kvelm Orlimet'" || fail "not registered after at-spi started again"
    kill -TERM "$pid"
    expect_exit_zero
    ;;
  keys_give_events)
    accessibility true
    start
    window=$(timeout 5 bash -c "$(declare -f window_id); window_id") || fail "no main window"
    wait_until tree_has "list 'Дни'" || fail "not registered"
    reader listen 4 "$work/heard" &
    listener=$!
    wait_until grep -q listening "$work/heard" || fail "the reader did not listen"
    xdotool windowfocus --sync "$window" key Tab
    sleep 0.3
    xdotool key Down  # the second group
    sleep 0.3
    xdotool key Down  # the list's second row
    wait "$listener" || true
    listener=""
    for expected in "object:state-changed:focused 1 combo box 'Группа'" \
      "object:selection-changed 0 combo box 'Группа'" \
      "object:state-changed:selected 1 menu item 'Дни заядлых математиков'" \
      "object:children-changed:add 19 list 'Дни'" \
      "object:state-changed:focused 1 list item '1, 1 " \
      "Единица... Мера всего...' [focused selected]" \
      "Единственное простое чётное число' [focused selected]"; do
      grep -qF -- "$expected" "$work/heard" || fail "the reader did not hear: $expected"
    done
    xdotool key Escape
    expect_exit_zero
    ;;
  actions)
    accessibility true
    start
    wait_until tree_has "link 'Kvelm'" || fail "not registered"
    reader action link Kvelm || fail "the link's action failed"
    wait_until grep -qxF "$maker_page" "$work/opened" || fail "the link's action opened nothing"
    reader action 'push button' 'Закрыть' || fail "the close button's action failed"
    expect_exit_zero
    ;;
  orca)
    command -v orca >/dev/null || skip "orca is not installed"
    accessibility true
    mkdir -p "$work/orca"
    # Orca listens once it is registered; the program comes after it.
    start_orca "$(id -un)" "$work/orca.out" orca_registered -- orca -u "$work/orca" --debug-file "$work/orca.log"
    start
    window=$(timeout 5 bash -c "$(declare -f window_id); window_id") || fail "no main window"
    WAIT_TRIES=200 wait_until grep -qF "Нулевая степень" "$work/orca.log" ||
      fail "Orca never spoke the first row: $(grep "SPEECH OUTPUT" "$work/orca.log" | tail -5)"
    kill -TERM "$pid"  # Orca may hold the keyboard: the end signal instead of Esc
    expect_exit_zero
    ;;
  orca_commands)
    # Orca's own commands reach it through the registry: where am I, flat
    # review, a click on what flat review found; a key Orca takes never
    # reaches the window; the list's states and the language switch as Orca
    # speaks them.
    orca_and_program
    xdotool windowfocus --sync "$window"
    said KP_Enter >"$work/where"
    grep -qF "1 of 23" "$work/where" || fail "where am I did not say the row's place: $(cat "$work/where")"
    said Insert+KP_Enter >"$work/title"
    grep -qF "Kvelm Orlimet" "$work/title" || fail "Orca did not say the window's title: $(cat "$work/title")"
    said End >/dev/null
    said KP_Add KP_Add >"$work/review"  # flat review, the whole window
    for shown in "333, 29 ноя" "266, 23 сен" "Orlimet v1.0, freeware" "Kvelm" "Закрыть"; do
      grep -qF "$shown" "$work/review" || fail "flat review after End lacks $shown: $(cat "$work/review")"
    done
    for hidden in "Нулевая степень" "День Бита" "Поклонники Pentium4" "День Байта!!!"; do
      grep -qF "$hidden" "$work/review" && fail "flat review after End read the hidden row $hidden: $(cat "$work/review")"
    done
    said Tab >/dev/null
    said alt+Down >"$work/opened-list"
    grep -q "expanded" "$work/opened-list" || fail "Alt+Down did not say expanded: $(cat "$work/opened-list")"
    grep -q "collapsed" "$work/opened-list" && fail "Alt+Down said collapsed: $(cat "$work/opened-list")"
    # Orca takes KP_Enter: the open list would take Enter as a pick and close.
    said KP_Enter >/dev/null
    tree_has "combo box 'Группа' [focused expanded]" ||
      tree_has "combo box 'Группа' [expanded]" || fail "KP_Enter reached the window: the list closed"
    said alt+Up >/dev/null
    said shift+Tab >/dev/null
    said Down >"$work/switch"
    grep -qF "English" "$work/switch" || fail "the language switch did not say English: $(cat "$work/switch")"
    [ "$(wc -l <"$work/switch")" -le 4 ] || fail "the language switch took $(wc -l <"$work/switch") utterances: $(cat "$work/switch")"
    # The link, out of the Tab cycle, found by flat review and clicked by Orca.
    said Insert+KP_Page_Up >"$work/last-item"
    grep -qF "Kvelm" "$work/last-item" || fail "flat review's last item is not the link: $(cat "$work/last-item")"
    xdotool key KP_Divide
    WAIT_TRIES=100 wait_until test -s "$work/opened" || fail "Orca's click on the link opened nothing"
    [ "$(cat "$work/opened")" = "$maker_page" ] || fail "opened $(cat "$work/opened")"
    sed 's/^/Orca said: /' "$work/heard"
    kill -TERM "$pid"
    expect_exit_zero
    ;;
  orca_buttons)
    # Orca's preferences and the window again; a row word by word; the close
    # and minimize areas, in no Tab cycle, found by flat review and pressed
    # by Orca's click.
    orca_and_program
    xdotool windowfocus --sync "$window"
    # Orca's preferences open over the window; closed, the window says again
    # what has the keyboard.
    said Insert+space >"$work/preferences"
    grep -qF "Preferences" "$work/preferences" || fail "Orca's preferences did not open: $(cat "$work/preferences")"
    said Escape >"$work/back"
    grep -qF "Нулевая степень" "$work/back" || fail "back from the preferences, Orca did not say the row: $(cat "$work/back")"
    # A row read word by word in flat review.
    said KP_Subtract >/dev/null
    said KP_Begin >"$work/word"
    [ "$(sed 's/ *$//' "$work/word")" = "1," ] || fail "flat review's first word of the row is not '1,': $(cat "$work/word")"
    said KP_Right >"$work/word"
    [ "$(sed 's/ *$//' "$work/word")" = "1" ] || fail "flat review's second word of the row is not '1': $(cat "$work/word")"
    said KP_Subtract >/dev/null
    xdotool windowfocus --sync "$window"
    said Insert+KP_Home KP_Begin >"$work/first"
    grep -qF "Свернуть" "$work/first" || fail "flat review's first item is not the minimize area: $(cat "$work/first")"
    xdotool key KP_Divide
    wait_until iconic "$window" || fail "Orca's click on the minimize area did not minimize the window"
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowmap --sync "$window"
    wait_until not_iconic "$window" || fail "the window did not come back"
    xdotool windowfocus --sync "$window"
    said Insert+KP_Home KP_Right >"$work/second"
    grep -qF "Закрыть" "$work/second" || fail "flat review's second item is not the close area: $(cat "$work/second")"
    xdotool key KP_Divide
    sed 's/^/Orca said: /' "$work/heard"
    expect_exit_zero
    ;;
  orca_stopped)
    # Orca stopped (its registry then waits for it in vain): the window goes
    # on taking keys, one wait of the bound at most, and Esc still ends it.
    orca_and_program
    xdotool windowfocus --sync "$window"
    kill -STOP "$orca"
    xdotool key --delay 50 Tab Tab Tab Escape
    expect_exit_zero
    ;;
  *)
    echo "unknown case: $case" >&2
    exit 2
    ;;
esac
