#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""windows_xwd.py: reads an xwd dump of a window (24-bit, as Xvfb gives).
  windows_xwd.py pixels FILE X,Y...    prints "R,G,B" for each point, one a line
  windows_xwd.py rows FILE Y0 Y1       prints a digest of the rows Y0..Y1-1
  windows_xwd.py skin FILE RESOURCES [close-hover]
                                       checks the skin at chosen points against
                                       the committed pictures; exit 1 on a miss
  windows_xwd.py png FILE OUT.png      writes the picture as PNG, to look at
"""
import hashlib
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import make_skin  # noqa: E402

LEFT_BAND = (73, 145, 197)
RIGHT_AREA = (33, 123, 126)
LINE = (42, 139, 155)


def picture(resources, name):
    with open(os.path.join(resources, name + ".bmp"), "rb") as f:
        width, height, _, palette, rows = make_skin.ReadBmp(f.read())
    return lambda x, y: tuple(palette[rows[y][x]])


def skin_probes(resources, close_hover):
    """(window point, expected colour, what) for points no control covers."""
    back, bottom, cross = (picture(resources, name) for name in ("BACK", "BOTTOM", "X"))
    probes = [((5, 100), LEFT_BAND, "left band"), ((0, 200), LEFT_BAND, "left band"),
              ((386, 100), RIGHT_AREA, "right area"), ((390, 200), RIGHT_AREA, "right area"),
              ((382, 70), LINE, "line"), ((383, 200), LINE, "line")]
    probes += [((x, y), bottom(x, y - 313), "BOTTOM") for x, y in ((0, 313), (200, 330), (390, 348), (30, 340))]
    probes += [((x, y), back(x, y), "BACK") for x, y in ((100, 10), (390, 58), (100, 50), (200, 5))]
    if close_hover:
        probes += [((379 + x, 6 + y), cross(x, y), "X") for x, y in ((0, 0), (3, 4), (7, 8))]
    else:
        probes += [((382, 10), back(382, 10), "BACK")]
    return probes


def read(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask, colour_count = fields[14], fields[15], fields[16], fields[19]
    start = header_size + 12 * colour_count
    step = bits_per_pixel // 8

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    def pixel(x, y):
        at = start + y * bytes_per_line + x * step
        value = int.from_bytes(data[at:at + step], "big" if byte_order else "little")
        return tuple((value & mask) >> shift(mask) for mask in (red_mask, green_mask, blue_mask))

    return width, height, pixel


def main():
    command, path = sys.argv[1], sys.argv[2]
    width, height, pixel = read(path)
    if command == "skin":
        misses = 0
        for (x, y), expected, what in skin_probes(sys.argv[3], sys.argv[4:] == ["close-hover"]):
            if pixel(x, y) != tuple(expected):
                print("at %d,%d (%s): %s, expected %s" % (x, y, what, pixel(x, y), tuple(expected)))
                misses += 1
        sys.exit(1 if misses else 0)
    elif command == "pixels":
        for point in sys.argv[3:]:
            x, y = (int(v) for v in point.split(","))
            print("%d,%d,%d" % pixel(x, y))
    elif command == "rows":
        digest = hashlib.sha1()
        for y in range(int(sys.argv[3]), int(sys.argv[4])):
            digest.update(bytes(c for x in range(width) for c in pixel(x, y)))
        print(digest.hexdigest())
    elif command == "png":
        raw = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))
        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
        open(sys.argv[3], "wb").write(png)
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main()
