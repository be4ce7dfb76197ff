#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs every test: a sanitizer build (AddressSanitizer and
# UndefinedBehaviorSanitizer), a bounded fuzzing run of the day-file reader,
# the Windows build with its tests under Wine (tests/windows/run.sh), then the
# warnings-as-errors build with the end-to-end suite under Xvfb.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
. tools/ensure_packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" "${E2E_PACKAGES[@]}" libgtest-dev libgmock-dev \
  libbenchmark-dev libxdamage-dev clang libclang-rt-14-dev "${INSTALL_TEST_PACKAGES[@]}" \
  "${CALENDAR_TEST_PACKAGES[@]}"

jobs=$(nproc)
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "== sanitizer build"
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DORLIMET_SANITIZE=ON -DORLIMET_WARNINGS_AS_ERRORS=ON \
  -DORLIMET_E2E=OFF -DORLIMET_BENCHMARKS=OFF >/dev/null
cmake --build build/sanitize -j"$jobs"
# The install test builds the installed layout of its own; the main build
# below runs it, so the layout is built once.
ctest --test-dir build/sanitize --output-on-failure -j"$jobs" -LE install

echo "== fuzzing the day-file reader (and the programs built by clang too, which takes no GCC extension)"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORLIMET_FUZZ=ON \
  -DORLIMET_WARNINGS_AS_ERRORS=ON -DORLIMET_TESTS=OFF -DORLIMET_BENCHMARKS=OFF >/dev/null
cmake --build build/fuzz -j"$jobs" --target fuzz_day_file orlimet orlimet-days
fuzz/run_fuzz.sh build/fuzz "${FUZZ_SECONDS:-30}"

# --- Windows: the MinGW-w64 build, its unit and end-to-end tests under Wine ---
echo "== Windows build and tests under Wine"
tests/windows/run.sh
# --- end of the Windows part ---

echo "== main build, end-to-end tests included"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORLIMET_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build/test -j"$jobs"
ctest --test-dir build/test --output-on-failure -j"$jobs"
