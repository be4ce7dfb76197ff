#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# ensure_packages_test.sh SOURCE_DIR: the set-up's package check as an
# ordinary user, on a stand-in system (dpkg-query, id, sudo and apt-get
# stand-ins on PATH): nothing to do when all is there; without sudo, or
# when the install fails, one line on standard error naming the missing
# packages and the command that installs them, and status 1.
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
chmod +x "$work"/bin/* "$work"/bin-sudo/*
bash=$(command -v bash)

check() {  # PATH PACKAGES...: runs the check, leaves status, out and err
  local path=$1
  shift
  status=0
  env -i PATH="$path" "$bash" -c '. "$0/tools/ensure_packages.sh"; ensure_packages "$@"; echo reached' \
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
echo "ensure_packages ok"
