# SPDX-License-Identifier: MIT
# Sourced: a Wayland session under sway's headless backend (no GPU, no seat,
# the pixman renderer). Sway refuses to run as root, so as root the session
# runs as an unprivileged user made for it (orlimet-e2e); otherwise as the
# caller. The caller defines skip MESSAGE (ends the script) and then:
#   $work                  a fresh folder, given to the session's user by
#                          wayland_session_start; $work/bin is on PATH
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

session_user=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  session_user=orlimet-e2e
  if ! id "$session_user" >/dev/null 2>&1; then
    flock /tmp/orlimet-e2e-user.lock sh -c "id $session_user >/dev/null 2>&1 ||
      useradd --system --no-create-home --shell /usr/sbin/nologin $session_user" ||
      skip "cannot make the unprivileged user $session_user"
  fi
fi

work=$(mktemp -d)
sway_pid=""
mkdir -p "$work/runtime" "$work/bin"
chmod 0700 "$work/runtime"

user_command() {
  command=(env -i HOME="$work" PATH="$work/bin:/usr/local/bin:/usr/bin:/bin" XDG_RUNTIME_DIR="$work/runtime"
           WAYLAND_DISPLAY=wayland-e2e SWAYSOCK="$work/runtime/sway.sock" LANG=C.UTF-8 "$@")
  if [ "$(id -u)" -eq 0 ]; then
    command=(setpriv --reuid="$session_user" --regid="$(id -g "$session_user")" --clear-groups -- "${command[@]}")
  fi
}
as_user() { user_command "$@"; "${command[@]}"; }

# sway names its own display socket wayland-N (linked under the name the
# session uses) and makes its command socket where SWAYSOCK says.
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
  ln -s "$(basename "$socket")" "$work/runtime/wayland-e2e"
  as_user swaymsg -t get_outputs >/dev/null 2>&1 || skip "sway does not answer"
}

wayland_session_stop() {
  [ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
