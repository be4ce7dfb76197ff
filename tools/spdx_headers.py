#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""spdx_headers.py check|add SOURCE_DIR: every source and script file of the
project opens with its licence line, "SPDX-License-Identifier: MIT" in the
file's own comment: // for C and C++ (and Windows resource scripts), # for
shell, Python and CMake (after a shebang line where there is one), ; for
NSIS, and an XML comment after the XML declaration. check lists the files
without it and ends with 1 when there is any; add writes it into them.
The files are git's (tracked and new, not ignored); without git, every file
under SOURCE_DIR but build folders and hidden ones."""
import os
import subprocess
import sys

MARK = "SPDX-License-Identifier: MIT"


def comment_of(path):
    """The comment the licence line is written in, or None for a file that is no source or script."""
    name = os.path.basename(path)
    if name == "CMakeLists.txt" or name.endswith((".cmake", ".sh", ".py")):
        return "# "
    if name.endswith((".c", ".cpp", ".h", ".rc", ".rc.in")):
        return "// "
    if name.endswith((".nsi", ".nsi.in")):
        return "; "
    if name.endswith((".manifest", ".manifest.in")):
        return "<!-- "
    if "." not in name and first_line(path).startswith("#!"):
        return "# "  # a script without an extension
    return None


def first_line(path):
    try:
        with open(path, "rb") as f:
            return f.readline().decode("utf-8", "replace")
    except OSError:
        return ""


def line_of(comment):
    return f"<!-- {MARK} -->" if comment == "<!-- " else comment + MARK


def preamble_length(lines, comment):
    """How many lines come before the licence line: a shebang, or the XML declaration."""
    if lines and (lines[0].startswith("#!") or (comment == "<!-- " and lines[0].startswith("<?xml"))):
        return 1
    return 0


def has_mark(path, comment):
    with open(path, encoding="utf-8", errors="replace", newline="") as f:
        lines = f.read().splitlines()
    at = preamble_length(lines, comment)
    return len(lines) > at and lines[at].strip() == line_of(comment)


def add_mark(path, comment):
    with open(path, "rb") as f:
        data = f.read()
    text = data.decode("utf-8")
    lines = text.splitlines(keepends=True)
    at = preamble_length(lines, comment)
    ending = "\r\n" if lines and lines[0].endswith("\r\n") else "\n"
    lines.insert(at, line_of(comment) + ending)
    with open(path, "wb") as f:
        f.write("".join(lines).encode("utf-8"))


def project_files(source):
    try:
        listed = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                                check=True, capture_output=True).stdout
        names = sorted({n for n in listed.decode("utf-8").split("\0") if n})
        return [os.path.join(source, n) for n in names if os.path.isfile(os.path.join(source, n))]
    except (OSError, subprocess.CalledProcessError):
        found = []
        for folder, subfolders, files in os.walk(source):
            subfolders[:] = sorted(s for s in subfolders if not s.startswith(".") and not s.startswith("build"))
            found += [os.path.join(folder, f) for f in sorted(files)]
        return found


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("check", "add"):
        sys.exit(__doc__)
    source = sys.argv[2]
    missing = []
    for path in project_files(source):
        comment = comment_of(path)
        if comment is not None and not has_mark(path, comment):
            missing.append((path, comment))
    for path, comment in missing:
        if sys.argv[1] == "add":
            add_mark(path, comment)
        print(os.path.relpath(path, source))
    if sys.argv[1] == "check" and missing:
        print(f"{len(missing)} source or script files lack the line '{MARK}'", file=sys.stderr)
        sys.exit(1)


main()
