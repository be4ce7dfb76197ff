#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up on a bare X display: exec to the first complete picture on screen,
# by the X server's DAMAGE events, on a private Xvfb with no window manager,
# the programs run in turn (interleaved) so a noisy moment hits all alike:
#   bench/first_picture/startup.sh [-n RUNS] [-b LABEL] [-o DIR] BUILD LABEL=PROGRAM...
# BUILD: a build folder holding bench/first_picture/{first_picture,xlib_ref};
# xlib_ref runs as the first program and is the ratio's baseline unless -b
# names another. RUNS: 41. Each program runs from a folder of its own copy
# (the program writes its days.ini beside itself), after one warm-up start
# that is not counted. Prints per program the median and quartiles of the
# time, the ratio of the medians, the median peak RSS (VmHWM), the median
# proportional set size (Pss) and the shared libraries mapped at the first
# picture; DIR (default: a temporary folder)
# keeps the last run's list of those libraries, LABEL.maps.
#   e.g. bench/first_picture/startup.sh build/release orlimet=build/release/shell/orlimet
set -euo pipefail
runs=41 baseline=xlib_ref out=""
while getopts "n:b:o:" option; do
  case $option in
    n) runs=$OPTARG ;; b) baseline=$OPTARG ;; o) out=$OPTARG ;;
    *) sed -n '3,14p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { sed -n '3,14p' "$0" >&2; exit 2; }
build=$(realpath "$1")
shift
tool="$build/bench/first_picture/first_picture"
[ -x "$tool" ] || { echo "no $tool: build the target first_picture" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "cannot measure: Xvfb is missing" >&2; exit 77; }

work=$(mktemp -d)
out=${out:-$work/maps}
mkdir -p "$out"
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

labels=() programs=()
add_program() {  # LABEL PROGRAM
  mkdir -p "$work/$1"
  cp "$(realpath "$2")" "$work/$1/$(basename "$2")"
  labels+=("$1") programs+=("$work/$1/$(basename "$2")")
}
add_program xlib_ref "$build/bench/first_picture/xlib_ref"
for entry in "$@"; do
  add_program "${entry%%=*}" "${entry#*=}"
done

# A display of its own, no window manager; -displayfd names a free number.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 10 number <"$work/display" || { echo "cannot measure: Xvfb did not start" >&2; exit 77; }
export DISPLAY=":$number"
unset WAYLAND_DISPLAY

run_once() {  # INDEX RESULTS_FILE
  local program=${programs[$1]} label=${labels[$1]}
  (cd "$(dirname "$program")" && "$tool" -m "$out/$label.maps" -- "$program") >>"$2"
}
for index in "${!labels[@]}"; do run_once "$index" /dev/null; done
for _ in $(seq "$runs"); do
  for index in "${!labels[@]}"; do run_once "$index" "$work/${labels[$index]}.results"; done
done

# Median, first and third quartile of one key's values.
quartiles() {  # KEY FILE
  sed -n "s/.*\\b$1=\\([0-9.-]*\\).*/\\1/p" "$2" | sort -n |
    awk '{ v[NR] = $1 } function at(q,  i) { i = 1 + q * (NR - 1); return v[int(i)] + (i - int(i)) * (v[int(i) + 1] - v[int(i)]) }
         END { printf "%.2f %.2f %.2f", at(0.5), at(0.25), at(0.75) }'
}
base_median=$(quartiles first_picture_ms "$work/$baseline.results" | cut -d' ' -f1)
printf 'exec to first complete picture, bare Xvfb (no window manager), %s runs each, interleaved\n' "$runs"
printf '%-16s %9s %17s %7s %10s %8s %10s\n' program median_ms "quartiles_ms" ratio VmHWM_MiB Pss_MiB libraries
for label in "${labels[@]}"; do
  read -r median first third <<<"$(quartiles first_picture_ms "$work/$label.results")"
  read -r hwm _ <<<"$(quartiles hwm_kib "$work/$label.results")"
  read -r pss _ <<<"$(quartiles pss_kib "$work/$label.results")"
  read -r libraries _ <<<"$(quartiles libraries "$work/$label.results")"
  printf '%-16s %9s %8s..%-8s %6.2fx %10.2f %8.2f %10.0f\n' "$label" "$median" "$first" "$third" \
    "$(awk -v a="$median" -v b="$base_median" 'BEGIN { print a / b }')" \
    "$(awk -v k="$hwm" 'BEGIN { print k / 1024 }')" "$(awk -v k="$pss" 'BEGIN { print k / 1024 }')" "$libraries"
done
echo "libraries at the first picture (last run): $out/LABEL.maps"
