#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""first_commit.py LOG...: for each client log written
with WAYLAND_DEBUG=1 (and a first line "exec MICROSECONDS" from exec_stamped),
prints the milliseconds from exec to the first commit of a surface with a
buffer attached. libwayland stamps its lines with the real-time clock in
microseconds, modulo 2^32, written as milliseconds."""
import re
import sys

ATTACH = re.compile(r"^\[\s*(\d+)\.(\d{3})\]\s+-> wl_surface@(\d+)\.attach\(wl_buffer@")
COMMIT = re.compile(r"^\[\s*(\d+)\.(\d{3})\]\s+-> wl_surface@(\d+)\.commit\(\)")


def first_commit(path):
    exec_us, attached = None, set()
    for line in open(path, errors="replace"):
        if line.startswith("exec "):
            exec_us = int(line.split()[1]) % 2**32
            continue
        match = ATTACH.match(line)
        if match:
            attached.add(match.group(3))
            continue
        match = COMMIT.match(line)
        if match and match.group(3) in attached and exec_us is not None:
            commit_us = int(match.group(1)) * 1000 + int(match.group(2))
            return ((commit_us - exec_us) % 2**32) / 1000.0
    return None


for path in sys.argv[1:]:
    elapsed = first_commit(path)
    print("none" if elapsed is None else f"{elapsed:.2f}")
