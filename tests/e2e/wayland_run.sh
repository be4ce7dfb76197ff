#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Wayland cases' user and folder, made once for a run of the suite and
# removed after it (ctest's fixture around the cases):
#   wayland_run.sh start|stop STATE_FILE
# Sway refuses to run as root, so as root the cases run as a system user
# made for this run alone (orlimet-e2e-XXXXXXXX: two suites at once never
# share one), in a folder that user can reach whatever folder the checkout,
# the build or TMPDIR is in: TMPDIR if others may pass through it, else /tmp.
# Otherwise the caller is the user and the folder is made in TMPDIR.
# STATE_FILE gets "USER FOLDER" for the cases (wayland_session.sh).
set -euo pipefail
action=$1 state=$2
prefix=orlimet-e2e-

# Whether every folder on the way to this one lets others pass.
others_pass() {
  local folder=$1 mode
  while [ "$folder" != / ]; do
    mode=$(stat -c %a "$folder") || return 1
    [ $((8#$mode & 1)) -eq 1 ] || return 1
    folder=$(dirname "$folder")
  done
}

# Users of runs whose ctest has ended without its clean-up (killed): their
# folders (their homes) and the users go.
remove_stale_runs() {
  local user home comment pid
  while IFS=: read -r user _ _ _ comment home _; do
    [[ $user =~ ^${prefix}[a-z0-9]{8}$ ]] || continue
    pid=${comment##* }
    [[ $pid =~ ^[0-9]+$ ]] && kill -0 "$pid" 2>/dev/null && continue
    userdel "$user" 2>/dev/null || continue  # still has processes: left for a later run
    [[ $home == */$user ]] && rm -rf "$home"
  done </etc/passwd
}

case $action in
  start)
    rm -f "$state"
    if [ "$(id -u)" -ne 0 ]; then
      echo "$(id -un) $(mktemp -d)" >"$state"
      exit 0
    fi
    remove_stale_runs
    base=${TMPDIR:-/tmp}
    others_pass "$base" || base=/tmp
    for _ in 1 2 3; do
      user=$prefix$(od -An -N4 -tx4 /dev/urandom | tr -d " ")
      mkdir -m 0711 "$base/$user" 2>/dev/null && break
      user=""
    done
    [ -n "$user" ] || { echo "no folder could be made in $base" >&2; exit 1; }
    folder=$base/$user
    # The comment names the run's ctest, so a later run can tell a stale user.
    if ! useradd --system --no-create-home --home-dir "$folder" --shell /usr/sbin/nologin \
      --comment "orlimet end-to-end run of process $PPID" "$user"; then
      rmdir "$folder"
      echo "the unprivileged user $user could not be made" >&2
      exit 1
    fi
    echo "$user $folder" >"$state"
    ;;
  stop)
    [ -f "$state" ] || exit 0
    read -r user folder <"$state"
    rm -f "$state"
    if [ "$(id -u)" -eq 0 ] && [[ $user == "$prefix"* ]]; then
      # Whatever of the user's is still running goes first: userdel refuses
      # a user with processes.
      pkill -KILL -u "$user" 2>/dev/null || true
      for _ in $(seq 50); do pgrep -u "$user" >/dev/null || break; sleep 0.1; done
      userdel "$user" || echo "the user $user could not be removed" >&2
    fi
    rm -rf "$folder"
    ;;
  *)
    echo "usage: wayland_run.sh start|stop STATE_FILE" >&2
    exit 2
    ;;
esac
