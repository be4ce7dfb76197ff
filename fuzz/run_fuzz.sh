#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs the day-file fuzz target for a bounded time on a copy of the seed corpus.
# Usage: fuzz/run_fuzz.sh BUILD_DIR SECONDS   (BUILD_DIR configured with clang
# and -DORLIMET_FUZZ=ON, target fuzz_day_file built). Exits non-zero on a crash,
# a leak, a timeout or running out of memory.
set -eu
if [ "$#" -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
buildDir=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
target="$buildDir/fuzz/fuzz_day_file"
if [ ! -x "$target" ]; then
  echo "$0: $target is not built" >&2
  exit 2
fi
work="$buildDir/fuzz/corpus_work"
artifacts="$buildDir/fuzz/artifacts"
mkdir -p "$work" "$artifacts"
cp "$here"/corpus/* "$work"/
# Seeds past the reader's limits, made here rather than kept as large files:
# libFuzzer grows its inputs only slowly beyond the largest seed, so without
# them the 32,767-character lists and the 2,047-character value are never
# reached. Every day 1-366 with a long text (about 35 KiB of lines), 40
# sections of 900-character names (about 36 KiB of names), and a day's text
# and the language value of over 3,000 characters each.
awk 'BEGIN {
  printf "[Long]\r\n"
  for (day = 1; day <= 366; ++day) {
    printf "%d=", day
    for (i = 0; i < 6; ++i) printf "\320\345\352\356\360\344 #Record "
    printf "\r\n"
  }
}' >"$work/long_section.ini"
awk 'BEGIN {
  for (n = 1; n <= 40; ++n) {
    printf "[Group %d ", n
    for (i = 0; i < 900; ++i) printf "g"
    printf "]\r\n8=X\r\n"
  }
}' >"$work/long_section_names.ini"
awk 'BEGIN {
  printf "[A]\r\n8="
  for (i = 0; i < 3000; ++i) printf "x"
  printf "#y\r\n[DefaultLanguage]\r\nLanguage=English"
  for (i = 0; i < 3000; ++i) printf " "
  printf ".\r\n"
}' >"$work/long_value.ini"
# The fuzzer's running commentary goes to a log; its end is shown either way.
log="$buildDir/fuzz/fuzz.log"
status=0
"$target" -max_total_time="$seconds" -rss_limit_mb=512 -timeout=5 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 60 "$log"
  echo "fuzzing failed (status $status); the whole log is $log" >&2
  exit "$status"
fi
grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
