// SPDX-License-Identifier: MIT
// Points, sizes, rectangles and colours: pixels, x to the right, y downwards.
#pragma once

#include <algorithm>
#include <cstdint>

namespace toolkit {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
  friend bool operator!=(Point a, Point b) { return !(a == b); }
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(Size a, Size b) { return a.width == b.width && a.height == b.height; }
};

// A rectangle of whole pixels: columns x to x + width - 1, rows y to y + height - 1.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int Right() const { return x + width; }    // one past the last column
  int Bottom() const { return y + height; }  // one past the last row
  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(Point p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Bottom(); }
  Rect Offset(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
  Rect Intersect(Rect other) const {
    int left = std::max(x, other.x), top = std::max(y, other.y);
    int right = std::min(Right(), other.Right()), bottom = std::min(Bottom(), other.Bottom());
    if (right <= left || bottom <= top) return {left, top, 0, 0};
    return {left, top, right - left, bottom - top};
  }
  static Rect FromEdges(int left, int top, int right, int bottom) {
    return {left, top, right - left, bottom - top};
  }
  friend bool operator==(Rect a, Rect b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
  friend bool operator!=(Color a, Color b) { return !(a == b); }
};

constexpr Color Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return Color{r, g, b};
}

// The classic desktop's system colours, used where the program asks for a system colour.
namespace system_colors {
constexpr Color kWindow = Rgb(255, 255, 255);
constexpr Color kWindowText = Rgb(0, 0, 0);
constexpr Color kHighlight = Rgb(0, 0, 128);
constexpr Color kHighlightText = Rgb(255, 255, 255);
constexpr Color kButtonFace = Rgb(192, 192, 192);
constexpr Color kButtonHighlight = Rgb(255, 255, 255);
constexpr Color kButtonLight = Rgb(223, 223, 223);
constexpr Color kButtonShadow = Rgb(128, 128, 128);
constexpr Color kButtonDarkShadow = Rgb(0, 0, 0);
constexpr Color kScrollBar = Rgb(224, 224, 224);
}  // namespace system_colors

}  // namespace toolkit
