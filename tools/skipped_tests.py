#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""skipped_tests.py JUNIT_FILE...: the tests ctest skipped (its --output-junit
files), one line each: "BUILD/NAME<TAB>REASON<TAB>here|could", BUILD the
folder of the file (the build folder), REASON the case's own words. A case that says it cannot do something here ("cannot ... here":
a container's or an ordinary user's limit) is "here"; any other skip
("could") is of a case that could have run: a package missing, a helper
that did not start."""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree


def Reason(output):
    # The end-to-end scripts: "SKIP (case): why"; GoogleTest: "Skipped" then why.
    lines = [line.strip() for line in output.splitlines() if line.strip()]
    for line in reversed(lines):
        found = re.match(r"SKIP(?: \([^)]*\))?:\s*(.*)", line)
        if found:
            return found.group(1)
    for index, line in enumerate(lines):
        if line.endswith("Skipped") and index + 1 < len(lines):
            return lines[index + 1]
    return lines[-1] if lines else "no reason given"


def main():
    for path in sys.argv[1:]:
        try:
            suite = ElementTree.parse(path).getroot()
        except (OSError, ElementTree.ParseError):
            continue
        for case in suite.iter("testcase"):
            if case.find("skipped") is None:
                continue
            output = case.findtext("system-out") or ""
            reason = " ".join(Reason(output).split())
            where = "here" if re.search(r"\bcannot\b.*\bhere\b", reason) else "could"
            build = os.path.basename(os.path.dirname(os.path.abspath(path)))
            print("%s/%s\t%s\t%s" % (build, case.get("name"), reason, where))


main()
