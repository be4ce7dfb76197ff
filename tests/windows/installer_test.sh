#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# installer_test.sh SETUP.exe INSTALLER.nsi PROGRAM_FOLDER DEFAULT_DAY_FILE:
# the Windows installer under Wine, as a user meets it. Run through
# tools/virtual_display.sh (the program shows its window).
#   - An older version that shipped a file this one does not (made here from
#     INSTALLER.nsi with makensis) installs silently for the user alone.
#   - The real one upgrades it: the older file goes, the new list is written;
#     the programs, the user's Start-menu entry and their Add/Remove Programs
#     entry (HKCU, with its size, links and the uninstall command) are there.
#   - The installed program writes its default day file to
#     %APPDATA%\Orlimet\days.ini; while it runs, a silent uninstall and a
#     silent install are refused and change nothing.
#   - orlimet-days.exe reads that same file; a silent uninstall takes away
#     every program file and entry and leaves the day file.
#   - /ALLUSERS installs under Program Files with an HKLM entry, and its
#     uninstaller removes it.
# WINEPREFIX names a prefix made beforehand; the test leaves it as it found it.
set -euo pipefail
setup=$1 script=$2 programs=$3 default_day_file=$4
export WINEDEBUG=-all
: "${WINEPREFIX:?a Wine prefix made beforehand}"
work=$(mktemp -d)
unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }
windows_variable() { unix_path "$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')"; }
appdata=$(windows_variable APPDATA)
folder="$(windows_variable LOCALAPPDATA)/Programs/Orlimet"
machine_folder="$(unix_path 'C:\Program Files')/Orlimet"
menu_entry="$appdata/Microsoft/Windows/Start Menu/Programs/Orlimet.lnk"
user_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orlimet'
machine_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orlimet'
finish() {
  kill "${pid:-}" 2>/dev/null || true
  # What the test made: an install a failure left behind, the user's day file.
  [ -x "$folder/uninstall.exe" ] && wine "$folder/uninstall.exe" /S >/dev/null 2>&1
  [ -x "$machine_folder/uninstall.exe" ] && wine "$machine_folder/uninstall.exe" /ALLUSERS /S >/dev/null 2>&1
  wineserver -w 2>/dev/null || true
  rm -rf "$work" "${appdata:?}/Orlimet"
  wineserver -k 2>/dev/null || true
}
trap finish EXIT
fail() {
  echo "FAIL (installer): $*" >&2
  exit 1
}
value() { # KEY NAME: the registry value's data
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
listing() { ls -A "$1" | LC_ALL=C sort | tr '\n' ' '; }
silent() { # PROGRAM ARGUMENTS...: its exit status. An uninstaller runs on
  # from a copy of itself and ends at once: wineserver -w waits for that.
  wine "$@" /S </dev/null >/dev/null 2>&1
}
in_place() { # the uninstaller in FOLDER, run where it is, so its status is its own
  wine "$1/uninstall.exe" /S "_?=$(winepath -w "$1" 2>/dev/null | tr -d '\r')" </dev/null >/dev/null 2>&1
}
[ -d "$appdata" ] || fail "no %APPDATA% in the prefix ($appdata)"
[ ! -e "$folder" ] && [ ! -e "$machine_folder" ] && [ ! -e "$appdata/Orlimet" ] ||
  fail "the prefix holds an Orlimet already"

# An older version with a file of its own.
echo "older" >"$work/older-notes.txt"
makensis -V1 -NOCD "-DORLIMET_PROGRAM=$programs/orlimet.exe" "-DORLIMET_DAYS=$programs/orlimet-days.exe" \
  "-DORLIMET_OUT_FILE=$work/older-setup.exe" "-DORLIMET_EXTRA_FILE=$work/older-notes.txt" \
  -DORLIMET_EXTRA_NAME=older-notes.txt "$script" >"$work/makensis.log" 2>&1 ||
  { cat "$work/makensis.log"; fail "the older installer could not be made"; }
silent "$work/older-setup.exe" || fail "the older version's silent install ended with $?"
wineserver -w
[ -f "$folder/older-notes.txt" ] || fail "the older version did not install for the user alone ($folder)"

# The upgrade.
silent "$setup" || fail "the silent upgrade ended with $?"
wineserver -w
[ "$(listing "$folder")" = "LICENSE.txt README.txt installed-files.txt orlimet-days.exe orlimet.exe uninstall.exe " ] ||
  fail "after the upgrade the folder holds: $(listing "$folder")"
[ -f "$menu_entry" ] || fail "no Start-menu entry for the user"
[ "$(value "$user_key" DisplayVersion)" = "$ORLIMET_VERSION" ] || fail "the entry names another version"
[ "$(value "$user_key" UninstallString)" = "\"$(winepath -w "$folder" 2>/dev/null | tr -d '\r')\\uninstall.exe\" /CURRENTUSER" ] ||
  fail "the uninstall command: $(value "$user_key" UninstallString)"
for name in URLInfoAbout HelpLink; do
  [ "$(value "$user_key" "$name")" = "$ORLIMET_MAKER_PAGE" ] || fail "$name is not the maker's page"
done
size=$(value "$user_key" EstimatedSize)
[ $((size)) -gt 1000 ] && [ $((size)) -lt 10000 ] || fail "EstimatedSize $size KB"
! wine reg query "$machine_key" >/dev/null 2>&1 || fail "a per-user install wrote an entry for every user"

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

# While it runs, neither an uninstall nor an install goes ahead.
before=$(listing "$folder")
! in_place "$folder" || fail "the uninstall went ahead while Orlimet ran"
! silent "$setup" || fail "the install went ahead while Orlimet ran"
[ "$(listing "$folder")" = "$before" ] || fail "refused, yet the folder changed: $(listing "$folder")"
wine reg query "$user_key" >/dev/null 2>&1 || fail "a refused uninstall removed the entry"
xdotool windowfocus --sync "$window" key Escape
wait "$pid" || fail "the program ended with $?"
pid=""

# orlimet-days finds the same file.
printf '[Mine]\r\n8=X\r\n' >"$appdata/Orlimet/days.ini"
out=$(wine "$folder/orlimet-days.exe" --year 2025 --lang en </dev/null 2>/dev/null | tr -d '\r')
[ "$(printf '%s' "$out" | head -n 2)" = "$(printf 'group 1: Mine\n\t8\t8 Jan, Wed\tX')" ] ||
  fail "orlimet-days.exe read another file: $out"

silent "$folder/uninstall.exe" || fail "the silent uninstall ended with $?"
wineserver -w
[ ! -e "$folder" ] || fail "left after the uninstall: $(find "$folder")"
[ ! -e "$menu_entry" ] || fail "the Start-menu entry stays"
! wine reg query "$user_key" >/dev/null 2>&1 || fail "the Add/Remove Programs entry stays"
[ "$(cat "$appdata/Orlimet/days.ini")" = "$(printf '[Mine]\r\n8=X\r')" ] || fail "the user's day file went"

# For every user, when asked.
silent "$setup" /ALLUSERS || fail "the silent install for every user ended with $?"
wineserver -w
[ -f "$machine_folder/orlimet.exe" ] || fail "/ALLUSERS did not install under Program Files"
[ "$(value "$machine_key" DisplayVersion)" = "$ORLIMET_VERSION" ] || fail "no entry for every user"
silent "$machine_folder/uninstall.exe" /ALLUSERS || fail "the uninstall for every user ended with $?"
wineserver -w
[ ! -e "$machine_folder" ] && ! wine reg query "$machine_key" >/dev/null 2>&1 ||
  fail "the install for every user stays after its uninstall"
echo "installer ok"
