// The in-memory picture: a plain block of 0x00RRGGBB pixels.
#include "toolkit/drawing/picture.h"

#include <algorithm>

namespace toolkit {

Picture::Picture(int width, int height, Color fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), PackColor(fill)) {}

Picture::Picture(int width, int height, const std::uint32_t* pixels)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(pixels, pixels + static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

Color Picture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return UnpackColor(Row(y)[x]);
}

void Picture::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Row(y)[x] = PackColor(color);
}

}  // namespace toolkit
