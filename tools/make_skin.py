#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the window's skin pictures and the program icon into resources/.

Writes BACK, BOTTOM, GRADIENT, X, _ and linkKvelm as 8-bit palette BMPs
(run-length encoded, X stored plain) and MAINICON.ico (one 32 x 32 24-bit
image); and the high-contrast look's pictures, CONTRASTBACK, CONTRASTBOTTOM,
CONTRASTX, CONTRAST_ and CONTRASTLINK, each in three role colours only
(background, text, link) that the window paints in the desktop's own
colours; with --icons, the same icon drawn at each of the desktop's sizes. Everything is drawn here from code with integer and plain float
arithmetic only, so every run on every machine gives the same bytes.

  make_skin.py [DIR]            write the pictures into DIR (default: resources/)
  make_skin.py --check DIR      regenerate in memory, compare byte for byte
  make_skin.py --verify DIR     check sizes, palettes, compression and colours
  make_skin.py --preview DIR    write 4x PNG previews and a mock window into DIR
  make_skin.py --icons DIR      write the desktop's icons, orlimet-SIZE.png, into DIR
  make_skin.py --windows-icon FILE  write the .exe's icon, every Windows size in one .ico

Python 3 standard library only.
"""

import os
import struct
import sys
import zlib

# ---------------------------------------------------------------------------
# Colours the window's painting relies on.

BODY_LEFT = (73, 145, 197)
BODY_RIGHT = (33, 123, 126)
BODY_LINE = (42, 139, 155)
GRADIENT_STOPS = [(73, 145, 197), (70, 144, 185), (62, 138, 171), (55, 136, 158),
                  (44, 130, 141), (35, 125, 129), (33, 123, 126)]
BOTTOM_LETTERS = (14, 122, 190)
LINK_LETTERS = (11, 135, 206)
SELECTOR_TEXT = (202, 202, 255)

WINDOW_WIDTH = 391
HEADER_HEIGHT = 59
BODY_HEIGHT = 290
STRIP_TOP = 254  # body row where BOTTOM starts
LINK_X, LINK_Y, LINK_W, LINK_H = 218, 13, 114, 9  # in BOTTOM
CLOSE_GLYPH = (379, 6, 8, 9)  # in BACK
MINIMIZE_MARK = (362, 10, 7, 4)  # where _ lands in BACK

# (name, width, height, palette size, run-length encoded)
PICTURES = [
    ("BACK", 391, 59, 192, True),
    ("BOTTOM", 391, 36, 180, True),
    ("GRADIENT", 10, 16, 22, True),
    ("X", 8, 9, 70, False),
    ("_", 7, 4, 35, True),
    ("linkKvelm", 114, 9, 64, True),
]

# The high-contrast look's pictures: the skin's places and sizes, plain, in
# three role colours that the window replaces with the look's colours.
ROLE_BACKGROUND = (0, 0, 0)
ROLE_TEXT = (255, 255, 255)
ROLE_LINK = (255, 255, 0)
ROLES = [ROLE_BACKGROUND, ROLE_TEXT, ROLE_LINK]

CONTRAST_PICTURES = [
    ("CONTRASTBACK", 391, 59),
    ("CONTRASTBOTTOM", 391, 36),
    ("CONTRASTX", 8, 9),
    ("CONTRAST_", 7, 4),
    ("CONTRASTLINK", 114, 9),
]

# ---------------------------------------------------------------------------
# Small helpers on colours and images. An image is a list of rows of (r, g, b).


def Clamp(value):
  return 0 if value < 0 else 255 if value > 255 else int(value + 0.5)


def Mix(a, b, t):
  """a blended towards b by t (0..1)."""
  return tuple(Clamp(a[i] + (b[i] - a[i]) * t) for i in range(3))


def Blank(width, height, colour=(0, 0, 0)):
  return [[colour] * width for _ in range(height)]


def Crop(image, x, y, width, height):
  return [row[x:x + width] for row in image[y:y + height]]


class Random:
  """A small linear congruential generator: the same numbers everywhere."""

  def __init__(self, seed):
    self.state = seed & 0xFFFFFFFF

  def Next(self, limit):
    self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
    return (self.state >> 8) % limit


def CircleCoverage(px, py, cx, cy, radius):
  """Share of pixel (px, py) inside the circle, sampled on a 4 x 4 grid."""
  inside = 0
  for sy in range(4):
    for sx in range(4):
      dx = px + (sx + 0.5) / 4 - cx
      dy = py + (sy + 0.5) / 4 - cy
      if dx * dx + dy * dy <= radius * radius:
        inside += 1
  return inside / 16


def SegmentCoverage(px, py, x0, y0, x1, y1, half_width):
  """Share of pixel (px, py) within half_width of the segment, 4 x 4 samples."""
  inside = 0
  ex, ey = x1 - x0, y1 - y0
  length2 = ex * ex + ey * ey
  for sy in range(4):
    for sx in range(4):
      qx = px + (sx + 0.5) / 4 - x0
      qy = py + (sy + 0.5) / 4 - y0
      t = max(0.0, min(1.0, (qx * ex + qy * ey) / length2))
      dx, dy = qx - t * ex, qy - t * ey
      if dx * dx + dy * dy <= half_width * half_width:
        inside += 1
  return inside / 16


# ---------------------------------------------------------------------------
# The pixel font: 7 rows, no descenders; '#' is ink.

GLYPHS = {
    " ": ["...", "...", "...", "...", "...", "...", "..."],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "S": [".###", "#...", "#...", ".##.", "...#", "...#", "###."],
    "a": ["....", "....", ".##.", "...#", ".###", "#..#", ".###"],
    "c": ["....", "....", ".###", "#...", "#...", "#...", ".###"],
    "e": ["....", "....", ".##.", "#..#", "####", "#...", ".###"],
    "f": ["..#", ".#.", "###", ".#.", ".#.", ".#.", ".#."],
    "i": ["#", ".", "#", "#", "#", "#", "#"],
    "l": ["#.", "#.", "#.", "#.", "#.", "#.", ".#"],
    "m": [".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"],
    "o": ["....", "....", ".##.", "#..#", "#..#", "#..#", ".##."],
    "r": ["....", "....", "#.##", "##..", "#...", "#...", "#..."],
    "t": [".#.", ".#.", "###", ".#.", ".#.", ".#.", "..#"],
    "v": [".....", ".....", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    "w": [".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."],
    "0": [".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."],
    "1": [".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"],
    "2": [".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"],
    "6": [".##.", "#...", "#...", "###.", "#..#", "#..#", ".##."],
    ".": [".", ".", ".", ".", ".", ".", "#"],
    "(": [".#", "#.", "#.", "#.", "#.", "#.", ".#"],
    ")": ["#.", ".#", ".#", ".#", ".#", ".#", "#."],
    "*": ["..", "..", "..", "##", "##", "..", ".."],  # a middle dot
}

# Bold forms where smearing a glyph by one pixel would close its gaps.
BOLD_GLYPHS = {
    "m": ["........", "........", "#######.", "##.##.##", "##.##.##", "##.##.##", "##.##.##"],
    "w": ["........", "........", "##.##.##", "##.##.##", "##.##.##", "##.##.##", ".######."],
    ".": ["..", "..", "..", "..", "..", "##", "##"],
}

# The small digits of the header's pattern, 3 x 5.
SMALL_DIGITS = {
    "0": [".#.", "#.#", "#.#", "#.#", ".#."],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
}


def TextMask(text, tracking=1, bold=False, space=None):
  """The ink of a text as a list of rows of 0/1, 7 rows high."""
  columns = []
  for index, char in enumerate(text):
    glyph = BOLD_GLYPHS[char] if bold and char in BOLD_GLYPHS else GLYPHS[char]
    width = len(glyph[0])
    if char == " " and space is not None:
      width = space
    rows = [[1 if (x < len(glyph[0]) and glyph[y][x] == "#") else 0 for x in range(width)]
            for y in range(7)]
    if bold and char != " " and char not in BOLD_GLYPHS:
      rows = [row + [0] for row in rows]
      rows = [[row[x] | (row[x - 1] if x > 0 else 0) for x in range(len(row))] for row in rows]
    if index > 0:
      columns.extend([[0] * 7] * tracking)
    for x in range(len(rows[0])):
      columns.append([rows[y][x] for y in range(7)])
  return [[columns[x][y] for x in range(len(columns))] for y in range(7)]


def Scale2x(mask):
  """Doubles a 0/1 mask with the Scale2x rule, which rounds off diagonal steps."""
  height, width = len(mask), len(mask[0])

  def At(x, y):
    if 0 <= x < width and 0 <= y < height:
      return mask[y][x]
    return 0

  out = [[0] * (2 * width) for _ in range(2 * height)]
  for y in range(height):
    for x in range(width):
      e = mask[y][x]
      b, d, f, h = At(x, y - 1), At(x - 1, y), At(x + 1, y), At(x, y + 1)
      if b != h and d != f:
        e0 = d if d == b else e
        e1 = f if b == f else e
        e2 = d if d == h else e
        e3 = f if h == f else e
      else:
        e0 = e1 = e2 = e3 = e
      out[2 * y][2 * x], out[2 * y][2 * x + 1] = e0, e1
      out[2 * y + 1][2 * x], out[2 * y + 1][2 * x + 1] = e2, e3
  return out


def Scale3x(mask):
  """Triples a 0/1 mask with the Scale3x rule."""
  height, width = len(mask), len(mask[0])

  def At(x, y):
    if 0 <= x < width and 0 <= y < height:
      return mask[y][x]
    return 0

  out = [[0] * (3 * width) for _ in range(3 * height)]
  for y in range(height):
    for x in range(width):
      a, b, c = At(x - 1, y - 1), At(x, y - 1), At(x + 1, y - 1)
      d, e, f = At(x - 1, y), At(x, y), At(x + 1, y)
      g, h, i = At(x - 1, y + 1), At(x, y + 1), At(x + 1, y + 1)
      if b != h and d != f:
        cells = [
            d if d == b else e,
            b if (d == b and e != c) or (b == f and e != a) else e,
            f if b == f else e,
            d if (d == b and e != g) or (d == h and e != a) else e,
            e,
            f if (b == f and e != i) or (h == f and e != c) else e,
            d if d == h else e,
            h if (d == h and e != i) or (h == f and e != g) else e,
            f if h == f else e,
        ]
      else:
        cells = [e] * 9
      for k in range(9):
        out[3 * y + k // 3][3 * x + k % 3] = cells[k]
  return out


def MaskWidth(mask):
  return len(mask[0])


# ---------------------------------------------------------------------------
# BACK: the header.


def HeaderBackground(x, y):
  """Dark purple-blue on the left to teal on the right, a little darker low down."""
  left, right = (40, 28, 108), (20, 116, 130)
  t = x / (WINDOW_WIDTH - 1)
  # Ease the blend so the purple holds a little longer on the left.
  t = t * t * (3 - 2 * t) * 0.7 + t * 0.3
  colour = Mix(left, right, t)
  shade = 1.0 - 0.16 * (y / (HEADER_HEIGHT - 1))
  return tuple(Clamp(c * shade) for c in colour)


def ButtonFace(x, y, cx, cy, radius, top, bottom):
  """A round button lit from the top left."""
  dx, dy = x + 0.5 - cx, y + 0.5 - cy
  t = (dy / radius + 1) / 2 * 0.75 + (dx / radius + 1) / 2 * 0.25
  t = max(0.0, min(1.0, t))
  colour = Mix(top, bottom, t)
  # A soft darker rim.
  distance = (dx * dx + dy * dy) ** 0.5
  if distance > radius - 1.2:
    colour = Mix(colour, bottom, 0.45)
  return colour


MINIMIZE_CENTRE = (366.0, 10.5)
CLOSE_CENTRE = (383.0, 10.5)
BUTTON_RADIUS = 5.4
CROSS_ARMS = [((380.6, 8.1), (385.4, 12.9)), ((385.4, 8.1), (380.6, 12.9))]
BAR = (363, 12, 6)  # x, row, length of the minimize bar

SOFT_FACE = ((176, 218, 244), (92, 164, 216))
SOFT_MARK = (52, 104, 172)
STRONG_FACE = ((124, 206, 248), (38, 150, 218))
STRONG_MARK = (14, 85, 193)


def ButtonPixel(x, y, centre, face, mark, kind):
  """The button's own colour at (x, y), the mark drawn in."""
  colour = ButtonFace(x, y, centre[0], centre[1], BUTTON_RADIUS, face[0], face[1])
  if kind == "close":
    ink = max(SegmentCoverage(x, y, a[0], a[1], b[0], b[1], 0.72) for a, b in CROSS_ARMS)
    colour = Mix(colour, mark, ink)
  elif y == BAR[1] and BAR[0] <= x < BAR[0] + BAR[2]:
    colour = mark
  return colour


NAME_BASE = 22  # last row of the name's letters


def NameLettering():
  """(mask, left, top) of "Kvelm" and of "Orlimet", ending at x 344."""
  big = Scale3x(TextMask("Orlimet", tracking=1))
  small = Scale2x(TextMask("Kvelm", tracking=1))
  big_left = 344 - 1 - MaskWidth(big) + 1
  small_left = big_left - 6 - MaskWidth(small)
  return [(mask, left, NAME_BASE - len(mask) + 1) for mask, left in ((small, small_left), (big, big_left))]


def DrawHeader():
  image = [[HeaderBackground(x, y) for x in range(WINDOW_WIDTH)] for y in range(HEADER_HEIGHT)]

  # Rows of small digits, brighter here and there like a running read-out.
  random = Random(20260101)
  digit_ink = (150, 205, 255)
  for row_index, top in enumerate(range(1, HEADER_HEIGHT - 6, 7)):
    offset = (row_index * 3) % 5
    for left in range(offset - 4, WINDOW_WIDTH, 5):
      digit = SMALL_DIGITS["01"[random.Next(2)]]
      strength = 0.10 + random.Next(100) / 100 * 0.26
      if random.Next(9) == 0:
        strength += 0.18
      centre_x, centre_y = left + 1, top + 2
      # Calm the pattern behind the name and the selectors.
      if centre_y < 25 and centre_x > 192 and centre_x < 352:
        strength *= 0.35
      if 22 <= centre_y <= 42 and (10 <= centre_x <= 283 or 294 <= centre_x <= 371):
        strength = 0.05 + strength * 0.30
      if centre_x > 354 and centre_y < 18:
        strength *= 0.4
      for dy in range(5):
        for dx in range(3):
          x, y = left + dx, top + dy
          if digit[dy][dx] == "#" and 0 <= x < WINDOW_WIDTH:
            image[y][x] = Mix(image[y][x], digit_ink, strength)

  # A fine edge where the header meets the body.
  for x in range(WINDOW_WIDTH):
    image[HEADER_HEIGHT - 2][x] = Mix(image[HEADER_HEIGHT - 2][x], (8, 16, 48), 0.45)
    image[HEADER_HEIGHT - 1][x] = Mix(image[HEADER_HEIGHT - 1][x], (120, 190, 230), 0.45)

  # The program's name: "Kvelm" small, "Orlimet" large, both on one base line.
  (small, small_left, _), (big, big_left, top) = NameLettering()
  for mask, left, top_colour, bottom_colour in (
      (small, small_left, (150, 196, 238), (96, 156, 220)),
      (big, big_left, (214, 238, 255), (112, 182, 242))):
    height = len(mask)
    top = NAME_BASE - height + 1
    for my in range(height):
      for mx in range(MaskWidth(mask)):
        if mask[my][mx]:
          x, y = left + mx + 1, top + my + 1
          if not (my + 1 < height and mx + 1 < MaskWidth(mask) and mask[my + 1][mx + 1]):
            image[y][x] = Mix(image[y][x], (4, 8, 32), 0.6)
    for my in range(height):
      colour = Mix(top_colour, bottom_colour, my / (height - 1))
      for mx in range(MaskWidth(mask)):
        if mask[my][mx]:
          image[top + my][left + mx] = colour

  # The two round buttons.
  for centre, kind in ((MINIMIZE_CENTRE, "minimize"), (CLOSE_CENTRE, "close")):
    for y in range(3, 18):
      for x in range(int(centre[0]) - 7, int(centre[0]) + 8):
        cover = CircleCoverage(x, y, centre[0], centre[1], BUTTON_RADIUS)
        if cover > 0:
          face = ButtonPixel(x, y, centre, SOFT_FACE, SOFT_MARK, kind)
          image[y][x] = Mix(image[y][x], face, cover)
        elif CircleCoverage(x, y, centre[0] + 0.5, centre[1] + 0.6, BUTTON_RADIUS) > 0:
          image[y][x] = Mix(image[y][x], (6, 10, 40), 0.25)  # a drop shadow
  return image


def DrawCloseGlyph(header):
  """X: BACK's close button in stronger colours; BACK's own pixels off the button."""
  gx, gy, gw, gh = CLOSE_GLYPH
  image = Crop(header, gx, gy, gw, gh)
  for y in range(gh):
    for x in range(gw):
      wx, wy = gx + x, gy + y
      if CircleCoverage(wx, wy, CLOSE_CENTRE[0], CLOSE_CENTRE[1], BUTTON_RADIUS) == 1:
        image[y][x] = ButtonPixel(wx, wy, CLOSE_CENTRE, STRONG_FACE, STRONG_MARK, "close")
  return image


def DrawMinimizeGlyph(header):
  """_: the rows of BACK's minimize button that hold the bar, a little brighter,
  the bar in its strong colour."""
  gx, gy, gw, gh = MINIMIZE_MARK
  image = Crop(header, gx, gy, gw, gh)
  for y in range(gh):
    for x in range(gw):
      strong = ButtonPixel(gx + x, gy + y, MINIMIZE_CENTRE, STRONG_FACE, STRONG_MARK, "minimize")
      image[y][x] = strong if strong == STRONG_MARK else Mix(image[y][x], strong, 0.35)
  return image


# ---------------------------------------------------------------------------
# GRADIENT and BOTTOM: the body's seam and its bottom strip.


# The columns of GRADIENT where its seven colours stand: 9 * k / 6 rounded half
# up, so the ends are columns 0 and 9 and the stops are spread evenly.
GRADIENT_STOP_COLUMNS = [0, 2, 3, 5, 6, 8, 9]


def GradientColumns():
  """The ten columns: the seven colours exactly, each gap column half way."""
  columns = [None] * 10
  for column, colour in zip(GRADIENT_STOP_COLUMNS, GRADIENT_STOPS):
    columns[column] = colour
  for column in range(10):
    if columns[column] is None:
      columns[column] = Mix(columns[column - 1], columns[column + 1], 0.5)
  return columns


def GradientPadding():
  """Unused palette entries for GRADIENT: the same blend sampled between columns."""
  extra = []
  for step in range(12):
    position = (step + 0.5) * (len(GRADIENT_STOPS) - 1) / 12
    index = min(int(position), len(GRADIENT_STOPS) - 2)
    extra.append(Mix(GRADIENT_STOPS[index], GRADIENT_STOPS[index + 1], position - index))
  return extra


def BodyBand(x):
  if x < 60:
    return BODY_LEFT
  if x < 70:
    return GradientColumns()[x - 60]
  if x in (382, 383):
    return BODY_LINE
  return BODY_RIGHT


def StripLettering():
  """The ink of the strip's line of text and the span of the maker's name."""
  parts = [TextMask("Orlimet v1.0"), TextMask("freeware"), TextMask("(c) 2026")]
  dot = TextMask("*")
  maker = TextMask("Kvelm Software", tracking=3, bold=True, space=3)
  stop = TextMask(".", bold=True)
  return parts, dot, maker, stop


def StripLetterPixels():
  """The strip's letter pixels (x, row of BOTTOM): those of the maker's name,
  and all the others."""
  parts, dot, maker, stop = StripLettering()
  others, maker_pixels = set(), set()

  def Stamp(mask, left, letters):
    for my in range(7):
      for mx in range(MaskWidth(mask)):
        if mask[my][mx]:
          letters.add((left + mx, 14 + my))
    return left + MaskWidth(mask)

  # Version, licence and year from x 54, dots between; the maker's name
  # filling the link's area, a full stop after it ending at x 334.
  maker_left = LINK_X + (LINK_W - MaskWidth(maker)) // 2
  Stamp(stop, 333, others)
  x = 54
  for index, part in enumerate(parts):
    if index > 0:
      x = Stamp(dot, x + 5, others) + 5
    x = Stamp(part, x, others)
  Stamp(dot, (x + maker_left) // 2 - 1, others)
  Stamp(maker, maker_left, maker_pixels)
  return others, maker_pixels


def DrawBottom():
  width, height = WINDOW_WIDTH, 36
  image = Blank(width, height)
  plate_top, plate_bottom = (190, 224, 240), (226, 242, 250)
  for y in range(height):
    for x in range(width):
      band = BodyBand(x)
      # A soft light glow along the plate, brightest a little left of centre.
      glow = 1.0 - min(1.0, abs(x - 180) / 260)
      plate = Mix(Mix(plate_top, plate_bottom, max(0, y - 11) / 11), (246, 251, 255), glow * 0.35)
      if y <= 8:
        colour = band
      elif y <= 11:
        colour = Mix(band, plate, (y - 8) / 4)
      elif y <= 22:
        colour = plate
      elif y == 23:
        colour = Mix(plate, (150, 196, 226), 0.6)
      elif y == 24:
        colour = Mix((236, 246, 252), (255, 255, 255), glow)
      else:
        deep, light = (24, 88, 160), (92, 158, 214)
        colour = Mix(deep, light, (y - 25) / 10)
        colour = Mix(colour, (130, 190, 235), glow * 0.25)
      image[y][x] = colour

  letters = set().union(*StripLetterPixels())

  # A light emboss under the letters, then the letters themselves.
  for (lx, ly) in sorted(letters):
    below = (lx + 1, ly + 1)
    if below not in letters:
      image[below[1]][below[0]] = Mix(image[below[1]][below[0]], (255, 255, 255), 0.55)
  for (lx, ly) in letters:
    image[ly][lx] = BOTTOM_LETTERS
  return image, letters


# ---------------------------------------------------------------------------
# The program icon: the header's motif, rows of light-blue digits 0 and 1 on
# a blue-to-teal square, drawn afresh at every size the desktop asks for.
# MAINICON is its 32 x 32 drawing.

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
ICON_FROM, ICON_TO = (30, 64, 170), (18, 132, 138)
ICON_INK = (170, 222, 255)
ICON_RIM = (150, 210, 250)
ICON_SHADOW = (4, 8, 32)

# size: (unit, rows, columns, column gap, row gap). A digit is 3 x 5 units;
# gaps are in pixels. One unit a pixel at the small sizes, where the header's
# own pixel digits stay crisp; whole pixels per unit above, so every straight
# stroke lands on the pixel grid.
ICON_GRIDS = {
    16: (1, 2, 3, 1, 2),
    22: (1, 3, 4, 2, 1),
    24: (1, 3, 5, 1, 2),
    32: (1, 4, 6, 2, 2),
    48: (2, 3, 5, 2, 4),
    64: (2, 4, 6, 4, 4),
    128: (4, 4, 6, 8, 10),
    256: (8, 4, 6, 16, 20),
}


def RoundedBoxDistance(x, y, half_width, half_height, radius):
  """Signed distance from (x, y) to a rounded box centred on the origin."""
  qx = abs(x) - (half_width - radius)
  qy = abs(y) - (half_height - radius)
  outside = (max(qx, 0.0) ** 2 + max(qy, 0.0) ** 2) ** 0.5
  return outside + min(max(qx, qy), 0.0) - radius


def SegmentDistance(x, y, x0, y0, x1, y1):
  ex, ey = x1 - x0, y1 - y0
  t = max(0.0, min(1.0, ((x - x0) * ex + (y - y0) * ey) / (ex * ex + ey * ey)))
  dx, dy = x - x0 - t * ex, y - y0 - t * ey
  return (dx * dx + dy * dy) ** 0.5


def DigitDistance(digit, x, y):
  """Distance in units from (x, y) to the ink of a 3 x 5 unit digit, strokes a
  unit wide: 0 a rounded ring, 1 a stem with a flag and a foot."""
  if digit == "0":
    return abs(RoundedBoxDistance(x - 1.5, y - 2.5, 1.0, 2.0, 1.0)) - 0.5
  strokes = ((1.5, 0.5, 1.5, 4.5), (1.5, 0.5, 0.5, 1.5), (0.5, 4.5, 2.5, 4.5))
  return min(SegmentDistance(x, y, *stroke) for stroke in strokes) - 0.5


def DigitCoverage(digit, unit, px, py):
  """Share of the pixel (px, py) of a digit's box that the digit covers."""
  if unit == 1:
    return 1.0 if SMALL_DIGITS[digit][py][px] == "#" else 0.0
  distance = DigitDistance(digit, (px + 0.5) / unit, (py + 0.5) / unit) * unit
  return max(0.0, min(1.0, 0.5 - distance))


def IconReadOut(image, unit):
  """Faint rows of small digits behind the large ones, as in the header."""
  size = len(image)
  random = Random(20260101)
  for row_index, top in enumerate(range(2 * unit, size - 6 * unit, 7 * unit)):
    for left in range((row_index * 3) % 5 * unit - 4 * unit, size, 5 * unit):
      digit = "01"[random.Next(2)]
      strength = 0.06 + random.Next(100) / 100 * 0.10
      for y in range(5 * unit):
        for x in range(3 * unit):
          if 0 <= left + x < size and SMALL_DIGITS[digit][y // unit][x // unit] == "#":
            image[top + y][left + x] = Mix(image[top + y][left + x], ICON_INK, strength)


def DrawIcon(size=32):
  """The icon at size x size: the digits on that size's grid, each with a drop
  shadow where a unit is two pixels or more, the header's faint read-out
  behind them from 128 up, and the rim."""
  unit, rows, columns, column_gap, row_gap = ICON_GRIDS[size]
  image = [[Mix(ICON_FROM, ICON_TO, (x * 0.65 + y * 0.35) / (size - 1)) for x in range(size)]
           for y in range(size)]
  if size >= 128:
    IconReadOut(image, size // 128)
  digit_width, digit_height = 3 * unit, 5 * unit
  left = (size - columns * digit_width - (columns - 1) * column_gap) // 2
  top = (size - rows * digit_height - (rows - 1) * row_gap) // 2
  random = Random(1010)
  shadow = unit // 2  # the drop shadow's offset; none at one pixel a unit
  for row in range(rows):
    for column in range(columns):
      digit = "01"[random.Next(2)]
      strength = 0.45 + random.Next(100) / 100 * 0.5
      if size < 32:
        strength = 0.65 + (strength - 0.45) * 0.6  # dim digits get lost at the smallest sizes
      x0 = left + column * (digit_width + column_gap)
      y0 = top + row * (digit_height + row_gap)
      if shadow:
        for y in range(digit_height):
          for x in range(digit_width):
            cover = DigitCoverage(digit, unit, x, y)
            if cover:
              at = image[y0 + y + shadow]
              at[x0 + x + shadow] = Mix(at[x0 + x + shadow], ICON_SHADOW, 0.45 * cover)
      for y in range(digit_height):
        for x in range(digit_width):
          cover = DigitCoverage(digit, unit, x, y)
          if cover:
            image[y0 + y][x0 + x] = Mix(image[y0 + y][x0 + x], ICON_INK, strength * cover)
  # A light rim so the square reads on dark and light panels alike, a pixel
  # wide up to 64 px and fading inwards above.
  rim = max(1, size // 64)
  for depth in range(rim):
    strength = 0.5 * (rim - depth) / rim
    for i in range(depth, size - depth):
      for (x, y) in ((i, depth), (i, size - 1 - depth), (depth, i), (size - 1 - depth, i)):
        image[y][x] = Mix(image[y][x], ICON_RIM, strength)
  return image


# ---------------------------------------------------------------------------
# Palettes: a median cut over the distinct colours, with fixed colours kept.


def Distance(a, b):
  return (a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2 + (a[2] - b[2]) ** 2


def MedianCut(colours, count):
  boxes = [sorted(colours)]
  while len(boxes) < count:
    best, best_range, best_channel = None, -1, 0
    for index, box in enumerate(boxes):
      if len(box) < 2:
        continue
      for channel in range(3):
        values = [c[channel] for c in box]
        spread = max(values) - min(values)
        if spread > best_range:
          best, best_range, best_channel = index, spread, channel
    if best is None:
      break
    box = sorted(boxes[best], key=lambda c: (c[best_channel], c))
    half = len(box) // 2
    boxes[best:best + 1] = [box[:half], box[half:]]
  result = []
  for box in boxes:
    result.append(tuple((sum(c[i] for c in box) * 2 + len(box)) // (2 * len(box)) for i in range(3)))
  return result


def BuildPalette(image, size, fixed=(), padding=()):
  """A palette of exactly `size` entries for the image and the image's indices."""
  used = sorted({c for row in image for c in row})
  palette = []
  for colour in fixed:
    if colour not in palette:
      palette.append(colour)
  rest = [c for c in used if c not in palette]
  if len(palette) + len(rest) > size:
    for colour in MedianCut(rest, size - len(palette)):
      if colour not in palette:
        palette.append(colour)
  else:
    palette.extend(rest)
  lookup = {}
  indices = []
  for row in image:
    out = []
    for colour in row:
      if colour not in lookup:
        if colour in palette:
          lookup[colour] = palette.index(colour)
        else:
          lookup[colour] = min(range(len(palette)), key=lambda i: (Distance(palette[i], colour), i))
      out.append(lookup[colour])
    indices.append(out)
  # Order the used entries by brightness, then append the padding.
  used_indices = sorted({i for row in indices for i in row},
                        key=lambda i: (sum(palette[i]), palette[i]))
  remap = {old: new for new, old in enumerate(used_indices)}
  final = [palette[i] for i in used_indices]
  indices = [[remap[i] for i in row] for row in indices]
  candidates = list(padding) + [Mix(final[i], final[i + 1], 0.5) for i in range(len(final) - 1)]
  level = 0
  while len(final) < size:
    if candidates:
      colour = candidates.pop(0)
    else:
      colour = (level, level, level)
      level += 1
    if colour not in final:
      final.append(colour)
  return final, indices


# ---------------------------------------------------------------------------
# File formats.


def EncodeRle8Row(row):
  out = bytearray()
  i, n = 0, len(row)
  while i < n:
    run = 1
    while i + run < n and run < 255 and row[i + run] == row[i]:
      run += 1
    if run >= 3 or n - i < 3:
      out += bytes((run, row[i]))
      i += run
      continue
    # Absolute mode: gather bytes until a run of three starts.
    start = i
    while i < n and i - start < 255:
      if i + 2 < n and row[i] == row[i + 1] == row[i + 2]:
        break
      i += 1
    literal = row[start:i]
    if len(literal) < 3:
      for value in literal:
        out += bytes((1, value))
    else:
      out += bytes((0, len(literal))) + bytes(literal)
      if len(literal) % 2:
        out += b"\x00"
  return bytes(out)


def EncodeRle8(indices):
  out = bytearray()
  for row in reversed(indices):  # bottom-up
    out += EncodeRle8Row(row)
    out += b"\x00\x00"
  out += b"\x00\x01"
  return bytes(out)


def DecodeRle8(data, width, height):
  """Strict decoder: every row fully given, then an end of line; then the end."""
  rows = []
  at = 0
  row = []
  while True:
    if at + 2 > len(data):
      raise ValueError("data ends without an end of bitmap")
    count, value = data[at], data[at + 1]
    at += 2
    if count:
      row.extend([value] * count)
    elif value == 0:
      if len(row) != width:
        raise ValueError("row of %d pixels instead of %d" % (len(row), width))
      rows.append(row)
      row = []
    elif value == 1:
      if row or len(rows) != height or at != len(data):
        raise ValueError("end of bitmap in the wrong place")
      break
    elif value == 2:
      raise ValueError("delta escapes are not used")
    else:
      row.extend(data[at:at + value])
      at += value + (value & 1)
    if len(row) > width:
      raise ValueError("row overflows")
  return list(reversed(rows))


def WriteBmp(palette, indices, compressed):
  width, height = len(indices[0]), len(indices)
  if compressed:
    data = EncodeRle8(indices)
  else:
    stride = (width + 3) // 4 * 4
    data = b"".join(bytes(row) + b"\x00" * (stride - width) for row in reversed(indices))
  palette_bytes = b"".join(bytes((b, g, r, 0)) for (r, g, b) in palette)
  offset = 14 + 40 + len(palette_bytes)
  header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
  info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1 if compressed else 0, len(data), 2835, 2835,
                     len(palette), 0)
  return header + info + palette_bytes + data


def ReadBmp(blob):
  """(width, height, compression, palette, index rows) of one of our BMPs."""
  if blob[:2] != b"BM":
    raise ValueError("not a BMP")
  file_size, _, _, offset = struct.unpack_from("<IHHI", blob, 2)
  (size, width, height, planes, bits, compression, image_size, _, _, used,
   _) = struct.unpack_from("<IiiHHIIiiII", blob, 14)
  if file_size != len(blob) or size != 40 or planes != 1 or bits != 8 or height <= 0:
    raise ValueError("unexpected header")
  if offset != 54 + 4 * used or image_size != len(blob) - offset:
    raise ValueError("palette or image size inconsistent")
  palette = [(blob[54 + 4 * i + 2], blob[54 + 4 * i + 1], blob[54 + 4 * i]) for i in range(used)]
  data = blob[offset:]
  if compression == 1:
    rows = DecodeRle8(data, width, height)
  elif compression == 0:
    stride = (width + 3) // 4 * 4
    if len(data) != stride * height:
      raise ValueError("plain image of the wrong size")
    rows = [list(data[(height - 1 - y) * stride:(height - 1 - y) * stride + width]) for y in range(height)]
  else:
    raise ValueError("unknown compression")
  for row in rows:
    if max(row) >= used:
      raise ValueError("index outside the palette")
  return width, height, compression, palette, rows


def IconBitmap(image):
  """One icon image as a 24-bit DIB: bottom-up rows padded to 32 bits, no
  pixel transparent."""
  size = len(image)
  stride = 3 * size + (-3 * size) % 4
  pixels = b"".join(bytes(c for (r, g, b) in row for c in (b, g, r)).ljust(stride, b"\x00")
                    for row in reversed(image))
  mask = b"\x00" * (((size + 31) // 32) * 4 * size)
  info = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 24, 0, len(pixels) + len(mask), 0, 0, 0, 0)
  return info + pixels + mask


def IconFile(images):
  """An .ico of (size, body) images, each body a DIB or a PNG."""
  directory = struct.pack("<HHH", 0, 1, len(images))
  offset = 6 + 16 * len(images)
  for size, body in images:
    directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 24, len(body), offset)
    offset += len(body)
  return directory + b"".join(body for _, body in images)


def WriteIcon(image):
  return IconFile([(len(image), IconBitmap(image))])


# The .exe's icon: every size Explorer and the task bar ask for, so none is
# scaled from another. 256 is stored as PNG, as Windows reads it from Vista on.
WINDOWS_ICON_SIZES = (16, 24, 32, 48, 64, 256)


def WriteWindowsIcon():
  images = []
  for size in WINDOWS_ICON_SIZES:
    image = DrawIcon(size)
    images.append((size, Png(image, 1) if size == 256 else IconBitmap(image)))
  return IconFile(images)


def ReadIcon(blob):
  reserved, kind, count = struct.unpack_from("<HHH", blob, 0)
  if reserved != 0 or kind != 1 or count != 1:
    raise ValueError("not a one-image icon")
  w, h, _, _, _, bits, length, offset = struct.unpack_from("<BBBBHHII", blob, 6)
  (_, width, height, _, dib_bits, compression, _, _, _, _, _) = struct.unpack_from("<IiiHHIIiiII", blob, offset)
  if (w, h, bits, width, height, dib_bits, compression) != (32, 32, 24, 32, 64, 24, 0):
    raise ValueError("not a 32 x 32 24-bit icon")
  if offset + length != len(blob) or length != 40 + 32 * 32 * 3 + 32 * 4:
    raise ValueError("icon image of the wrong size")
  if any(blob[offset + 40 + 32 * 32 * 3:]):
    raise ValueError("the icon has transparent pixels")
  return blob


def Png(image, scale):
  height, width = len(image) * scale, len(image[0]) * scale
  raw = bytearray()
  for row in image:
    line = b"\x00" + b"".join(bytes(colour) * scale for colour in row)
    raw += line * scale

  def Chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

  return (b"\x89PNG\r\n\x1a\n" + Chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
          Chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + Chunk(b"IEND", b""))


# ---------------------------------------------------------------------------
# The high-contrast look: the skin's lettering and marks at their places, in
# whole pixels (no blend of ink and ground), on a plain ground.


def InsideCircle(x, y, centre, radius):
  return CircleCoverage(x, y, centre[0], centre[1], radius) >= 0.5


# The skin's cross, a little shorter, so that a pixel of ground parts it from the ring.
CONTRAST_CROSS_ARMS = [((381.1, 8.6), (384.9, 12.4)), ((384.9, 8.6), (381.1, 12.4))]


def OnCross(x, y):
  return max(SegmentCoverage(x, y, a[0], a[1], b[0], b[1], 0.72) for a, b in CONTRAST_CROSS_ARMS) >= 0.5


def OnBar(x, y):
  return y == BAR[1] and BAR[0] <= x < BAR[0] + BAR[2]


def DrawContrastHeader():
  """The name, the two buttons as rings with their marks, and a line along
  the header's foot, in the text role."""
  image = Blank(WINDOW_WIDTH, HEADER_HEIGHT, ROLE_BACKGROUND)
  for mask, left, top in NameLettering():
    for my in range(len(mask)):
      for mx in range(MaskWidth(mask)):
        if mask[my][mx]:
          image[top + my][left + mx] = ROLE_TEXT
  for centre, mark in ((MINIMIZE_CENTRE, OnBar), (CLOSE_CENTRE, OnCross)):
    for y in range(3, 18):
      for x in range(int(centre[0]) - 7, int(centre[0]) + 8):
        ring = InsideCircle(x, y, centre, BUTTON_RADIUS) and not InsideCircle(x, y, centre, BUTTON_RADIUS - 1)
        if ring or mark(x, y):
          image[y][x] = ROLE_TEXT
  image[HEADER_HEIGHT - 1] = [ROLE_TEXT] * WINDOW_WIDTH
  return image


def DrawContrastButton(place, centre, mark):
  """A highlighted button: its disc filled in the text role, the mark cut out."""
  gx, gy, gw, gh = place
  image = Blank(gw, gh, ROLE_BACKGROUND)
  for y in range(gh):
    for x in range(gw):
      wx, wy = gx + x, gy + y
      if InsideCircle(wx, wy, centre, BUTTON_RADIUS) and not mark(wx, wy):
        image[y][x] = ROLE_TEXT
  return image


def DrawContrastBottom():
  """The strip's line of text in the text role, the maker's name in the link
  role, and the strip's light line at row 24."""
  image = Blank(WINDOW_WIDTH, 36, ROLE_BACKGROUND)
  others, maker = StripLetterPixels()
  for (x, y) in others:
    image[y][x] = ROLE_TEXT
  for (x, y) in maker:
    image[y][x] = ROLE_LINK
  image[24] = [ROLE_TEXT] * WINDOW_WIDTH
  return image


def DrawContrastLink(bottom):
  """The maker's name as the strip shows it, underlined in its last row."""
  link = Crop(bottom, LINK_X, LINK_Y, LINK_W, LINK_H)
  link[LINK_H - 1] = [ROLE_LINK] * LINK_W
  return link


def DrawContrastAll():
  """{name: image} of the high-contrast pictures."""
  bottom = DrawContrastBottom()
  return {
      "CONTRASTBACK": DrawContrastHeader(),
      "CONTRASTBOTTOM": bottom,
      "CONTRASTX": DrawContrastButton(CLOSE_GLYPH, CLOSE_CENTRE, OnCross),
      "CONTRAST_": DrawContrastButton(MINIMIZE_MARK, MINIMIZE_CENTRE, OnBar),
      "CONTRASTLINK": DrawContrastLink(bottom),
  }


def RoleIndices(image):
  return [[ROLES.index(colour) for colour in row] for row in image]


# ---------------------------------------------------------------------------
# Putting it together.


def DrawAll():
  """{file name: bytes} and the decoded pictures for previews."""
  header = DrawHeader()
  back_palette, back_indices = BuildPalette(header, 192)
  back = [[back_palette[i] for i in row] for row in back_indices]

  close_glyph = DrawCloseGlyph(back)
  minimize_glyph = DrawMinimizeGlyph(back)

  gradient = [GradientColumns() for _ in range(16)]

  bottom, letters = DrawBottom()
  # The link's area first, so that linkKvelm can use the very same colours.
  region = Crop(bottom, LINK_X, LINK_Y, LINK_W, LINK_H)
  region_palette, region_indices = BuildPalette(region, 63, fixed=[BOTTOM_LETTERS])
  region_used = sorted({region_palette[i] for row in region_indices for i in row})
  for y in range(LINK_H):
    for x in range(LINK_W):
      bottom[LINK_Y + y][LINK_X + x] = region_palette[region_indices[y][x]]
  fixed = [BODY_LEFT, BODY_RIGHT, BODY_LINE, BOTTOM_LETTERS] + GradientColumns() + region_used
  bottom_palette, bottom_indices = BuildPalette(bottom, 180, fixed=fixed)
  bottom = [[bottom_palette[i] for i in row] for row in bottom_indices]

  link = Crop(bottom, LINK_X, LINK_Y, LINK_W, LINK_H)
  link = [[LINK_LETTERS if (LINK_X + x, LINK_Y + y) in letters else link[y][x] for x in range(LINK_W)]
          for y in range(LINK_H)]

  pictures = {
      "BACK": (back, {}),
      "BOTTOM": (bottom, {"fixed": fixed}),
      "GRADIENT": (gradient, {"padding": GradientPadding()}),
      "X": (close_glyph, {}),
      "_": (minimize_glyph, {}),
      "linkKvelm": (link, {}),
  }
  files = {}
  images = {}
  for name, width, height, colours, compressed in PICTURES:
    image, options = pictures[name]
    assert len(image) == height and len(image[0]) == width, name
    palette, indices = BuildPalette(image, colours, **options)
    decoded = [[palette[i] for i in row] for row in indices]
    if decoded != image:
      raise SystemExit("%s does not fit in %d colours" % (name, colours))
    files[name + ".bmp"] = WriteBmp(palette, indices, compressed)
    images[name] = decoded
  contrast = DrawContrastAll()
  for name, width, height in CONTRAST_PICTURES:
    image = contrast[name]
    assert len(image) == height and len(image[0]) == width, name
    files[name + ".bmp"] = WriteBmp(ROLES, RoleIndices(image), True)
    images[name] = image
  icon = DrawIcon(32)
  files["MAINICON.ico"] = WriteIcon(icon)
  images["MAINICON"] = icon
  return files, images


def Verify(directory):
  """Checks the committed pictures for the properties the window relies on."""
  problems = []
  decoded = {}
  for name, width, height, colours, compressed in PICTURES:
    path = os.path.join(directory, name + ".bmp")
    try:
      with open(path, "rb") as f:
        w, h, compression, palette, rows = ReadBmp(f.read())
    except (OSError, ValueError, struct.error) as error:
      problems.append("%s: %s" % (name, error))
      continue
    if (w, h) != (width, height):
      problems.append("%s: %d x %d instead of %d x %d" % (name, w, h, width, height))
    if len(palette) != colours:
      problems.append("%s: %d palette colours instead of %d" % (name, len(palette), colours))
    if compression != (1 if compressed else 0):
      problems.append("%s: compression %d" % (name, compression))
    decoded[name] = [[palette[i] for i in row] for row in rows]
  try:
    with open(os.path.join(directory, "MAINICON.ico"), "rb") as f:
      ReadIcon(f.read())
  except (OSError, ValueError, struct.error) as error:
    problems.append("MAINICON: %s" % error)
  if problems:
    return problems

  gradient = decoded["GRADIENT"]
  for row in gradient:
    if row != gradient[0]:
      problems.append("GRADIENT: rows differ")
      break
  if gradient[0][0] != BODY_LEFT or gradient[0][9] != BODY_RIGHT:
    problems.append("GRADIENT: its ends are not the body's colours")
  for column, colour in zip(GRADIENT_STOP_COLUMNS, GRADIENT_STOPS):
    if gradient[0][column] != colour:
      problems.append("GRADIENT: column %d is %s, not %s" % (column, gradient[0][column], colour))
  for column in range(1, 9):
    if column not in GRADIENT_STOP_COLUMNS:
      left, middle, right = gradient[0][column - 1], gradient[0][column], gradient[0][column + 1]
      if any(not min(left[i], right[i]) <= middle[i] <= max(left[i], right[i]) for i in range(3)):
        problems.append("GRADIENT: column %d is not between its neighbours" % column)

  bottom, link = decoded["BOTTOM"], decoded["linkKvelm"]
  letter_pixels = 0
  for y in range(LINK_H):
    for x in range(LINK_W):
      below = bottom[LINK_Y + y][LINK_X + x]
      above = link[y][x]
      if below == BOTTOM_LETTERS:
        letter_pixels += 1
        if above != LINK_LETTERS:
          problems.append("linkKvelm: letter pixel (%d, %d) is %s" % (x, y, above))
      elif above != below:
        problems.append("linkKvelm: pixel (%d, %d) differs from BOTTOM" % (x, y))
  if letter_pixels == 0:
    problems.append("linkKvelm: no letters in the maker's area")
  for x in range(WINDOW_WIDTH):
    if bottom[0][x] != BodyBand(x):
      problems.append("BOTTOM: top row at x %d does not continue the body" % x)
      break

  problems += VerifyContrast(directory)

  back = decoded["BACK"]
  if not any(c == STRONG_MARK for c in decoded["_"][2]):
    problems.append("_: no bar in its third row")
  close = decoded["X"]
  cx, cy, _, _ = CLOSE_GLYPH
  if close[0][0] != back[cy][cx]:
    problems.append("X: its corner does not repeat BACK")
  return problems


def VerifyContrast(directory):
  """The high-contrast pictures: their sizes, the three roles as their whole
  palette, and each overlay over the very pixels it covers."""
  problems = []
  decoded = {}
  for name, width, height in CONTRAST_PICTURES:
    try:
      with open(os.path.join(directory, name + ".bmp"), "rb") as f:
        w, h, compression, palette, rows = ReadBmp(f.read())
    except (OSError, ValueError, struct.error) as error:
      problems.append("%s: %s" % (name, error))
      continue
    if (w, h) != (width, height):
      problems.append("%s: %d x %d instead of %d x %d" % (name, w, h, width, height))
    if palette != ROLES:
      problems.append("%s: its palette is not the three roles" % name)
    if compression != 1:
      problems.append("%s: compression %d" % (name, compression))
    decoded[name] = [[palette[i] for i in row] for row in rows]
  if problems:
    return problems
  bottom, link = decoded["CONTRASTBOTTOM"], decoded["CONTRASTLINK"]
  if Crop(bottom, LINK_X, LINK_Y, LINK_W, LINK_H - 1) != link[:LINK_H - 1]:
    problems.append("CONTRASTLINK: the maker's name differs from CONTRASTBOTTOM")
  if not any(ROLE_LINK in row for row in link[:LINK_H - 1]):
    problems.append("CONTRASTLINK: no letters in the link role")
  back = decoded["CONTRASTBACK"]
  for name, (gx, gy, gw, gh) in (("CONTRASTX", CLOSE_GLYPH), ("CONTRAST_", MINIMIZE_MARK)):
    glyph = decoded[name]
    if not any(c == ROLE_BACKGROUND for row in glyph for c in row):
      problems.append("%s: no mark cut out of the button" % name)
    if glyph == Crop(back, gx, gy, gw, gh):
      problems.append("%s: the same as CONTRASTBACK under it" % name)
  return problems


def Main(argv):
  here = os.path.dirname(os.path.abspath(__file__))
  default_directory = os.path.join(os.path.dirname(here), "resources")
  if len(argv) == 2 and argv[0] in ("--check", "--verify", "--preview", "--icons", "--windows-icon"):
    mode, directory = argv[0], argv[1]
  elif len(argv) <= 1 and not (argv and argv[0].startswith("--")):
    mode, directory = "--write", argv[0] if argv else default_directory
  else:
    print(__doc__, file=sys.stderr)
    return 2

  if mode == "--verify":
    problems = Verify(directory)
    for problem in problems:
      print(problem, file=sys.stderr)
    return 1 if problems else 0

  if mode == "--windows-icon":
    with open(directory, "wb") as f:
      f.write(WriteWindowsIcon())
    return 0

  if mode == "--icons":
    os.makedirs(directory, exist_ok=True)
    for size in ICON_SIZES:
      with open(os.path.join(directory, "orlimet-%d.png" % size), "wb") as f:
        f.write(Png(DrawIcon(size), 1))
    return 0

  files, images = DrawAll()
  if mode == "--write":
    for name, blob in sorted(files.items()):
      with open(os.path.join(directory, name), "wb") as f:
        f.write(blob)
    return 0
  if mode == "--check":
    differing = []
    for name, blob in sorted(files.items()):
      try:
        with open(os.path.join(directory, name), "rb") as f:
          if f.read() != blob:
            differing.append(name)
      except OSError:
        differing.append(name)
    for name in differing:
      print("%s differs from what tools/make_skin.py draws" % name, file=sys.stderr)
    return 1 if differing else 0

  # --preview
  os.makedirs(directory, exist_ok=True)
  for name, image in images.items():
    with open(os.path.join(directory, name + ".png"), "wb") as f:
      f.write(Png(image, 4 if name != "MAINICON" else 8))
  for size in ICON_SIZES:
    with open(os.path.join(directory, "icon-%d.png" % size), "wb") as f:
      f.write(Png(DrawIcon(size), max(1, 256 // size)))
  for hover in (False, True):
    suffix = "_hover" if hover else ""
    for prefix, window in (("window", MockWindow(images, hover)), ("contrast", MockContrastWindow(images, hover))):
      with open(os.path.join(directory, "%s%s.png" % (prefix, suffix)), "wb") as f:
        f.write(Png(window, 2))
      with open(os.path.join(directory, "%s%s_1x.png" % (prefix, suffix)), "wb") as f:
        f.write(Png(window, 1))
  return 0


def PasteHoverPictures(window, close, minimize, link):
  """The close and minimize glyphs and the link as the pointer over each shows them."""
  for top, left, picture in ((6, 379, close), (10, 362, minimize), (326, 218, link)):
    for y, row in enumerate(picture):
      window[top + y][left:left + len(row)] = row


def MockContrastWindow(images, hover):
  """The high-contrast window in its role colours, selectors and list left out."""
  window = Blank(WINDOW_WIDTH, HEADER_HEIGHT + BODY_HEIGHT, ROLE_BACKGROUND)
  for y, row in enumerate(images["CONTRASTBACK"]):
    window[y][:] = row
  for y, row in enumerate(images["CONTRASTBOTTOM"]):
    window[HEADER_HEIGHT + STRIP_TOP + y][:] = row
  if hover:
    PasteHoverPictures(window, images["CONTRASTX"], images["CONTRAST_"], images["CONTRASTLINK"])
  return window


def MockWindow(images, hover):
  """The window as the body's painting composes it, selectors and list left out."""
  window = Blank(WINDOW_WIDTH, HEADER_HEIGHT + BODY_HEIGHT, (0, 0, 128))
  for y, row in enumerate(images["BACK"]):
    window[y][:] = row
  gradient = images["GRADIENT"]
  for y in range(BODY_HEIGHT):
    for x in range(WINDOW_WIDTH):
      if x < 60:
        colour = BODY_LEFT
      elif x < 70:
        colour = gradient[y * 16 // 254][x - 60] if y < 254 else BODY_RIGHT
      else:
        colour = BODY_RIGHT
      if x in (382, 383) and y < 254:
        colour = BODY_LINE
      window[HEADER_HEIGHT + y][x] = colour
  for y, row in enumerate(images["BOTTOM"]):
    window[HEADER_HEIGHT + STRIP_TOP + y][:] = row
  if hover:
    PasteHoverPictures(window, images["X"], images["_"], images["linkKvelm"])
  return window


if __name__ == "__main__":
  sys.exit(Main(sys.argv[1:]))
