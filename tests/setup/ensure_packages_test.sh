#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# ensure_packages_test.sh SOURCE_DIR: the set-up's package check as an
# ordinary user, on a stand-in system (dpkg-query, id, sudo and apt-get
# stand-ins on PATH): nothing to do when all is there; without sudo, or
# when the install fails, one line on standard error naming the missing
# packages and the command that installs them, and status 1; while another
# program holds the package manager's lock, a line saying so and a bounded
# wait.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A system where "present" and "also-present" are installed, for user 1000.
mkdir "$work/bin" "$work/bin-sudo"
for tool in grep env; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
cat >"$work/bin/dpkg-query" <<'STAND_IN'
#!/bin/bash
case ${*: -1} in present | also-present) printf 'install ok installed' ;; *) exit 1 ;; esac
STAND_IN
printf '#!/bin/bash\necho 1000\n' >"$work/bin/id"
printf '#!/bin/bash\n"$@"\n' >"$work/bin-sudo/sudo"
printf '#!/bin/bash\nexit 100\n' >"$work/bin-sudo/apt-get"
# A package manager whose lock another program holds for the first calls
# of each command (as many as locked-update and locked-install say).
mkdir "$work/bin-locked"
cp "$work/bin-sudo/sudo" "$work/bin-locked/sudo"
printf '#!/bin/bash\n' >"$work/bin-locked/sleep"  # no real wait: the tries are counted
cat >"$work/bin-locked/apt-get" <<STAND_IN
#!/bin/bash
[ "\$1" = -o ] && [[ \$2 == DPkg::Lock::Timeout=* ]] || { echo "no lock timeout: \$*" >&2; exit 100; }
echo "\$3" >>"$work/calls"
read -r locked <"$work/locked-\$3"
if [ "\$locked" -gt 0 ]; then
  echo \$((locked - 1)) >"$work/locked-\$3"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 1 (unattended-upgr)" >&2
  exit 100
fi
STAND_IN
# The stand-ins only: the links lead to the system's tools, which an
# ordinary user may not change.
find "$work"/bin* -type f -exec chmod +x {} +
bash=$(command -v bash)

check() {  # PATH PACKAGES...: runs the check, leaves status, out and err
  local path=$1
  shift
  status=0
  env -i PATH="$path" ${ORLIMET_APT_WAIT:+ORLIMET_APT_WAIT=$ORLIMET_APT_WAIT} "$bash" -c '. "$0/tools/ensure_packages.sh"; ensure_packages "$@"; echo reached' \
    "$source" "$@" >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out") err=$(cat "$work/err")
}

check "$work/bin" present also-present
[ "$status" -eq 0 ] && [ "$out" = reached ] && [ -z "$err" ] || fail "all present: $status, '$out', '$err'"

check "$work/bin" present cmake also-present xvfb
[ "$status" -eq 1 ] || fail "without sudo: status $status"
[ -z "$out" ] || fail "without sudo: went on: $out"
[ "$err" = "Missing Debian packages: cmake xvfb; install them as root: apt-get install cmake xvfb" ] ||
  fail "without sudo: $err"

check "$work/bin:$work/bin-sudo" present cmake xvfb
[ "$status" -eq 1 ] || fail "failed install: status $status"
[ "$out" = "Installing: cmake xvfb" ] || fail "failed install: went on: $out"
[ "$err" = "Missing Debian packages: cmake xvfb; they could not be installed here: sudo apt-get install cmake xvfb" ] ||
  fail "failed install: $err"
# Busy for two calls of each command: waited for, said once a command, installed.
echo 2 >"$work/locked-update"
echo 2 >"$work/locked-install"
: >"$work/calls"
check "$work/bin:$work/bin-locked" present cmake
waiting="Waiting for the package manager: another program holds its lock (up to 600 s)"
[ "$status" -eq 0 ] || fail "lock held for a while: status $status, '$err'"
[ "$out" = "Installing: cmake"$'\n'"$waiting"$'\n'"$waiting"$'\n'reached ] || fail "lock held for a while: '$out'"
[ "$(tr '\n' ' ' <"$work/calls")" = "update update update install install install " ] ||
  fail "lock held for a while: calls $(cat "$work/calls")"

# Busy for longer than the wait: the lock's refusal, then the usual line, status 1.
echo 1000 >"$work/locked-update"
: >"$work/calls"
ORLIMET_APT_WAIT=5 check "$work/bin:$work/bin-locked" present cmake
[ "$status" -eq 1 ] || fail "lock held for ever: status $status"
[ "$out" = "Installing: cmake"$'\n'"${waiting/600/5}" ] || fail "lock held for ever: '$out'"
[ "$err" = "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 1 (unattended-upgr)"$'\n'"Missing \
Debian packages: cmake; they could not be installed here: sudo apt-get install cmake" ] || fail "lock held for ever: '$err'"
[ "$(wc -l <"$work/calls")" -eq 6 ] || fail "lock held for ever: $(wc -l <"$work/calls") tries of 6"
echo "ensure_packages ok"
