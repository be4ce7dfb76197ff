// SPDX-License-Identifier: MIT
// An in-memory 32-bit RGB picture: the window's composed picture, the skin
// bitmaps from resources, the icon.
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
  // A copy of width * height pixels (0x00RRGGBB), row after row from the top.
  Picture(int width, int height, const std::uint32_t* pixels);
  // A picture over pixels the caller owns (a backend's shared buffer), rows
  // strideInPixels apart (at least width). Drawing writes straight into
  // them; they must outlive the view. A copy of a view owns its pixels.
  static Picture View(int width, int height, int strideInPixels, std::uint32_t* pixels);

  Picture(const Picture& other);
  Picture& operator=(const Picture& other);
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;

  int Width() const { return width_; }
  int Height() const { return height_; }
  Size Dimensions() const { return {width_, height_}; }
  Rect Bounds() const { return {0, 0, width_, height_}; }
  // Pixels from the start of one row to the start of the next: the width,
  // except in a view.
  int Stride() const { return stride_; }
  bool IsView() const { return pixels_.empty() && data_ != nullptr; }

  // Pixels as 0x00RRGGBB, rows Stride() apart from the top.
  std::uint32_t* Pixels() { return data_; }
  const std::uint32_t* Pixels() const { return data_; }
  // The first pixel of row y, which must lie within the picture.
  std::uint32_t* Row(int y) { return data_ + static_cast<std::size_t>(y) * stride_; }
  const std::uint32_t* Row(int y) const { return data_ + static_cast<std::size_t>(y) * stride_; }

  Color PixelAt(int x, int y) const;         // outside the picture: black
  void SetPixel(int x, int y, Color color);  // outside the picture: nothing

  // The same size and pixels, whatever holds them.
  friend bool operator==(const Picture& a, const Picture& b);
  friend bool operator!=(const Picture& a, const Picture& b) { return !(a == b); }

 private:
  void CopyPixelsOf(const Picture& other);

  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  std::vector<std::uint32_t> pixels_;  // empty in a view
  std::uint32_t* data_ = nullptr;      // pixels_, or the viewed memory
};

inline std::uint32_t PackColor(Color c) {
  return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}
inline Color UnpackColor(std::uint32_t p) {
  return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
          static_cast<std::uint8_t>(p)};
}

// A bitmap resource (type "RT_BITMAP", name without regard to ASCII case),
// decoded when the program was built from the 8-bit palette BMP of the same
// name: a view of the program's own constant pixels, the same picture on
// every call. Null when missing.
const Picture* LoadBitmapResource(std::string_view name);

// A picture of roles (resources::kDecodedRolePictures, by name without
// regard to ASCII case) painted with a colour for each role: pixel by pixel
// colors[role]. Empty when missing or when a role has no colour.
std::optional<Picture> PaintRolePicture(std::string_view name, const std::vector<Color>& colors);

// The image of an icon resource (type "RT_GROUP_ICON", name without regard to
// ASCII case), decoded when the program was built: 32 x 32 for MAINICON.
// Empty when missing.
std::optional<Picture> LoadIconResource(std::string_view name);

}  // namespace toolkit
