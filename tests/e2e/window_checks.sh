# SPDX-License-Identifier: MIT
# What the end-to-end scripts (e2e.sh, windows.sh) look for and wait for on
# the display: the main window, the message box, a window's place, size and
# settled picture, the program's exit. Sourced: the script defines fail, and
# keeps the program's process id in pid and a scratch folder in work.
# here is the folder of these scripts.
source "$here/program_waits.sh"
source "$here/x11_windows.sh"

# The main window: the visible 391 x 349 window titled "Kvelm Orlimet".
main_window() { window_of_size 391x349; }

# Every viewable window of that exact name (xdotool misses some dialogs).
viewable_windows_named() {
  local id
  for id in $(xwininfo -root -tree | awk -v name="\"$1\":" '$2 " " $3 == name {print $1}'); do
    xwininfo -id "$id" | grep -q 'Map State: IsViewable' && echo "$id"
  done
  return 0
}

# The message box of a start beside a folder named days.ini.
message_box() {
  local box=""
  for _ in $(seq 200); do
    box=$(viewable_windows_named 'Kvelm Orlimet' | head -n1)
    [ -n "$box" ] && { echo "$box"; return 0; }
    sleep 0.05
  done
  return 1
}

# settled_picture WINDOW FILE: the window's picture (xwd) once it is painted
# (more than two colours) and holds still between two looks.
settled_picture() {
  local previous="$work/previous.xwd"
  rm -f "$previous"
  for _ in $(seq 100); do
    xwd -silent -id "$1" >"$2"
    if cmp -s "$2" "$previous" && [ "$(python3 "$here/xwd_colours.py" "$2")" -gt 2 ]; then return 0; fi
    cp "$2" "$previous"
    sleep 0.05
  done
  return 1
}

# picture_becomes WINDOW FILE same|other REFERENCE: waits until the window's
# picture is the same as, or other than, the reference; FILE holds the last look.
picture_becomes() {
  for _ in $(seq 100); do
    xwd -silent -id "$1" >"$2"
    if cmp -s "$2" "$4"; then [ "$3" = same ] && return 0; else [ "$3" = other ] && return 0; fi
    sleep 0.05
  done
  return 1
}

screen_size() { xdpyinfo | awk '/dimensions:/ {print $2}'; }


focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# Half of a number, rounded towards minus infinity (bash rounds towards zero).
half_down() { echo $(( $1 >= 0 ? $1 / 2 : -((1 - $1) / 2) )); }

# The window sits in the middle of the screen (on a smaller screen, at negative offsets).
expect_centred() {  # WINDOW
  local size at
  size=$(screen_size); at=$(geometry "$1" position)
  [ "$at" = "$(half_down $((${size%x*} - 391))),$(half_down $((${size#*x} - 349)))" ] || fail "not centred: $at on $size"
}

iconified() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'Iconic'; }

click_at() {  # window x y [button]
  local origin x0 y0
  origin=$(geometry "$1" position); x0=${origin%,*}; y0=${origin#*,}
  xdotool mousemove $((x0 + $2)) $((y0 + $3)) click "${4:-1}"
}
