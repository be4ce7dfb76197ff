// An in-memory 32-bit RGB picture: the window's composed picture, the skin
// bitmaps loaded from resources, the icon.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "toolkit/drawing/geometry.h"

namespace toolkit {

class Picture {
 public:
  Picture() = default;
  Picture(int width, int height, Color fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  Size Dimensions() const { return {width_, height_}; }
  Rect Bounds() const { return {0, 0, width_, height_}; }

  // Pixels as 0x00RRGGBB, row after row from the top.
  std::uint32_t* Pixels() { return pixels_.data(); }
  const std::uint32_t* Pixels() const { return pixels_.data(); }

  Color PixelAt(int x, int y) const;         // outside the picture: black
  void SetPixel(int x, int y, Color color);  // outside the picture: nothing

  friend bool operator==(const Picture& a, const Picture& b) {
    return a.width_ == b.width_ && a.height_ == b.height_ && a.pixels_ == b.pixels_;
  }
  friend bool operator!=(const Picture& a, const Picture& b) { return !(a == b); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

inline std::uint32_t PackColor(Color c) {
  return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}
inline Color UnpackColor(std::uint32_t p) {
  return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
          static_cast<std::uint8_t>(p)};
}

// A bitmap resource (type "RT_BITMAP", name without regard to ASCII case):
// an 8-bit palette BMP, RLE8-compressed or not. Loaded once and kept: the
// output is the same as loading it for every paint. Empty when missing.
const Picture* LoadBitmapResource(std::string_view name);

// Decodes BMP file bytes; nullopt when they are not a BMP SDL can read.
std::optional<Picture> DecodeBmp(std::string_view bytes);

// The first image of an icon resource (type "RT_GROUP_ICON"): an ICO holding a
// 24-bit image, 32 x 32 for MAINICON. Empty when missing.
std::optional<Picture> LoadIconResource(std::string_view name);
std::optional<Picture> DecodeIco(std::string_view bytes);

}  // namespace toolkit
