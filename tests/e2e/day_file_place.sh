# SPDX-License-Identifier: MIT
# Sourced by the end-to-end scripts: where the program under test keeps its
# day file in the layout that was built (ORLIMET_LAYOUT, given by ctest).
#   day_file_place HOME   sets day_file: beside the program, $work/app/days.ini
#                         (portable), or in HOME's configuration folder
#                         (installed; the program runs with that HOME and
#                         without XDG_CONFIG_HOME, and makes the folders)
#   block_day_file        a folder where the day file belongs: the program
#                         can neither read nor write its file there
#   private_home          a home of the case's own, $work/home, for the
#                         program and what it starts (no XDG_CONFIG_HOME,
#                         XDG_CONFIG_DIRS inside $work), and day_file in it
day_file_place() {
  if [ "${ORLIMET_LAYOUT:-portable}" = installed ]; then
    day_file="$1/.config/orlimet/days.ini"
  else
    day_file="$work/app/days.ini"
  fi
}
private_home() {
  mkdir "$work/home"
  export HOME="$work/home" XDG_CONFIG_DIRS="$work/xdg"
  unset XDG_CONFIG_HOME
  day_file_place "$work/home"
}
block_day_file() {
  rm -f "$day_file"
  mkdir -p "$day_file"
}
