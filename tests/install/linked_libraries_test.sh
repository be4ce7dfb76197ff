#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# linked_libraries_test.sh STATIC_CXX PROGRAM: the shared libraries the
# window names in its NEEDED entries, as the build settings promise: with
# the C++ runtime linked in, no libstdc++ or libgcc_s; never an X11 library
# (linked in, or loaded when DISPLAY is used), Wayland, xkbcommon, FreeType
# or fontconfig (loaded at run time, only where used). Listings are read
# whole into variables, never through a pipe a reader may leave early.
set -euo pipefail
static_cxx=$1 program=$2
command -v readelf >/dev/null || { echo "cannot check: readelf is missing" >&2; exit 77; }
dynamic=$(readelf -d "$program")
needed=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' <<<"$dynamic")
failed=0
refuse() {  # PATTERN WHY
  local found
  found=$(grep -E "$1" <<<"$needed" || true)
  if [ -n "$found" ]; then
    echo "FAIL: $(basename "$program") needs $(echo $found) ($2)" >&2
    failed=1
  fi
}
[ -n "$needed" ] || { echo "FAIL: no NEEDED entries read from $program" >&2; exit 1; }
refuse '^lib(wayland|xkbcommon|freetype|fontconfig|png|ffi)' "loaded only where used"
refuse '^lib(X11|xcb|Xext|Xrandr|Xrender|Xau|Xdmcp)' "X11 is linked in or loaded only where used"
if [ "$static_cxx" = ON ]; then
  refuse '^lib(stdc\+\+|gcc_s)\.' "the C++ runtime is linked in"
fi
exit "$failed"
