#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The build-time picture decoder: 8-bit BMPs (plain and RLE8) and the icon
become top-row-first 0x00RRGGBB pixels; any file of another form stops the
build. Run as: decode_pictures_test.py TOOLS_DIR RESOURCES_DIR"""

import os
import re
import struct
import sys
import tempfile
import unittest

TOOLS, RESOURCES = sys.argv[1], sys.argv[2]
sys.path.insert(0, TOOLS)
import decode_pictures  # noqa: E402
import make_skin  # noqa: E402

PALETTE = [(73, 145, 197), (33, 123, 126), (42, 139, 155), (255, 0, 7)]
# Five wide (plain rows need padding), with runs and absolute stretches.
ROWS = [[0, 0, 0, 1, 1], [1, 2, 3, 0, 2], [3, 3, 2, 2, 0]]


def Rle8Row(row):
  """Runs of two or more as runs, three or more differing bytes in absolute
  mode (padded to a word), the rest as runs of one; then end of line. Another
  encoder than make_skin's, so the decoder meets other choices."""
  out, i = bytearray(), 0
  while i < len(row):
    run = 1
    while i + run < len(row) and row[i + run] == row[i] and run < 255:
      run += 1
    if run >= 2:
      out += bytes((run, row[i]))
      i += run
      continue
    literal = 1
    while (i + literal < len(row) and literal < 255 and
           (i + literal + 1 >= len(row) or row[i + literal] != row[i + literal + 1])):
      literal += 1
    chunk = row[i:i + literal]
    if literal >= 3:
      out += bytes((0, literal)) + bytes(chunk) + (b"\0" if literal % 2 else b"")
    else:
      for value in chunk:
        out += bytes((1, value))
    i += literal
  return bytes(out) + b"\0\0"


def Bmp8(palette, rows, rle):
  width, height = len(rows[0]), len(rows)
  if rle:
    pixels = b"".join(Rle8Row(row) for row in reversed(rows)) + b"\0\1"
  else:
    stride = (width + 3) // 4 * 4
    pixels = b"".join(bytes(row) + b"\0" * (stride - width) for row in reversed(rows))
  offset = 14 + 40 + 4 * len(palette)
  return (struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset) +
          struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1 if rle else 0, len(pixels), 2835, 2835,
                      len(palette), 0) +
          b"".join(bytes((b, g, r, 0)) for (r, g, b) in palette) + pixels)


def Icon(rows):
  """A one-image 24-bit icon: bottom-up DIB, height doubled, AND mask after."""
  size = len(rows)
  pixels = b"".join(bytes(c for (r, g, b) in row for c in (b, g, r)) for row in reversed(rows))
  body = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 24, 0, 0, 0, 0, 0, 0) + pixels + b"\0" * (4 * size)
  return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 24, len(body), 22) + body


def Gradient32():
  return [[(x * 8, y * 8, 100) for x in range(32)] for y in range(32)]


class DecodePicturesTest(unittest.TestCase):

  def Run(self, files):
    """Exit status and generated source for {file name: bytes}."""
    with tempfile.TemporaryDirectory() as folder:
      paths = []
      for name, blob in files.items():
        paths.append(os.path.join(folder, name))
        with open(paths[-1], "wb") as f:
          f.write(blob)
      output = os.path.join(folder, "out.cpp")
      status = decode_pictures.Main([output] + paths)
      if not os.path.exists(output):
        return status, None
      with open(output) as f:
        return status, f.read()

  def test_eight_bit_bmps_become_their_palette_colours_top_row_first(self):
    for rle in (False, True):
      with self.subTest(rle=rle):
        name, kind, width, height, rows = decode_pictures.Decode(self.Write(Bmp8(PALETTE, ROWS, rle)))
        self.assertEqual((kind, width, height), ("RT_BITMAP", 5, 3))
        self.assertEqual(rows, [[PALETTE[i] for i in row] for row in ROWS])
        status, text = self.Run({"SAMPLE.bmp": Bmp8(PALETTE, ROWS, rle)})
        self.assertEqual(status, 0)
        self.assertIn('{"SAMPLE", "RT_BITMAP", 5, 3, picture0}', text)
        pixels = re.findall(r"0x[0-9a-f]{6},", text)
        self.assertEqual(len(pixels), 15)
        self.assertEqual(pixels[1 * 5 + 2], "0xff0007,")  # 0x00RRGGBB

  def test_icon_image_becomes_pixels_top_row_first(self):
    name, kind, width, height, rows = decode_pictures.Decode(self.Write(Icon(Gradient32()), "I.ico"))
    self.assertEqual((name, kind, width, height), ("I", "RT_GROUP_ICON", 32, 32))
    self.assertEqual(rows[0][31], (248, 0, 100))
    self.assertEqual(rows[31][0], (0, 248, 100))
    self.assertEqual(rows, Gradient32())

  def test_files_of_any_other_form_stop_the_build(self):
    good_bmp, good_icon = Bmp8(PALETTE, ROWS, False), Icon(Gradient32())
    wrong_type = bytearray(good_icon)
    wrong_type[2] = 2  # a cursor file
    bad_offset = bytearray(good_icon)
    bad_offset[18] = 0x7F
    eight_bit = bytearray(good_icon)
    eight_bit[6 + 16 + 14] = 8
    four_bit = bytearray(good_bmp)
    four_bit[28] = 4
    cases = {
        "empty.bmp": b"", "text.bmp": b"not a bitmap at all", "cut.bmp": good_bmp[:30],
        "four_bit.bmp": bytes(four_bit), "short_row.bmp": Bmp8(PALETTE, [ROWS[0], ROWS[1][:4], ROWS[2]], True),
        "outside_palette.bmp": Bmp8(PALETTE, [ROWS[0], ROWS[1], [3, 3, 2, 2, 4]], False),
        "empty.ico": b"", "cut.ico": good_icon[:21], "short.ico": good_icon[:-20],
        "cursor.ico": bytes(wrong_type), "offset.ico": bytes(bad_offset), "eight_bit.ico": bytes(eight_bit),
        "picture.png": b"\x89PNG\r\n\x1a\n",
    }
    for name, blob in cases.items():
      with self.subTest(name=name):
        self.assertEqual(self.Run({name: blob})[0], 1)

  def test_committed_pictures_decode_with_their_sizes(self):
    files = sorted(os.path.join(RESOURCES, f) for f in os.listdir(RESOURCES) if f.endswith((".bmp", ".ico")))
    decoded = {name: (kind, width, height) for name, kind, width, height, _ in map(decode_pictures.Decode, files)}
    expected = {name: ("RT_BITMAP", width, height) for name, width, height, _, _ in make_skin.PICTURES}
    expected.update({name: ("RT_BITMAP", width, height) for name, width, height in make_skin.CONTRAST_PICTURES})
    expected["MAINICON"] = ("RT_GROUP_ICON", 32, 32)
    self.assertEqual(decoded, expected)

  def Write(self, blob, name="SAMPLE.bmp"):
    folder = tempfile.mkdtemp()
    self.addCleanup(lambda: (os.remove(os.path.join(folder, name)), os.rmdir(folder)))
    with open(os.path.join(folder, name), "wb") as f:
      f.write(blob)
    return os.path.join(folder, name)


if __name__ == "__main__":
  unittest.main(argv=sys.argv[:1])
