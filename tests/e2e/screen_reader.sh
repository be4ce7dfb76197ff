#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window read by a screen reader on X11, in a private session bus with
# the accessibility bus of at-spi2-core; pyatspi is the reader (Orca itself
# in one case). Run through tools/virtual_display.sh and dbus-run-session:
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

case $case in
  registers_when_enabled)
    accessibility false
    start
    window=$(timeout 5 bash -c "$(declare -f window_id); window_id") || fail "no main window"
    sleep 0.3
    tree_has "application 'Orlimet'" && fail "registered while accessibility was off"
    # The question costs no library: sd-bus comes only with the yes.
    grep -q libsystemd "/proc/$pid/maps" && fail "libsystemd loaded while accessibility was off"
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
  *)
    echo "unknown case: $case" >&2
    exit 2
    ;;
esac
