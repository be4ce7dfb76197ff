#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# install_test.sh SOURCE_DIR BUILD_DIR: installs the program into prefixes
# whose names hold a space and checks every installed file (desktop entry,
# AppStream metainfo, icons, manual pages), then that `uninstall` takes away
# exactly what was installed. BUILD_DIR is installed in its own layout; the
# installed layout is also built on its own in BUILD_DIR/install_layout,
# configured as the README says (no tests, no benchmarks, and neither
# GoogleTest nor Google Benchmark may be looked for).
set -euo pipefail
source=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
sizes=(16 22 24 32 48 64 128 256)

# The installed layout gets an application id of its own, as a packager
# sets the real one: every name the desktop knows the program by follows it.
other_id=org.example.packager.orlimet_2
installed_build="$build/install_layout"
cmake -S "$source" -B "$installed_build" -DCMAKE_BUILD_TYPE=Release -DORLIMET_LAYOUT=installed \
  -DApplicationId="$other_id" -DORLIMET_TESTS=OFF -DORLIMET_BENCHMARKS=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "the README's configure failed"; }
cmake --build "$installed_build" -j4 >"$work/build.log" 2>&1 || { tail -30 "$work/build.log"; fail "build failed"; }

layout_of() { sed -n 's/^ORLIMET_LAYOUT:[A-Z]*=//p' "$1/CMakeCache.txt"; }
# One version: CMake's, with the newest release of NEWS.md.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
release_date=$(sed -n 's/^## '"${version//./\\.}"' (\([0-9-]*\))$/\1/p' "$source/NEWS.md")
[ -n "$version" ] && [ -n "$release_date" ] || fail "no version ($version) or no release of it in NEWS.md"
application_id_of() { sed -n 's/^ApplicationId:[A-Z]*=//p' "$1/CMakeCache.txt"; }
default_id=$(application_id_of "$build")
[ "$(application_id_of "$installed_build")" = "$other_id" ] || fail "the installed build did not take ApplicationId"

expected_files() { # LAYOUT [OTHER...]: the installed files and the others, relative to the prefix, sorted
  {
    [ $# -lt 2 ] || printf '%s\n' "${@:2}"
    if [ "$1" = installed ]; then
      printf '%s\n' bin/orlimet bin/orlimet-days share/man/man1/orlimet-days.1 \
        share/bash-completion/completions/orlimet-days share/zsh/site-functions/_orlimet-days \
        share/fish/vendor_completions.d/orlimet-days.fish
    else
      echo lib/orlimet/orlimet
    fi
    printf '%s\n' "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" share/man/man1/orlimet.1
    for size in "${sizes[@]}"; do echo "share/icons/hicolor/${size}x${size}/apps/$app_id.png"; done
  } | LC_ALL=C sort
}

installed_files() { (cd "$1" && find . -mindepth 1 ! -type d | sed 's|^\./||' | LC_ALL=C sort); }

png_size() { # the width and height in a PNG's header, "W H"
  [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "not a PNG"; return; }
  head -c 24 "$1" | tail -c 8 | od -An -tu1 | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'
}

check_install() { # PREFIX LAYOUT PROGRAM_PATH [OTHER_FILE...], the build's id in app_id
  local prefix=$1 layout=$2 program=$3
  diff <(expected_files "$layout" "${@:4}") <(installed_files "$prefix") >"$work/diff" ||
    { cat "$work/diff"; fail "$layout: the installed files differ from the expected ones"; }
  [ -x "$prefix/$program" ] || fail "$layout: $program is not executable"
  if [ "$layout" = installed ]; then
    [ -x "$prefix/bin/orlimet-days" ] || fail "orlimet-days is not executable"
    [ "$("$prefix/bin/orlimet-days" --version | head -1)" = "orlimet-days (Orlimet) $version" ] ||
      fail "orlimet-days --version does not say $version"
  else
    [ "$(ls -A "$prefix/lib/orlimet")" = orlimet ] || fail "the program's folder holds more than the program"
  fi

  local entry="$prefix/share/applications/$app_id.desktop"
  desktop-file-validate "$entry" >"$work/validate" 2>&1 || { cat "$work/validate"; fail "desktop-file-validate"; }
  ! grep -Ei 'error|warning' "$work/validate" || fail "desktop-file-validate complains"
  grep -Fqx "Exec=\"$prefix/$program\"" "$entry" || { cat "$entry"; fail "$layout: Exec line"; }
  grep -Fqx "TryExec=$prefix/$program" "$entry" || fail "$layout: TryExec line"
  grep -Fqx "Categories=Utility;Calendar;" "$entry" || fail "Categories line"
  for key in Name Name\\[ru\\] Comment Comment\\[ru\\] Keywords Keywords\\[ru\\]; do
    grep -Eq "^$key=.+" "$entry" || fail "the desktop entry has no $key"
  done
  grep -Fqx "Icon=$app_id" "$entry" && grep -Fqx "StartupWMClass=$app_id" "$entry" ||
    fail "the desktop entry's icon or window class is not $app_id"

  local metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
  appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream" 2>&1 || { cat "$work/appstream"; fail "appstreamcli validate"; }
  ! grep -E '^[EWIP]: ' "$work/appstream" || fail "appstreamcli validate --pedantic complains"
  grep -Fq "<id>$app_id</id>" "$metainfo" || fail "metainfo's id is not $app_id"
  grep -Fq "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "metainfo names another desktop entry"
  for tag in '<summary xml:lang="ru">' '<p xml:lang="ru">' '<screenshot type="default">' '<content_rating' \
    '<metadata_license>CC0-1.0</metadata_license>' '<project_license>MIT</project_license>'; do
    grep -Fq "$tag" "$metainfo" || fail "metainfo lacks $tag"
  done

  for size in "${sizes[@]}"; do
    [ "$(png_size "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png")" = "$size $size" ] ||
      fail "the ${size}x${size} icon is not $size x $size"
  done
  # The window's icon is the 32 x 32 drawing of the installed icon.
  python3 - "$prefix/share/icons/hicolor/32x32/apps/$app_id.png" "$source/resources/MAINICON.ico" <<'EOF' ||
import struct, sys, zlib
png, ico = (open(name, "rb").read() for name in sys.argv[1:])
data, at = b"", 8
while at < len(png):
    length, kind = struct.unpack_from(">I4s", png, at)
    if kind == b"IDAT":
        data += png[at + 8:at + 8 + length]
    at += 12 + length
raw = zlib.decompress(data)
rows = [raw[y * 97:(y + 1) * 97] for y in range(32)]
assert all(row[0] == 0 for row in rows), "unfiltered rows expected"
offset = struct.unpack_from("<I", ico, 18)[0] + 40
icon = [bytes(c for x in range(32) for c in ico[offset + (31 - y) * 96 + 3 * x:offset + (31 - y) * 96 + 3 * x + 3][::-1])
        for y in range(32)]
sys.exit(0 if [row[1:] for row in rows] == icon else 1)
EOF
    fail "the 32 x 32 icon differs from MAINICON"

  local page
  for page in "$prefix"/share/man/man1/*.1; do
    MANWIDTH=80 man --warnings -l "$page" >"$work/page" 2>"$work/warnings" || fail "man cannot render $page"
    [ ! -s "$work/warnings" ] || { cat "$work/warnings"; fail "man warns about $page"; }
    grep -q "EXIT STATUS" "$work/page" && grep -q "days.ini" "$work/page" ||
      fail "$page says nothing of the exit status or the day file"
    grep -q "Orlimet $version" "$work/page" || fail "$page does not name version $version"
  done
  MANWIDTH=80 man -l "$prefix/share/man/man1/orlimet.1" 2>/dev/null |
    sed -n '/^ENVIRONMENT/,/^EXIT STATUS/p' >"$work/environment"
  for name in WAYLAND_DISPLAY DISPLAY XDG_CONFIG_HOME XDG_CONFIG_DIRS Xft.dpi; do
    grep -q "$name" "$work/environment" || fail "orlimet(1)'s ENVIRONMENT does not name $name"
  done
  if [ "$layout" = installed ]; then
    # orlimet-days' manual page and its completions know every option its --help names.
    MANWIDTH=200 man -l "$prefix/share/man/man1/orlimet-days.1" 2>/dev/null >"$work/days_page"
    "$prefix/bin/orlimet-days" --help >"$work/days_help"
    grep -q '^Usage: orlimet-days ' "$work/days_help" || fail "orlimet-days --help has no Usage: line"
    local option
    for option in $(grep -o -- ' --\?[a-zA-Z][a-z]*' "$work/days_help" | sort -u); do
      grep -q -- "$option" "$work/days_page" || fail "orlimet-days(1) does not name $option of --help"
      [ "${option#--}" != "$option" ] || continue  # the short ones are the long ones' twins
      for completion in share/bash-completion/completions/orlimet-days share/zsh/site-functions/_orlimet-days \
        share/fish/vendor_completions.d/orlimet-days.fish; do
        grep -q -- "${option#--}" "$prefix/$completion" || fail "$completion does not know $option"
      done
    done
    grep -Fq "$(sed -n 's/^Report bugs to: //p' "$work/days_help")" "$work/days_page" ||
      fail "orlimet-days(1) does not say where to report bugs as --help does"
    # bash offers the options after --, and the languages after --lang.
    offered=$(bash -c '. "$1"; COMP_WORDS=(orlimet-days --l); COMP_CWORD=1; _orlimet_days; echo "${COMPREPLY[*]}";
      COMP_WORDS=(orlimet-days --lang ""); COMP_CWORD=2; _orlimet_days; echo "${COMPREPLY[*]}"' _ \
      "$prefix/share/bash-completion/completions/orlimet-days")
    [ "$offered" = $'--lang\nru en' ] || fail "bash completes orlimet-days as: $offered"
  fi
  grep -Fq "<release version=\"$version\" date=\"$release_date\">" "$metainfo" ||
    fail "the metainfo's newest release is not NEWS.md's $version ($release_date)"
}

# The installed layout: into a fresh prefix, then uninstalled to nothing.
prefix="$work/installed prefix"
mkdir "$prefix"
cmake --install "$installed_build" --prefix "$prefix" >/dev/null
app_id=$other_id
check_install "$prefix" installed bin/orlimet
# The window (its Wayland app id, its X11 class), the note of orlimet-days
# --notify and every installed file name the new id; none the default one.
grep -aqF "$other_id" "$prefix/bin/orlimet" || fail "the program does not carry the application id $other_id"
ORLIMET_APPLICATION_ID=$other_id "$source/tests/e2e/desktop_notification.py" "$prefix/bin/orlimet-days" \
  "$source/resources/days.ini" >"$work/note.log" 2>&1 || { cat "$work/note.log"; fail "the note's id is not $other_id"; }
! grep -raqlF "$default_id" "$prefix" || { grep -raliF "$default_id" "$prefix"; fail "the default id is left in the install"; }
cmake --build "$installed_build" --target uninstall >/dev/null
[ -z "$(ls -A "$prefix")" ] || { find "$prefix"; fail "uninstall left files behind"; }

# A package build: staged under DESTDIR, the desktop entry names the final
# path; uninstall clears the stage, not the real prefix.
mkdir "$work/stage"
DESTDIR="$work/stage" cmake --install "$installed_build" --prefix /usr >/dev/null
grep -Fqx 'Exec="/usr/bin/orlimet"' "$work/stage/usr/share/applications/$app_id.desktop" || fail "staged Exec line"
cmake --build "$installed_build" --target uninstall >/dev/null
[ -z "$(ls -A "$work/stage")" ] || { find "$work/stage"; fail "uninstall left staged files behind"; }

# Asked for with -DORLIMET_AUTOSTART=ON (off above, the default): the XDG
# autostart entry that runs orlimet-days --notify at login; uninstall takes
# it away with the folders it made.
cmake -S "$source" -B "$installed_build" -DORLIMET_AUTOSTART=ON >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "configuring with ORLIMET_AUTOSTART=ON failed"; }
cmake --build "$installed_build" -j4 >"$work/build.log" 2>&1 || { tail -30 "$work/build.log"; fail "build failed"; }
prefix="$work/autostart prefix"
mkdir "$prefix"
cmake --install "$installed_build" --prefix "$prefix" >/dev/null
autostart=etc/xdg/autostart/$app_id-notify.desktop
check_install "$prefix" installed bin/orlimet "$autostart"
desktop-file-validate "$prefix/$autostart" >"$work/validate" 2>&1 || { cat "$work/validate"; fail "autostart entry"; }
! grep -Ei 'error|warning' "$work/validate" || fail "desktop-file-validate complains about the autostart entry"
grep -Fqx "Exec=\"$prefix/bin/orlimet-days\" --notify" "$prefix/$autostart" ||
  { cat "$prefix/$autostart"; fail "the autostart entry's Exec line"; }
cmake --build "$installed_build" --target uninstall >/dev/null
[ -z "$(ls -A "$prefix")" ] || { find "$prefix"; fail "uninstall left the autostart entry behind"; }
cmake -S "$source" -B "$installed_build" -DORLIMET_AUTOSTART=OFF >/dev/null 2>&1

# A prefix the desktop entry could not quote is refused before anything lands.
for character in '"' '$' '`' '\' '%' $'\n'; do
  bad="$work/bad${character}prefix"
  if cmake --install "$installed_build" --prefix "$bad" >/dev/null 2>&1; then
    fail "a prefix holding $(printf %q "$character") was accepted"
  fi
  [ ! -e "$bad" ] || fail "a refused install into a prefix holding $(printf %q "$character") left files"
done

# BUILD_DIR in its own layout, next to another program's desktop entry, and
# with a day file beside a portable program: uninstall keeps both.
app_id=$default_id
layout=$(layout_of "$build")
program=bin/orlimet
[ "$layout" = installed ] || program=lib/orlimet/orlimet
prefix="$work/own prefix"
mkdir -p "$prefix/share/applications"
echo "[Desktop Entry]" >"$prefix/share/applications/other.desktop"
cmake --install "$build" --prefix "$prefix" >/dev/null
kept=share/applications/other.desktop
check_install "$prefix" "$layout" "$program" "$kept"
if [ "$layout" = portable ]; then
  echo "[Days]" >"$prefix/lib/orlimet/days.ini"
  kept=$(printf '%s\n' lib/orlimet/days.ini "$kept")
fi
cmake --build "$build" --target uninstall >/dev/null
[ "$(installed_files "$prefix")" = "$kept" ] || { find "$prefix"; fail "$layout: uninstall removed too much or too little"; }
echo "install layout ok"
