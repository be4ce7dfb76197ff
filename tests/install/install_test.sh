#!/usr/bin/env bash
# install_test.sh BUILD_DIR: installs into a temporary prefix and checks the
# layout, the icon and the desktop entry (validated by desktop-file-validate).
set -euo pipefail
build=$1
prefix=$(mktemp -d)/prefix\ with\ space
trap 'rm -rf "$(dirname "$prefix")"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
[ -x "$prefix/lib/orlimet/orlimet" ] || { echo "no program"; exit 1; }
[ "$(ls "$prefix/lib/orlimet")" = "orlimet" ] || { echo "the program folder holds more than the program"; exit 1; }
icon="$prefix/share/icons/hicolor/48x48/apps/orlimet.png"
head -c 24 "$icon" | tail -c 8 | od -An -tx1 | tr -d ' \n' | grep -qx '0000003000000030' || { echo "icon is not 48x48"; exit 1; }
entry="$prefix/share/applications/orlimet.desktop"
desktop-file-validate "$entry"
grep -qx "Exec=\"$prefix/lib/orlimet/orlimet\"" "$entry" || { echo "Exec line wrong"; cat "$entry"; exit 1; }
echo "installed layout ok"
