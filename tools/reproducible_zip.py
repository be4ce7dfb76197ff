#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""reproducible_zip.py ZIP DATE FOLDER FILE...: writes ZIP holding each FILE
as FOLDER/<its name>, in name order, every entry dated DATE (seconds since
1970 as SOURCE_DATE_EPOCH gives them, or YYYY-MM-DD for midnight UTC) and with nothing of the build machine in it: no access or change times, no
owner, the same permissions for all. Two builds of one source in two folders
give the same bytes. Python 3 standard library only."""
import calendar
import os
import sys
import time
import zipfile


def Seconds(date):
    if date.isdigit():
        return int(date)
    return calendar.timegm(time.strptime(date, "%Y-%m-%d"))


def Main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    target, epoch, folder, files = argv[0], Seconds(argv[1]), argv[2], argv[3:]
    # ZIP's dates are local-time fields from 1980 on; UTC is written as it stands.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    temporary = target + ".part"
    with zipfile.ZipFile(temporary, "w") as archive:
        for path in sorted(files, key=lambda p: os.path.basename(p).encode()):
            entry = zipfile.ZipInfo(folder + "/" + os.path.basename(path), date_time=stamp)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 0  # MS-DOS: no Unix owner or mode
            entry.external_attr = 0x20  # the archive bit, as Windows' own zips have it
            with open(path, "rb") as f:
                archive.writestr(entry, f.read(), compresslevel=9)
    os.replace(temporary, target)
    return 0


if __name__ == "__main__":
    sys.exit(Main(sys.argv[1:]))
