#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""desktop_libraries.py PROGRAM TOO_OLD_CLIENT X11_LINKED_IN: run under an X
display (tools/virtual_display.sh). With WAYLAND_DISPLAY set and a Wayland
library that cannot be loaded (an empty file in its place) or is too old (a
libwayland-client with one call), the program says so in one line on
standard error and opens its window on X11, with nothing of Wayland left
mapped; with WAYLAND_DISPLAY unset it loads nothing of Wayland at all.
Where the X11 libraries are loaded at run time (X11_LINKED_IN OFF), one that
cannot be loaded ends the program with status 1 and one line naming it."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

program, too_old_client, x11_linked_in = sys.argv[1], sys.argv[2], sys.argv[3] == "ON"
WAYLAND_MAPPED = ("libwayland", "libxkbcommon", "libffi")


def window_shown():
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Kvelm Orlimet$"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return found.returncode == 0 and found.stdout.strip() != ""


def mapped_wayland(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return sorted({line.split()[-1] for line in maps if any(name in line for name in WAYLAND_MAPPED)})


work = tempfile.mkdtemp()
failures = []
try:
    if shutil.which("xdotool") is None:
        print("SKIP: xdotool is not installed")
        sys.exit(77)
    app = os.path.join(work, "app")
    os.mkdir(app)
    shutil.copy(program, os.path.join(app, "orlimet"))
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    unloadable = os.path.join(work, "unloadable")
    os.mkdir(unloadable)
    open(os.path.join(unloadable, "libxkbcommon.so.0"), "w").close()
    too_old = os.path.join(work, "too-old")
    os.mkdir(too_old)
    shutil.copy(too_old_client, os.path.join(too_old, "libwayland-client.so.0"))
    no_x11 = os.path.join(work, "no-x11")
    os.mkdir(no_x11)
    open(os.path.join(no_x11, "libxcb-shm.so.0"), "w").close()

    # name, library folder (None: the system's), WAYLAND_DISPLAY, what the one line says (None: no line)
    cases = [
        ("xkbcommon unloadable", unloadable, "wayland-0", "libxkbcommon.so.0"),
        ("wayland-client too old", too_old, "wayland-0", "libwayland-client.so.0 has no "),
        ("no Wayland display", None, None, None),
    ]
    if not x11_linked_in:
        environment = {k: v for k, v in os.environ.items() if k != "WAYLAND_DISPLAY"}
        environment.update(XDG_RUNTIME_DIR=runtime, HOME=work, LD_LIBRARY_PATH=no_x11)
        run = subprocess.run([os.path.join(app, "orlimet")], cwd=app, env=environment, stderr=subprocess.PIPE,
                             text=True, timeout=10)
        lines = run.stderr.splitlines()
        if run.returncode != 1 or len(lines) != 1 or "cannot load libxcb-shm.so.0" not in lines[0]:
            failures.append(f"libxcb-shm unloadable: status {run.returncode}, said {lines}")
    for name, libraries, display, said in cases:
        environment = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "LD_LIBRARY_PATH")}
        environment.update(XDG_RUNTIME_DIR=runtime, HOME=work)
        if libraries is not None:
            environment["LD_LIBRARY_PATH"] = libraries
        if display is not None:
            environment["WAYLAND_DISPLAY"] = display
        run = subprocess.Popen([os.path.join(app, "orlimet")], cwd=app, env=environment,
                               stderr=subprocess.PIPE, text=True)
        deadline = time.monotonic() + 10
        while not window_shown() and run.poll() is None and time.monotonic() < deadline:
            time.sleep(0.05)
        if run.poll() is not None or not window_shown():
            run.kill()
            failures.append(f"{name}: no window on X11 ({run.communicate()[1].splitlines()})")
            continue
        still = mapped_wayland(run.pid)
        run.send_signal(signal.SIGTERM)
        try:
            _, err = run.communicate(timeout=5)
        except subprocess.TimeoutExpired:
            run.kill()
            _, err = run.communicate()
        lines = err.splitlines()
        if still:
            failures.append(f"{name}: Wayland mapped on X11: {still}")
        if run.returncode != 0:
            failures.append(f"{name}: status {run.returncode}")
        if said is None and lines:
            failures.append(f"{name}: said {lines}")
        if said is not None and (len(lines) != 1 or said not in lines[0] or "trying X11" not in lines[0]):
            failures.append(f"{name}: said {lines}, not one line about {said}")
finally:
    shutil.rmtree(work, ignore_errors=True)
for failure in failures:
    print("FAIL (desktop libraries):", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
