#!/bin/sh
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
