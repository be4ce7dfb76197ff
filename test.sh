#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs every test: a sanitizer build (AddressSanitizer and
# UndefinedBehaviorSanitizer), a bounded fuzzing run of the day-file reader,
# the Windows build with its tests under Wine (tests/windows/run.sh), then the
# warnings-as-errors build with the end-to-end suite under Xvfb.
#   ORLIMET_BUILD_TYPE  the main build's CMAKE_BUILD_TYPE (RelWithDebInfo)
#   ORLIMET_JOBS        builds and tests at once (all processors)
#   CC, CXX             the compilers of a fresh build folder
# The last line names the cases that were skipped and why; a case skipped
# that could have run here (one that cannot do something here is a
# container's or an ordinary user's limit) makes the run fail.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
. tools/ensure_packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" "${E2E_PACKAGES[@]}" libgtest-dev libgmock-dev \
  libbenchmark-dev libxdamage-dev clang libclang-rt-14-dev "${INSTALL_TEST_PACKAGES[@]}" \
  "${CALENDAR_TEST_PACKAGES[@]}"

jobs=${ORLIMET_JOBS:-$(nproc)}
build_type=${ORLIMET_BUILD_TYPE:-RelWithDebInfo}
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Every temporary file of the run in a folder of its own, removed at the end.
run_tmp=$(mktemp -d)
export TMPDIR="$run_tmp"
# Each suite writes its tests' results (ctest's JUnit files) to JUNIT_FILES:
# the skipped ones are read from them at the end.
junit_files=(build/sanitize/skipped.xml build/windows/unit.xml build/windows/e2e.xml build/test/skipped.xml)
rm -f "${junit_files[@]}"
summary() {
  local status=$? skipped=() could=0 name reason where line
  while IFS=$'\t' read -r name reason where; do
    skipped+=("$name ($reason)")
    [ "$where" = here ] || could=$((could + 1))
  done < <(python3 tools/skipped_tests.py "${junit_files[@]}")
  rm -rf "$run_tmp"
  line="${#skipped[@]} skipped"
  [ ${#skipped[@]} -eq 0 ] || line+=": $(printf '%s; ' "${skipped[@]}")" line=${line%; }
  if [ "$status" -ne 0 ]; then
    echo "test.sh: FAILED; $line"
  elif [ "$could" -gt 0 ]; then
    echo "test.sh: FAILED: $could could have run here; $line"
    exit 1
  else
    echo "test.sh: passed; $line"
  fi
}
trap summary EXIT

echo "== sanitizer build"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DORLIMET_SANITIZE=ON -DORLIMET_WARNINGS_AS_ERRORS=ON \
  -DORLIMET_E2E=OFF -DORLIMET_BENCHMARKS=OFF >/dev/null
cmake --build build/sanitize -j"$jobs"
# The install test builds the installed layout of its own; the main build
# below runs it, so the layout is built once.
ctest --test-dir build/sanitize --output-on-failure -j"$jobs" -LE install --output-junit skipped.xml

echo "== fuzzing the day-file reader (and the programs built by clang too, which takes no GCC extension)"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORLIMET_FUZZ=ON \
  -DORLIMET_WARNINGS_AS_ERRORS=ON -DORLIMET_TESTS=OFF -DORLIMET_BENCHMARKS=OFF >/dev/null
cmake --build build/fuzz -j"$jobs" --target fuzz_day_file orlimet orlimet-days
fuzz/run_fuzz.sh build/fuzz "${FUZZ_SECONDS:-30}"

# --- Windows: the MinGW-w64 build, its unit and end-to-end tests under Wine ---
echo "== Windows build and tests under Wine"
tests/windows/run.sh
# --- end of the Windows part ---

echo "== main build ($build_type), end-to-end tests included"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE="$build_type" -DORLIMET_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build/test -j"$jobs"
ctest --test-dir build/test --output-on-failure -j"$jobs" --output-junit skipped.xml
