# SPDX-License-Identifier: MIT
# Sourced by the X11 end-to-end scripts: the program's windows on the
# virtual display, found with xdotool and measured with xwininfo.

# geometry ID size|position: "WxH", or "X,Y" of its top-left corner on the screen.
geometry() {
  local info
  info=$(xwininfo -id "$1")
  case $2 in
    size) echo "$(awk '/Width:/ {print $2}' <<<"$info")x$(awk '/Height:/ {print $2}' <<<"$info")" ;;
    position) echo "$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info"),$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")" ;;
  esac
}

# window_of_size WxH: the visible window titled "Kvelm Orlimet" of that size,
# waited for up to 10 s.
window_of_size() {
  local id
  for _ in $(seq 200); do
    for id in $(xdotool search --onlyvisible --name '^Kvelm Orlimet$' 2>/dev/null); do
      if [ "$(geometry "$id" size)" = "$1" ]; then echo "$id"; return 0; fi
    done
    sleep 0.05
  done
  return 1
}
