#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""near_picture.py SHOT.xwd EXPECTED.ppm: exit 0 when a window dump of any
depth (a TrueColor visual's masks or a colormap's entries) shows the picture
with the colours a screen of few colours can give: of the same size, not
flat, and its header strip (the top 24 rows) near the full-colour one."""
import struct
import sys

HEADER_ROWS = 24
NEAR = 32  # mean difference a channel may have in the header, out of 255 (a 2-bit channel is up to 42 off)


def read_ppm(path):
    """A binary PPM as written by start_picture: P6, width, height, 255, one space or newline each."""
    data = open(path, "rb").read()
    magic, width, height, maximum = data.split(maxsplit=4)[:4]
    if magic != b"P6" or maximum != b"255":
        sys.exit(f"{path}: not an 8-bit binary PPM")
    width, height = int(width), int(height)
    return width, height, data[len(data) - width * height * 3:]


def read_any_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height, byte_order = fields[0], fields[4], fields[5], fields[7]
    bits_per_pixel, bytes_per_line, visual_class, colour_count = fields[11], fields[12], fields[13], fields[19]
    masks = fields[14:17]
    colours = {}
    for i in range(colour_count):
        pixel, red, green, blue = struct.unpack(">IHHH", data[header_size + 12 * i:header_size + 12 * i + 10])
        colours[pixel] = (red >> 8, green >> 8, blue >> 8)
    start = header_size + 12 * colour_count
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"
    true_colour = visual_class in (4, 5)  # TrueColor, DirectColor
    shifts = [(mask & -mask).bit_length() - 1 for mask in masks]
    rgb = []
    for y in range(height):
        row = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        for x in range(width):
            value = int.from_bytes(row[x * step:x * step + step], order)
            if true_colour:
                rgb.append(tuple(((value & m) >> s) * 255 // (m >> s) for m, s in zip(masks, shifts)))
            else:
                rgb.append(colours.get(value, (0, 0, 0)))
    return width, height, rgb


if __name__ == "__main__":
    width, height, shot = read_any_xwd(sys.argv[1])
    expected_width, expected_height, expected_bytes = read_ppm(sys.argv[2])
    if (width, height) != (expected_width, expected_height):
        sys.exit(f"size {width}x{height}, expected {expected_width}x{expected_height}")
    if len(set(shot)) < 8:
        sys.exit(f"a flat picture: {len(set(shot))} colours")
    count = width * HEADER_ROWS
    for channel, name in enumerate(("red", "green", "blue")):
        difference = sum(abs(shot[i][channel] - expected_bytes[i * 3 + channel]) for i in range(count)) / count
        if difference > NEAR:
            sys.exit(f"the header's {name} is {difference:.1f} away from the full-colour picture's on average")
