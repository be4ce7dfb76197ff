#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# linked_libraries_test.sh STATIC_CXX STATIC_X11 PROGRAM MODULE: the shared
# libraries the window and its Wayland module name in their NEEDED entries,
# as the build settings promise: with the C++ runtime linked in, neither
# names libstdc++ or libgcc_s; with X11 linked in, the program names no X11
# library; the program never names Wayland, xkbcommon, FreeType or
# fontconfig (the module and dlopen bring those, only when used). The module
# exports only its entry and calls the program's toolkit instead of holding
# a copy of it.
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
symbols() {  # FILE defined|undefined
  readelf --dyn-syms -W "$1" | awk -v want="$2" '($7 == "UND") == (want == "undefined") && ($5 == "GLOBAL" || $5 == "WEAK") { print $8 }'
}
exported=$(symbols "$module" defined)
if [ "$exported" != orlimet_wayland_connect ]; then
  echo "FAIL: the module exports $(echo $exported), not just its entry" >&2
  failed=1
fi
if ! symbols "$module" undefined | grep -q '^_ZN7toolkit4Form'; then
  echo "FAIL: the module holds a copy of the toolkit's forms instead of calling the program's" >&2
  failed=1
fi
exit "$failed"
