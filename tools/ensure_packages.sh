# SPDX-License-Identifier: MIT
# Sourced by run.sh and test.sh: installs the Debian packages that are missing,
# through sudo when not root. Quick when everything is already there. Where
# they cannot be installed (no root and no sudo, or apt-get fails) it says in
# one line on standard error which are missing and how to install them, and
# ends the script with status 1.
ensure_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=() how="sudo apt-get install ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    # Without sudo only root can install them: say which and how, once.
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Missing Debian packages: ${missing[*]}; install them as root: apt-get install ${missing[*]}" >&2
      exit 1
    fi
    sudo=(sudo)
  else
    how="apt-get install ${missing[*]}"
  fi
  echo "Installing: ${missing[*]}"
  if ! { apt_waiting "${sudo[@]}" apt-get update -qq &&
    apt_waiting "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      "${missing[@]}"; }; then
    echo "Missing Debian packages: ${missing[*]}; they could not be installed here: $how" >&2
    exit 1
  fi
}

# apt_waiting [sudo] [env ...] apt-get ARGUMENTS...: the command, waiting
# while another program (unattended upgrades at boot, another install) holds
# the package manager's locks, up to ORLIMET_APT_WAIT seconds (600), with one
# line saying so. apt-get waits for dpkg's lock itself when told to; for the
# lists' lock of an update it does not, so a refused run is tried again.
apt_waiting() {
  local wait=${ORLIMET_APT_WAIT:-600}
  local deadline=$((SECONDS + wait)) tries=$wait timeout=0 status errors word command
  while :; do
    command=()
    for word in "$@"; do
      command+=("$word")
      [ "$word" = apt-get ] && command+=(-o "DPkg::Lock::Timeout=$timeout")
    done
    # Standard output as it comes; standard error read for the lock's refusal.
    status=0
    { errors=$("${command[@]}" 2>&1 >&3); } 3>&1 || status=$?
    if [ "$status" -ne 0 ] && [ "$tries" -gt 0 ] && [ "$SECONDS" -lt "$deadline" ] &&
      grep -qE 'Could not get lock|Unable to (lock|acquire)' <<<"$errors"; then
      # The first try takes no wait, so a busy lock is said at once.
      [ "$timeout" -eq 0 ] && echo "Waiting for the package manager: another program holds its lock (up to $wait s)"
      tries=$((tries - 1)) timeout=2
      sleep 1
      continue
    fi
    [ -z "$errors" ] || printf '%s\n' "$errors" >&2
    return "$status"
  done
}

# What building the program needs.
BUILD_PACKAGES=(build-essential cmake pkg-config python3 libx11-dev libx11-xcb-dev libxcb-randr0-dev
                libxcb-shm0-dev libfreetype-dev libfontconfig-dev fontconfig fonts-dejavu-core)
# What the program hands the maker's page to (xdg-open).
RUN_PACKAGES=(xdg-utils)
# What a virtual display with a window manager needs (the run command's
# screenshot and the end-to-end tests), and the screenshot itself.
DISPLAY_PACKAGES=(xvfb openbox xdotool x11-utils)
SCREENSHOT_PACKAGES=(imagemagick)
# The end-to-end tests also run under a second window manager and read
# window pictures with xwd.
E2E_PACKAGES=(icewm x11-apps)
# What the install test needs to judge the desktop entry, the metainfo and the manual pages.
INSTALL_TEST_PACKAGES=(desktop-file-utils appstream man-db)
# The Wayland desktop: the client library with its scanner, the protocols
# (generated into client code at build time) and the keyboard's keymaps.
BUILD_PACKAGES+=(libwayland-dev libwayland-bin wayland-protocols libxkbcommon-dev xkb-data)
# The session bus: sd-bus's header for its types (the library itself is
# loaded at run time, never linked) and a bus daemon for its tests.
BUILD_PACKAGES+=(libsystemd-dev dbus-daemon)
# The Wayland end-to-end tests: a headless compositor, keys and screenshots;
# xrdb for the dense X screen.
E2E_PACKAGES+=(sway wtype grim x11-xserver-utils)
# Screen readers: the accessibility bus and its registry, pyatspi as the
# tests' reader, and Orca itself (its speech may be missing: it still logs).
E2E_PACKAGES+=(dbus-daemon dbus-bin at-spi2-core python3-pyatspi gir1.2-atspi-2.0 orca)
# What the Windows build needs: the MinGW-w64 cross compiler, GoogleTest's
# source, Wine to run the programs and their tests (the X libraries are
# those its X11 driver loads), the locales its end-to-end cases compare, and
# NSIS for the installer.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine wine64 locales nsis
                  libxrandr2 libxrender1 libxcursor1 libxi6 libxinerama1 libxcomposite1 libxfixes3)
# The calendar tests read orlimet-days' iCalendar file with real clients:
# Debian's python3 with icalendar and dateutil, the khal and calcurse calendars.
CALENDAR_TEST_PACKAGES=(python3-icalendar python3-dateutil khal calcurse)
# orlimet-days --notify is tested against a stand-in notification service,
# and the window's high contrast against a stand-in settings portal, both
# written with python3-dbus and GLib's loop, on a bus of dbus-run-session.
CALENDAR_TEST_PACKAGES+=(dbus-daemon dbus-bin python3-dbus python3-gi)
