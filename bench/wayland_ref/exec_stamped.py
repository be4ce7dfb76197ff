#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""exec_stamped.py PROGRAM: writes "exec MICROSECONDS" (the real-time clock)
on standard error and becomes PROGRAM, so what PROGRAM writes there next is
timed from its exec."""
import os
import sys
import time

sys.stderr.write(f"exec {time.time_ns() // 1000}\n")
sys.stderr.flush()
os.execv(sys.argv[1], sys.argv[1:])
