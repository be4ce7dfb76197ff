#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up on Wayland: the time from exec to the first buffer committed, for
# the program and for the minimal wl_shm client, under sway's headless
# backend, in one interleaved run:
#   bench/wayland_ref/startup.sh PROGRAM WL_SHM_REF [RUNS]   (RUNS: 10)
# e.g. bench/wayland_ref/startup.sh build/release/shell/orlimet build/release/bench/wayland_ref/wl_shm_ref
# Both clients run with WAYLAND_DEBUG=1, whose lines carry the times; writing
# them costs both a little. One warm-up run each is not counted (the
# program writes its days.ini then).
set -euo pipefail
program=$(realpath "$1") reference=$(realpath "$2") runs=${3:-10}
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "cannot measure: $*" >&2; exit 77; }
source "$here/../../tests/e2e/wayland_session.sh"
trap wayland_session_stop EXIT
mkdir -p "$work/app" "$work/logs" "$work/peaks" "$work/pss"
cp "$program" "$work/app/orlimet"
# A program from the days when Wayland was a module beside it brings it along.
module="$(dirname "$program")/orlimet-wayland.so"
[ ! -e "$module" ] || cp "$module" "$work/app/"
cp "$reference" "$work/bin/wl_shm_ref"
cp "$here/exec_stamped.py" "$work/bin/exec_stamped"
wayland_session_start 1

# One start of a client: its log, kept until its first picture is committed.
run_once() {  # CLIENT LOG
  user_command env WAYLAND_DEBUG=1 python3 "$work/bin/exec_stamped" "$1"
  "${command[@]}" 2>"$2" >/dev/null &
  local client=$! _
  for _ in $(seq 200); do
    grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$2" 2>/dev/null && grep -q '\.commit()' "$2" && break
    sleep 0.02
  done
  # The proportional set size (shared pages split among those mapping them)
  # as soon as the first buffer is seen committed.
  awk '/^Pss:/ { print $2 }' "/proc/$client/smaps_rollup" >"$work/pss/$(basename "$2")" 2>/dev/null || true
  sleep 0.1
  # Peak RSS: the exec chain ends in the client itself, under the same number.
  awk '/^VmHWM:/ { print $2 }' "/proc/$client/status" >"$work/peaks/$(basename "$2")" 2>/dev/null || true
  kill "$client" 2>/dev/null || true
  wait "$client" 2>/dev/null || true
}

run_once "$work/app/orlimet" "$work/logs/warm-orlimet"
run_once "$work/bin/wl_shm_ref" "$work/logs/warm-ref"
for i in $(seq "$runs"); do
  run_once "$work/app/orlimet" "$work/logs/orlimet-$i"
  run_once "$work/bin/wl_shm_ref" "$work/logs/ref-$i"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
orlimet_times=$(python3 "$here/first_commit.py" "$work"/logs/orlimet-*)
ref_times=$(python3 "$here/first_commit.py" "$work"/logs/ref-*)
printf 'exec to first committed buffer, ms, %s runs each, interleaved\n' "$runs"
printf '  orlimet     median %6s   (%s)\n' "$(median <<<"$orlimet_times")" "$(echo $orlimet_times)"
printf '  wl_shm_ref  median %6s   (%s)\n' "$(median <<<"$ref_times")" "$(echo $ref_times)"
peak() { cat "$@" 2>/dev/null | median | awk '{ printf "%.2f", $1 / 1024 }'; }
printf 'peak RSS (VmHWM), MiB, median: orlimet %s, wl_shm_ref %s\n' \
  "$(peak "$work"/peaks/orlimet-*)" "$(peak "$work"/peaks/ref-*)"
printf 'proportional set size (Pss) at the first commit, MiB, median: orlimet %s, wl_shm_ref %s\n' \
  "$(peak "$work"/pss/orlimet-*)" "$(peak "$work"/pss/ref-*)"
