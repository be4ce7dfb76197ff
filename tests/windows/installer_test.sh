#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# installer_test.sh SETUP.exe DEFAULT_DAY_FILE: the Windows installer under
# Wine, as a user of the installed copy meets it. Run through
# tools/virtual_display.sh (the program shows its window). A silent install
# (/S) puts the programs, the Start-menu entry and the Add/Remove Programs
# entry in place; the installed program writes its default day file to
# %APPDATA%\Orlimet\days.ini; orlimet-days.exe reads that same file; a silent
# uninstall takes away every program file and entry and leaves the day file.
# WINEPREFIX names a prefix made beforehand; the test leaves it as it found it.
set -euo pipefail
setup=$1 default_day_file=$2
export WINEDEBUG=-all
: "${WINEPREFIX:?a Wine prefix made beforehand}"
work=$(mktemp -d)
unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }
appdata=$(unix_path "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")
folder="$(unix_path 'C:\Program Files')/Orlimet"
menu_entry="$(unix_path 'C:\ProgramData')/Microsoft/Windows/Start Menu/Programs/Orlimet.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orlimet'
finish() {
  kill "${pid:-}" 2>/dev/null || true
  # What the test made: an install a failure left behind, the user's day file.
  [ -x "$folder/uninstall.exe" ] && wine "$folder/uninstall.exe" /S >/dev/null 2>&1
  wineserver -w 2>/dev/null || true
  rm -rf "$work" "${appdata:?}/Orlimet"
  wineserver -k 2>/dev/null || true
}
trap finish EXIT
fail() {
  echo "FAIL (installer): $*" >&2
  exit 1
}
[ -d "$appdata" ] || fail "no %APPDATA% in the prefix ($appdata)"
[ ! -e "$folder" ] && [ ! -e "$appdata/Orlimet" ] || fail "the prefix holds an Orlimet already"

wine "$setup" /S </dev/null >/dev/null 2>&1 || fail "the silent install ended with $?"
wineserver -w
for file in orlimet.exe orlimet-days.exe uninstall.exe README.txt LICENSE.txt; do
  [ -f "$folder/$file" ] || fail "not installed: $file"
done
[ -f "$menu_entry" ] || fail "no Start-menu entry"
wine reg query "$key" /v UninstallString 2>/dev/null | grep -qF 'uninstall.exe' || fail "no Add/Remove Programs entry"
wine reg query "$key" /v DisplayVersion 2>/dev/null | grep -q "$ORLIMET_VERSION" || fail "the entry names another version"

# The installed program makes its folder in %APPDATA% and writes the default there.
(cd "$work" && exec wine "$folder/orlimet.exe" </dev/null >/dev/null 2>"$work/stderr") &
pid=$!
for _ in $(seq 400); do
  window=$(xdotool search --onlyvisible --name '^Kvelm Orlimet$' 2>/dev/null | head -n1) || true
  [ -n "$window" ] && [ -f "$appdata/Orlimet/days.ini" ] && break
  sleep 0.05
done
[ -n "$window" ] || fail "the installed program showed no window"
cmp -s "$appdata/Orlimet/days.ini" "$default_day_file" || fail "no default day file in %APPDATA%\\Orlimet"
[ "$(ls -A "$folder" | LC_ALL=C sort | tr '\n' ' ')" = "LICENSE.txt README.txt orlimet-days.exe orlimet.exe uninstall.exe " ] ||
  fail "written beside the installed program: $(ls -A "$folder")"
xdotool windowfocus --sync "$window" key Escape
wait "$pid" || fail "the program ended with $?"
pid=""

# orlimet-days finds the same file.
printf '[Mine]\r\n8=X\r\n' >"$appdata/Orlimet/days.ini"
out=$(wine "$folder/orlimet-days.exe" --year 2025 --lang en </dev/null 2>/dev/null | tr -d '\r')
[ "$out" = "$(printf 'group 1: Mine\n\t8\t8 Jan, Wed\tX')" ] || fail "orlimet-days.exe read another file: $out"

wine "$folder/uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "the silent uninstall ended with $?"
wineserver -w
[ ! -e "$folder" ] || fail "left after the uninstall: $(find "$folder")"
[ ! -e "$menu_entry" ] || fail "the Start-menu entry stays"
! wine reg query "$key" >/dev/null 2>&1 || fail "the Add/Remove Programs entry stays"
[ "$(cat "$appdata/Orlimet/days.ini")" = "$(printf '[Mine]\r\n8=X\r')" ] || fail "the user's day file went"
echo "installer ok"
