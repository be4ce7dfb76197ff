#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""same_picture.py SHOT EXPECTED [FACTOR]: exit 0 when both pictures hold the
same size and pixels (EXPECTED enlarged FACTOR times, pixel for pixel, when
given); otherwise says how many pixels differ and where the first is. Each
is a binary PPM, or an X window dump (.xwd) of a true-colour window."""
import struct
import sys


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height, byte_order = fields[0], fields[4], fields[5], fields[7]
    bits_per_pixel, bytes_per_line, colour_count = fields[11], fields[12], fields[19]
    masks = fields[14:17]
    if bits_per_pixel != 32:
        sys.exit(f"{path}: {bits_per_pixel} bits a pixel, not 32")
    start = header_size + 12 * colour_count
    order = "<" if byte_order == 0 else ">"
    shifts = [(mask & -mask).bit_length() - 1 for mask in masks]
    rgb = bytearray()
    for y in range(height):
        row = data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        for (value,) in struct.iter_unpack(order + "I", row):
            rgb += bytes((value & mask) >> shift for mask, shift in zip(masks, shifts))
    return width, height, bytes(rgb)


def read_ppm(path):
    data = open(path, "rb").read()
    fields, position = [], 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[position + 1:position + 1 + width * height * 3]


def enlarged(picture, factor):
    width, height, rgb = picture
    rows = []
    for y in range(height):
        row = b"".join(rgb[(y * width + x) * 3:(y * width + x) * 3 + 3] * factor for x in range(width))
        rows.append(row * factor)
    return width * factor, height * factor, b"".join(rows)


def read(path):
    return read_xwd(path) if path.endswith(".xwd") else read_ppm(path)


shot = read(sys.argv[1])
expected = read(sys.argv[2])
if len(sys.argv) > 3:
    expected = enlarged(expected, int(sys.argv[3]))
if shot[:2] != expected[:2]:
    sys.exit(f"size {shot[0]}x{shot[1]}, expected {expected[0]}x{expected[1]}")
if shot[2] != expected[2]:
    width = shot[0]
    differing = [i // 3 for i in range(0, len(shot[2]), 3) if shot[2][i:i + 3] != expected[2][i:i + 3]]
    first = differing[0]
    sys.exit(f"{len(differing)} pixels differ, the first at {first % width},{first // width}: "
             f"{tuple(shot[2][first * 3:first * 3 + 3])} instead of {tuple(expected[2][first * 3:first * 3 + 3])}")
