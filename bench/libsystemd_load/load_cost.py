#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What loading libsystemd (as the window does after its first picture, to
ask whether accessibility is on) costs a process: the dlopen's time and the
growth of its proportional set size (Pss), private pages, resident set and
peak resident set, each run in a fresh process; medians of RUNS (11):
  bench/libsystemd_load/load_cost.py [RUNS]
Pss counts each shared page over the processes that map it: it falls as
more processes of the machine have libsystemd mapped (printed too)."""
import ctypes
import glob
import statistics
import subprocess
import sys
import time


def figures():
    rollup = dict(line.split(":", 1) for line in open("/proc/self/smaps_rollup").read().splitlines()[1:])
    status = dict(line.split(":", 1) for line in open("/proc/self/status"))
    kib = lambda text: int(text.split()[0])
    return {"Pss": kib(rollup["Pss"]), "Private": kib(rollup["Private_Clean"]) + kib(rollup["Private_Dirty"]),
            "Rss": kib(rollup["Rss"]), "VmHWM": kib(status["VmHWM"])}


def once():
    before = figures()
    start = time.perf_counter()
    ctypes.CDLL("libsystemd.so.0", mode=ctypes.RTLD_LOCAL)
    milliseconds = (time.perf_counter() - start) * 1000
    after = figures()
    print(milliseconds, *(after[key] - before[key] for key in ("Pss", "Private", "Rss", "VmHWM")))


def mapping_processes():
    count = 0
    for maps in glob.glob("/proc/[0-9]*/maps"):
        try:
            count += "libsystemd.so" in open(maps).read()
        except OSError:
            pass
    return count


if len(sys.argv) > 1 and sys.argv[1] == "--once":
    once()
    sys.exit(0)
runs = int(sys.argv[1]) if len(sys.argv) > 1 else 11
print(f"processes with libsystemd mapped: {mapping_processes()}")
rows = [list(map(float, subprocess.run([sys.executable, __file__, "--once"], capture_output=True, text=True,
                                        check=True).stdout.split())) for _ in range(runs)]
columns = list(zip(*rows))
print(f"dlopen median {statistics.median(columns[0]):.2f} ms ({min(columns[0]):.2f}..{max(columns[0]):.2f}), {runs} runs")
for name, values in zip(("Pss", "Private", "Rss", "VmHWM"), columns[1:]):
    print(f"{name:8} +{statistics.median(values):.0f} kB")
