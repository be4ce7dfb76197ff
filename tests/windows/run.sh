#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows part of the tests: builds build/windows/ with the MinGW-w64
# cross compiler (orlimet.exe, orlimet-days.exe and the test programs), checks
# that each program needs no DLL beyond Windows' own, and runs the tests under
# Wine with a private prefix in the build folder, created once here. Then
# the portable zip, and build/windows-installed/ (the installed layout) with
# its NSIS installer, installed, run and uninstalled under Wine. The tests'
# results: build/windows/unit.xml and e2e.xml (JUnit).
#   tests/windows/run.sh [ctest arguments...]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
. tools/ensure_packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
# The end-to-end cases compare the window under an English and a Russian locale.
for locale in en_US ru_RU; do
  if ! locale -a | grep -qx "$locale.utf8"; then
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then
      command -v sudo >/dev/null || {
        echo "Missing locale: $locale.UTF-8; make it as root: localedef -i $locale -c -f UTF-8 $locale.UTF-8" >&2
        exit 1
      }
      sudo=(sudo)
    fi
    "${sudo[@]}" localedef -i "$locale" -c -f UTF-8 "$locale.UTF-8"
  fi
done

build=build/windows
installed=build/windows-installed  # the installer's programs: the installed layout
# Reproducible programs: the PE timestamp from SOURCE_DATE_EPOCH, by default
# the day of the newest release in NEWS.md.
release_date=$(sed -n 's/^## [0-9.]* (\([0-9-]*\))$/\1/p' NEWS.md | head -n1)
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date -u -d "$release_date" +%s)}
jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw_w64_x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DORLIMET_WARNINGS_AS_ERRORS=ON -DORLIMET_BENCHMARKS=OFF -DORLIMET_E2E=ON >/dev/null

export WINEPREFIX="$PWD/$build/wine-prefix" WINEDEBUG=-all
# Wine names the files of Windows paths in the locale's character set: the
# tests' Cyrillic folders need UTF-8, which a login without LANG lacks.
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
  unset LC_ALL LC_CTYPE
  export LANG=C.UTF-8
fi
# Wine keeps its server's socket in a wine-XXXXXX folder of $TMPDIR: here a
# private one, removed when the run ends, so nothing of the run stays behind.
run_tmp=$(mktemp -d)
export TMPDIR="$run_tmp"
unset DISPLAY WAYLAND_DISPLAY  # the unit tests are headless; a real display stays untouched
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "== creating the Wine prefix"
  # Without .NET and the HTML engine: nothing here needs them, and their
  # installers would otherwise ask on a display.
  WINEDLLOVERRIDES="mscoree,mshtml=" wine wineboot --init </dev/null >/dev/null 2>&1
  wineserver -w
fi
# One server for the whole run, so no test pays for Wine's start. Its
# services start here, with no terminal or pipe of ours: started by the first
# test they would hold that test's output open, and ctest would wait for ever.
wineserver -p
trap 'wineserver -k 2>/dev/null || true; rm -rf "$run_tmp"' EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1

echo "== Windows build"
cmake --build "$build" -j"$jobs"

echo "== DLLs the programs need"
allowed='^(KERNEL32|USER32|GDI32|SHELL32|OLE32|ADVAPI32|msvcrt|COMCTL32|SHLWAPI|api-ms-win-.*)\.dll$'
for program in "$build/orlimet.exe" "$build/orlimet-days.exe"; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p' | sort -u)
  echo "$(basename "$program") ($(stat -c %s "$program") bytes): $(echo $dlls)"
  if echo "$dlls" | grep -v -i -E "$allowed" | grep -q .; then
    echo "$(basename "$program") needs a DLL that Windows doesn't have" >&2
    exit 1
  fi
done

echo "== what Windows reads of the programs: their Details and their manifest"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
for program in "$build/orlimet.exe" "$build/orlimet-days.exe"; do
  python3 - "$program" "$version" <<'EOF_PYTHON' || { echo "$program: no version resource or manifest" >&2; exit 1; }
import sys
data, version = open(sys.argv[1], "rb").read(), sys.argv[2]
wide = lambda text: text.encode("utf-16-le")
for key in ("FileVersion", "ProductVersion"):
    assert wide(key + "\0") in data and wide(version + "\0") in data, key
for setting in (b"<dpiAwareness", b"PerMonitorV2", b"<longPathAware", b"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
                b'level="asInvoker"'):
    assert setting in data, setting
EOF_PYTHON
done

echo "== unit tests under Wine"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j"$jobs" -LE e2e --output-junit unit.xml "$@"

# The end-to-end cases start and end Wine servers of their own: this one is
# ended first, and waited for, so the first case does not meet it ending.
wineserver -k || true
wineserver -w || true
trap 'rm -rf "$run_tmp"' EXIT
echo "== end-to-end tests under Wine, Xvfb and openbox"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j"$jobs" -L e2e --output-junit e2e.xml "$@"

echo "== the portable zip, and the installer of the installed layout"
cmake --build "$build" --target portable_zip
cmake -S . -B "$installed" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw_w64_x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DORLIMET_LAYOUT=installed -DORLIMET_TESTS=OFF -DORLIMET_BENCHMARKS=OFF -DORLIMET_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$installed" -j"$jobs" --target installer
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$installed/CMakeCache.txt")
ls -l "$build/orlimet-$version-windows.zip" "$installed/orlimet-$version-setup.exe" | awk '{print $5, $NF}'
# The PE timestamp is SOURCE_DATE_EPOCH's.
stamp=$(date -u -d "@$SOURCE_DATE_EPOCH" '+%a %b %e %H:%M:%S %Y' | tr -s ' ')
for program in "$installed/orlimet.exe" "$installed/orlimet-days.exe"; do
  [ "$(TZ=UTC x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^Time\/Date\s*//p' | tr -s ' ')" = "$stamp" ] ||
    { echo "$program: the PE timestamp is not SOURCE_DATE_EPOCH's" >&2; exit 1; }
done
# A second build of the same source in another folder gives the same files.
again=build/windows-installed-again
cmake -S . -B "$again" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw_w64_x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DORLIMET_LAYOUT=installed -DORLIMET_TESTS=OFF -DORLIMET_BENCHMARKS=OFF -DORLIMET_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$again" -j"$jobs" --target installer >/dev/null
for file in orlimet.exe orlimet-days.exe "orlimet-$version-setup.exe"; do
  cmp "$installed/$file" "$again/$file" || { echo "two builds of $file differ" >&2; exit 1; }
done
# And so does the portable zip.
again_portable=build/windows-again
cmake -S . -B "$again_portable" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw_w64_x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DORLIMET_TESTS=OFF -DORLIMET_BENCHMARKS=OFF -DORLIMET_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$again_portable" -j"$jobs" --target portable_zip >/dev/null
cmp "$build/orlimet-$version-windows.zip" "$again_portable/orlimet-$version-windows.zip" ||
  { echo "two builds of the portable zip differ" >&2; exit 1; }
echo "== the installer under Wine: an upgrade, refusals while it runs, per user and for every user"
maker_page=$(sed -n 's/^MakerPageAddress:[A-Z]*=//p' "$installed/CMakeCache.txt")
ORLIMET_VERSION=$version ORLIMET_MAKER_PAGE=$maker_page tools/virtual_display.sh tests/windows/installer_test.sh \
  "$PWD/$installed/orlimet-$version-setup.exe" "$PWD/$installed/packaging/windows/installer.nsi" "$PWD/$installed" \
  "$PWD/resources/days.ini"
