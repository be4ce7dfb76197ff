# SPDX-License-Identifier: MIT
# Sourced: a Wayland session under sway's headless backend (no GPU, no seat,
# the pixman renderer). Sway refuses to run as root, so as root the session
# runs as the unprivileged user made for this run of the suite
# (wayland_run.sh, named by the file ORLIMET_E2E_RUN); otherwise as the
# caller; run on its own, it makes a run of its own. The caller defines
# skip MESSAGE (ends the script), and then:
#   $work                  a fresh folder in the run's folder, which the
#                          session's user can reach wherever the checkout
#                          is; given to that user by wayland_session_start;
#                          $work/bin is on PATH
#   wayland_session_start SCALE   starts sway with one 1280 x 800 output
#   user_command CMD...    sets the array "command" to CMD run as the user in
#                          the session (setpriv execs: a started program
#                          keeps its process id)
#   as_user CMD...         runs it
#   wayland_session_stop   stops sway and removes $work
#   $sway_pid, $session_user
for tool in sway swaymsg python3; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

# Run on its own (not by ctest, a bench): a run of its own, removed at the stop.
own_run=""
if [ -z "${ORLIMET_E2E_RUN:-}" ]; then
  own_run=$(mktemp)
  "$(dirname "${BASH_SOURCE[0]}")/wayland_run.sh" start "$own_run" || skip "no user and folder for the session"
fi
read -r session_user run_folder <"${own_run:-$ORLIMET_E2E_RUN}" || skip "no user and folder of the run in $ORLIMET_E2E_RUN"
work=$(mktemp -d -p "$run_folder")
sway_pid="" wayland_display=""
mkdir -p "$work/runtime" "$work/bin"
chmod 0700 "$work/runtime"

user_command() {
  command=(env -i HOME="$work" PATH="$work/bin:/usr/local/bin:/usr/bin:/bin" XDG_RUNTIME_DIR="$work/runtime"
           ${wayland_display:+WAYLAND_DISPLAY=$wayland_display} SWAYSOCK="$work/runtime/sway.sock" LANG=C.UTF-8 "$@")
  if [ "$(id -u)" -eq 0 ]; then
    command=(setpriv --reuid="$session_user" --regid="$(id -g "$session_user")" --clear-groups -- "${command[@]}")
  fi
}
as_user() { user_command "$@"; "${command[@]}"; }

# sway names its own display socket wayland-N, the session's from then on,
# and makes its command socket where SWAYSOCK says.
wayland_session_start() {
  printf 'xwayland disable\noutput HEADLESS-1 resolution 1280x800 position 0 0 scale %s\n' "$1" >"$work/config"
  chown -R "$session_user" "$work"
  chmod 0755 "$work"
  user_command env WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$work/config"
  "${command[@]}" >"$work/sway.log" 2>&1 &
  sway_pid=$!
  local socket="" _
  for _ in $(seq 100); do
    socket=$(find "$work/runtime" -maxdepth 1 -type s -name 'wayland-[0-9]*' | head -n1)
    [ -n "$socket" ] && [ -S "$work/runtime/sway.sock" ] && break
    kill -0 "$sway_pid" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$socket" ] && [ -S "$work/runtime/sway.sock" ] ||
    skip "sway did not start: $(tail -n 3 "$work/sway.log" | tr '\n' ' ')"
  wayland_display=$(basename "$socket")
  as_user swaymsg -t get_outputs >/dev/null 2>&1 || skip "sway does not answer"
}

wayland_session_stop() {
  [ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
  [ -z "$own_run" ] || "$(dirname "${BASH_SOURCE[0]}")/wayland_run.sh" stop "$own_run"
}
