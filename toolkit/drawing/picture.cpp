// SPDX-License-Identifier: MIT
// The in-memory picture: a plain block of 0x00RRGGBB pixels, its own or a
// view of memory someone else owns.
#include "toolkit/drawing/picture.h"

#include <algorithm>
#include <utility>

namespace toolkit {

// Keeps pixels behind one pointer, data_, which aims either at the picture's own pixels_ or at
// memory a caller lent through View. Code that replaces pixels_ must aim data_ again, since Row
// and the pixel accessors go through data_ alone. Copying yields packed, owned rows, while moving
// leaves a view a view.
Picture::Picture(int width, int height, Color fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      stride_(width_),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), PackColor(fill)),
      data_(pixels_.data()) {}

// Members are initialised in declaration order, so the clamped width_ and height_ are ready when
// pixels_ uses them; a negative size reads no pixels.
Picture::Picture(int width, int height, const std::uint32_t* pixels)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      stride_(width_),
      pixels_(pixels, pixels + static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)),
      data_(pixels_.data()) {}

Picture Picture::View(int width, int height, int strideInPixels, std::uint32_t* pixels) {
  Picture view;
  // Unusable arguments give an empty picture with null data_, for which IsView is false.
  if (pixels == nullptr || width <= 0 || height <= 0 || strideInPixels < width) return view;
  view.width_ = width;
  view.height_ = height;
  view.stride_ = strideInPixels;
  view.data_ = pixels;
  return view;
}

// Row by row, so that a view's rows lose their gaps.
void Picture::CopyPixelsOf(const Picture& other) {
  width_ = other.width_;
  height_ = other.height_;
  stride_ = width_;
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  // Must follow resize, which may move the storage, and precede the loop, where Row(y) writes
  // through data_.
  data_ = pixels_.data();
  for (int y = 0; y < height_; ++y) std::copy_n(other.Row(y), width_, Row(y));
}

Picture::Picture(const Picture& other) {
  CopyPixelsOf(other);
}

// The pixels_ storage takes the copy: a view's memory is never written by assignment.
Picture& Picture::operator=(const Picture& other) {
  // Without this test a view assigned to itself would turn to fresh zeroed storage before its
  // pixels were read.
  if (this != &other) CopyPixelsOf(other);
  return *this;
}

Picture::Picture(Picture&& other) noexcept {
  *this = std::move(other);
}

Picture& Picture::operator=(Picture&& other) noexcept {
  if (this == &other) return *this;
  // Asked before the move: once pixels_ is emptied, an owning picture would look like a view.
  const bool view = other.IsView();
  width_ = other.width_;
  height_ = other.height_;
  stride_ = other.stride_;
  pixels_ = std::move(other.pixels_);
  data_ = view ? other.data_ : pixels_.data();
  other.width_ = other.height_ = other.stride_ = 0;
  other.pixels_.clear();
  other.data_ = nullptr;
  return *this;
}

bool operator==(const Picture& a, const Picture& b) {
  if (a.width_ != b.width_ || a.height_ != b.height_) return false;
  // Rows are compared by width, so the gaps of a view do not count, but the top byte of each pixel
  // does.
  for (int y = 0; y < a.height_; ++y) {
    if (!std::equal(a.Row(y), a.Row(y) + a.width_, b.Row(y))) return false;
  }
  return true;
}

Color Picture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return UnpackColor(Row(y)[x]);
}

void Picture::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Row(y)[x] = PackColor(color);
}

}  // namespace toolkit
