#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""mute_compositor.py PROGRAM: the program against a Wayland socket that
accepts and never answers (a stopped or stuck compositor), with no X display.
It must give up within its time limit with one line naming the compositor
and then the no-display line (status 1), and an end signal while it waits
must end it with status 0 at once."""
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

LIMIT_S = 2.0

program = sys.argv[1]
work = tempfile.mkdtemp()
failures = []
try:
    shutil.copy(program, os.path.join(work, "orlimet"))
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(os.path.join(runtime, "mute-0"))
    listener.listen(8)
    held = []  # accepted and never read or written

    def accept_forever():
        while True:
            held.append(listener.accept()[0])

    threading.Thread(target=accept_forever, daemon=True).start()
    environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    environment.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY="mute-0")

    def start():
        return subprocess.Popen([os.path.join(work, "orlimet")], cwd=work, env=environment,
                                stderr=subprocess.PIPE, text=True)

    began = time.monotonic()
    run = start()
    try:
        _, err = run.communicate(timeout=LIMIT_S + 5)
    except subprocess.TimeoutExpired:
        run.kill()
        _, err = run.communicate()
    took = time.monotonic() - began
    lines = err.splitlines()
    if run.returncode != 1 or took > LIMIT_S + 1.5 or len(lines) != 2 or \
            "\"mute-0\" did not answer" not in lines[0] or "cannot open the display" not in lines[1]:
        failures.append(f"no answer: status {run.returncode} after {took:.1f} s, said {lines}")

    for name in ("SIGTERM", "SIGINT", "SIGHUP"):
        run = start()
        time.sleep(0.3)
        sent = time.monotonic()
        run.send_signal(getattr(signal, name))
        try:
            _, err = run.communicate(timeout=1)
            if run.returncode != 0:
                failures.append(f"{name}: status {run.returncode}, said {err.splitlines()}")
        except subprocess.TimeoutExpired:
            run.kill()
            run.communicate()
            failures.append(f"{name}: still running 1 s later")
    if os.path.exists(os.path.join(work, "days.ini")):
        failures.append("days.ini was written")
finally:
    shutil.rmtree(work, ignore_errors=True)
for failure in failures:
    print("FAIL (mute compositor):", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
