# SPDX-License-Identifier: MIT
# Sourced by the screen reader scripts: Orca started until it has registered.
# Orca refuses to start while another Orca of the same user runs: one of
# another suite running beside this one as the same user is waited for (up
# to 60 s), then Orca is started again. The caller defines fail MESSAGE and
# wait_until, and passes the user Orca runs as, its log, a command that
# tells whether it has registered, and the command that starts it:
#   start_orca USER LOG REGISTERED_COMMAND -- ORCA_COMMAND...
# Sets orca to its process id.
start_orca() {
  local user=$1 log=$2 registered=$3 attempt
  shift 4
  for attempt in 1 2 3; do
    "$@" >"$log" 2>&1 &
    orca=$!
    for _ in $(seq 200); do
      "$registered" && return 0
      kill -0 "$orca" 2>/dev/null || break
      sleep 0.05
    done
    "$registered" && return 0
    grep -q "Another screen reader process" "$log" || fail "Orca did not register: $(tail -3 "$log")"
    [ "$attempt" -lt 3 ] || fail "another Orca of $user kept this one from starting three times"
    wait "$orca" 2>/dev/null || true
    orca=""
    no_orca_of() { ! pgrep -u "$1" -x orca >/dev/null; }
    WAIT_TRIES=1200 wait_until no_orca_of "$user" || fail "another Orca of $user runs for more than 60 s"
  done
}
