#!/usr/bin/env python3
"""icon_to_png.py ICO SIZE PNG: the first image of an ICO (24- or 32-bit) scaled
to SIZE x SIZE with bilinear filtering, written as PNG. Standard library only."""
import struct
import sys
import zlib


def read_icon(data):
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    if kind != 1 or count < 1:
        raise ValueError("not an icon")
    width, height, _, _, _, _, size, offset = struct.unpack_from("<BBBBHHII", data, 6)
    header = struct.unpack_from("<IiiHHIIiiII", data, offset)
    dib_width, dib_height, bits = header[1], header[2] // 2, header[4]
    if bits not in (24, 32):
        raise ValueError("only 24- and 32-bit icons")
    stride = ((dib_width * bits + 31) // 32) * 4
    pixels_at = offset + header[0]
    rows = []
    for row in range(dib_height):
        start = pixels_at + (dib_height - 1 - row) * stride
        line = []
        for x in range(dib_width):
            b, g, r = data[start + x * bits // 8:start + x * bits // 8 + 3]
            line.append((r, g, b))
        rows.append(line)
    return rows


def scale(rows, size):
    height, width = len(rows), len(rows[0])
    out = []
    for y in range(size):
        sy = min(max((y + 0.5) * height / size - 0.5, 0), height - 1)
        y0 = int(sy); y1 = min(y0 + 1, height - 1); fy = sy - y0
        line = []
        for x in range(size):
            sx = min(max((x + 0.5) * width / size - 0.5, 0), width - 1)
            x0 = int(sx); x1 = min(x0 + 1, width - 1); fx = sx - x0
            pixel = []
            for c in range(3):
                top = rows[y0][x0][c] * (1 - fx) + rows[y0][x1][c] * fx
                bottom = rows[y1][x0][c] * (1 - fx) + rows[y1][x1][c] * fx
                pixel.append(int(round(top * (1 - fy) + bottom * fy)))
            line.append(tuple(pixel))
        out.append(line)
    return out


def png(rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(c for p in line for c in p) for line in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as f:
        rows = read_icon(f.read())
    with open(sys.argv[3], "wb") as f:
        f.write(png(scale(rows, int(sys.argv[2]))))


if __name__ == "__main__":
    main()
