# SPDX-License-Identifier: MIT
# Sourced by the end-to-end scripts: waiting for a condition and for the
# program's end, a stand-in for the address handler and an X display that
# is not there. The caller defines fail MESSAGE and keeps the program's
# process id in $pid.

# A stand-in for the desktop's address handler: FOLDER/xdg-open, which adds
# each address it is given to the file OPENED.
address_handler_stand_in() {  # FOLDER OPENED
  cat >"$1/xdg-open" <<STANDIN
#!/bin/sh
printf '%s\n' "\$*" >>"$2"
STANDIN
  chmod +x "$1/xdg-open"
}

# Up to 5 s, or WAIT_TRIES looks 50 ms apart.
wait_until() { for _ in $(seq "${WAIT_TRIES:-100}"); do "$@" && return 0; sleep 0.05; done; return 1; }

# The program ends within 5 s, with status 0.
expect_exit_zero() {
  local status=0
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end"
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "exit status $status"
}

# hold_absent_display: sets absent_display to the name of an X display no
# server answers, held until the script ends: its socket's name is bound,
# never listened on, so no other server (another suite's) takes it meanwhile.
# Needs $work.
hold_absent_display() {
  local holder='
import os, socket, sys, time
for number in range(60000, 61000):
    if os.path.exists("/tmp/.X11-unix/X%d" % number):
        continue
    held = socket.socket(socket.AF_UNIX)
    try:
        held.bind("\0/tmp/.X11-unix/X%d" % number)
    except OSError:
        continue
    print(":%d" % number, flush=True)
    while os.path.exists("/proc/" + sys.argv[1]):  # until the script ends
        time.sleep(0.2)
    break'
  # Not a job of the script's: its clean-up waits for none.
  python3 -c "$holder" "$$" >"$work/absent-display" 2>/dev/null </dev/null &
  disown
  wait_until test -s "$work/absent-display" || fail "no X display number could be held"
  absent_display=$(cat "$work/absent-display")
}
