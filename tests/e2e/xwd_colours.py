#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""xwd_colours.py FILE: the number of distinct pixel values in an xwd dump."""
import struct
import sys

data = open(sys.argv[1], "rb").read()
fields = struct.unpack(">25I", data[:100])
header_size, width, height = fields[0], fields[4], fields[5]
bits_per_pixel, bytes_per_line, colour_count = fields[11], fields[12], fields[19]
start = header_size + 12 * colour_count
step = bits_per_pixel // 8
pixels = set()
for y in range(height):
    row = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
    pixels.update(row[i:i + step] for i in range(0, len(row), step))
print(len(pixels))
