#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Peak memory of the window and of orlimet-days (--upcoming, the listing with
# its explanations, --ics) on big day files (8, 32 and 64 MiB, the largest a
# day file may be), beside the file's size:
#   bench/big_day_file/peak_memory.py BUILD [MIB ...]
# BUILD: a build folder of the portable layout (shell/orlimet,
# orlimet_days/orlimet-days, bench/first_picture/first_picture). Each
# section holds day lines up to its 32,767-character limit, then as many
# again past it, with comments and lines without a day key among them: what
# a file edited by hand over years holds. The window runs on a private Xvfb
# from a folder of its own with the file beside it; its peak is VmHWM at its
# first picture's settling, orlimet-days' its maximum resident set.
import os
import shutil
import subprocess
import sys
import tempfile

SECTION_LIMIT = 32767


def write_day_file(path, size):
    # A section at a time: this process stays small, for the peak of a
    # child counts the memory of the process it was started from.
    total, section = 0, 0
    russian_day = "\xc4\xe5\xed\xfc".encode("latin-1")
    with open(path, "wb") as out:
        while total < size:
            section += 1
            lines = [b"[Group %d#\xc3\xf0\xf3\xef\xef\xe0]" % section]
            used, day, passed = 1, 1, 0
            while passed < SECTION_LIMIT:
                line = b"%d=%s %d of the group#Day %d of the group" % (day, russian_day, day, day)
                if day % 7 == 0:
                    lines.append(b"; a note on day %d, kept by hand" % day)
                if day % 11 == 0:
                    lines.append(b"a line without a day key")
                if used + len(line) + 1 > SECTION_LIMIT:
                    passed += len(line) + 1
                else:
                    used += len(line) + 1
                lines.append(line)
                day = day % 366 + 1
            block = (b"\r\n".join(lines) + b"\r\n\r\n")[:size - total]
            out.write(block)
            total += len(block)


def window_peak(build, folder, path, display):
    app = os.path.join(folder, "window")
    os.makedirs(app)
    shutil.copy(os.path.join(build, "shell", "orlimet"), app)
    shutil.copy(path, os.path.join(app, "days.ini"))
    tool = os.path.join(build, "bench", "first_picture", "first_picture")
    result = subprocess.run([tool, "-t", "60", "--", os.path.join(app, "orlimet")], cwd=app,
                            env=dict(os.environ, DISPLAY=display), capture_output=True, text=True, check=True)
    fields = dict(field.split("=", 1) for field in result.stdout.split() if "=" in field)
    shutil.rmtree(app)
    return int(fields["hwm_kib"])


def command_peak(command):
    null = os.open(os.devnull, os.O_WRONLY)
    try:
        pid = os.posix_spawn(command[0], command, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, null, 1), (os.POSIX_SPAWN_DUP2, null, 2)])
    finally:
        os.close(null)
    _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s ended with %d" % (" ".join(command), os.waitstatus_to_exitcode(status)))
    # The larger of the child's own peak and this process's at the start.
    return usage.ru_maxrss


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__ if __doc__ else "usage: peak_memory.py BUILD [MIB ...]")
    build = os.path.realpath(sys.argv[1])
    sizes = sorted(int(size) for size in sys.argv[2:]) or [8, 32, 64]
    if shutil.which("Xvfb") is None:
        print("cannot measure: Xvfb is missing", file=sys.stderr)
        sys.exit(77)
    with tempfile.TemporaryDirectory() as folder:
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp"], pass_fds=[write_end],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        display = ":" + os.read(read_end, 16).decode().strip()
        try:
            modes = [("--upcoming", ["--upcoming"]), ("listing", []), ("--ics", ["--ics"])]
            days = os.path.join(build, "orlimet_days", "orlimet-days")
            print("peak kB (ratio to the file); a peak below %d kB is this script's own"
                  % command_peak(["/bin/true"]))
            print("%8s %10s %18s" % ("file_MiB", "file_kB", "window") +
                  "".join(" %18s" % label for label, _ in modes))
            for size in sizes:
                path = os.path.join(folder, "days.ini")
                write_day_file(path, size * 1024 * 1024)
                kilobytes = os.path.getsize(path) / 1024
                peaks = [window_peak(build, folder, path, display)]
                peaks += [command_peak([days, *arguments, path]) for _, arguments in modes]
                print("%8d %10d" % (size, kilobytes) +
                      "".join(" %10d (%4.2fx)" % (peak, peak / kilobytes) for peak in peaks))
        finally:
            xvfb.terminate()
            xvfb.wait()


if __name__ == "__main__":
    main()
