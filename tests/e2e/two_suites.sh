#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two end-to-end suites at once on this machine, from two clones of this
# checkout's commit, as two CI jobs or a developer beside a CI runner would
# run them: both must pass, nothing skipped that could run. Each clone gets
# a build of its own, of the build type and compiler named (gcc or clang):
#   tests/e2e/two_suites.sh [TYPE:COMPILER TYPE:COMPILER]
#   (RelWithDebInfo:gcc twice; e.g. Debug:gcc Release:clang)
# The clones live in a folder made for the run (TMPDIR), removed after.
set -euo pipefail
source=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
builds=("${1:-RelWithDebInfo:gcc}" "${2:-RelWithDebInfo:gcc}")
# ORLIMET_JOBS: builds and tests at once for both together (all processors).
total=${ORLIMET_JOBS:-$(nproc)}
jobs=$(( total / 2 > 1 ? total / 2 : 1 ))

work=$(mktemp -d)
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

configure() {  # FOLDER TYPE COMPILER
  local compilers=()
  [ "$3" = clang ] && compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  cmake -S "$1" -B "$1/build" -DCMAKE_BUILD_TYPE="$2" "${compilers[@]}" -DORLIMET_WARNINGS_AS_ERRORS=ON \
    -DORLIMET_BENCHMARKS=OFF >/dev/null
}

for index in 0 1; do
  clone=$work/suite-$index
  git clone --quiet "$source" "$clone"
  configure "$clone" "${builds[index]%:*}" "${builds[index]#*:}"
done
echo "== two builds: ${builds[*]}"
for index in 0 1; do
  cmake --build "$work/suite-$index/build" -j"$jobs" >"$work/build-$index.log" 2>&1 &
  pids+=($!)
done
for index in 0 1; do
  wait "${pids[index]}" || { tail -20 "$work/build-$index.log" >&2; echo "the build ${builds[index]} failed" >&2; exit 1; }
done
pids=()

echo "== two end-to-end suites at once"
for index in 0 1; do
  ctest --test-dir "$work/suite-$index/build" -L e2e -j"$jobs" --output-on-failure \
    --output-junit results.xml >"$work/suite-$index.log" 2>&1 &
  pids+=($!)
done
failed=0
for index in 0 1; do
  status=0
  wait "${pids[index]}" || status=$?
  skips=$(python3 "$source/tools/skipped_tests.py" "$work/suite-$index/build/results.xml")
  result=$(grep -E '^[0-9]+% tests passed' "$work/suite-$index.log" || echo "no result")
  if [ "$status" -ne 0 ] || grep -q $'\tcould$' <<<"$skips"; then
    failed=1
    grep -E 'FAIL|\*\*\*' "$work/suite-$index.log" >&2 || true
  fi
  echo "suite $index (${builds[index]}): $result${skips:+; skipped: $(cut -f1,2 <<<"$skips" | tr '\t\n' ' ;')}"
done
pids=()
[ "$failed" -eq 0 ] || { echo "two_suites: FAILED" >&2; exit 1; }
echo "two_suites: both passed"
