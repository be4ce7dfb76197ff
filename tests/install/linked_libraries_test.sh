#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# linked_libraries_test.sh STATIC_CXX STATIC_X11 PROGRAM MODULE: the shared
# libraries the window and its Wayland module name in their NEEDED entries,
# as the build settings promise: with the C++ runtime linked in, neither
# names libstdc++ or libgcc_s; with X11 linked in, the program names no X11
# library; the program never names Wayland, xkbcommon, FreeType or
# fontconfig (the module and dlopen bring those, only when used).
set -euo pipefail
static_cxx=$1 static_x11=$2 program=$3 module=$4
command -v readelf >/dev/null || { echo "cannot check: readelf is missing" >&2; exit 77; }
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
failed=0
refuse() {  # FILE PATTERN WHY
  local found
  found=$(needed "$1" | grep -E "$2" || true)
  if [ -n "$found" ]; then
    echo "FAIL: $(basename "$1") needs $(echo $found) ($3)" >&2
    failed=1
  fi
}
refuse "$program" '^lib(wayland|xkbcommon|freetype|fontconfig|png|ffi)' "loaded only where used"
if [ "$static_cxx" = ON ]; then
  for file in "$program" "$module"; do refuse "$file" '^lib(stdc\+\+|gcc_s)\.' "the C++ runtime is linked in"; done
fi
if [ "$static_x11" = ON ]; then
  refuse "$program" '^lib(X11|xcb|Xext|Xrandr|Xrender|Xau|Xdmcp)' "X11 is linked in"
fi
exit "$failed"
