# Sourced by run.sh and test.sh: installs the Debian packages that are missing,
# through sudo when not root. Quick when everything is already there.
ensure_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building the program needs.
BUILD_PACKAGES=(build-essential cmake pkg-config python3 libsdl2-dev libfreetype-dev libfontconfig-dev
                fontconfig libx11-dev fonts-dejavu-core)
# What a virtual display with a window manager needs (end-to-end tests), and
# the screenshot of the run command.
DISPLAY_PACKAGES=(xvfb openbox xdotool x11-utils)
SCREENSHOT_PACKAGES=(imagemagick)
# What the install test needs to judge the desktop entry, the metainfo and the manual pages.
INSTALL_TEST_PACKAGES=(desktop-file-utils appstream man-db)
