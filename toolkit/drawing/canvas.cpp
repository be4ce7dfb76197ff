// SPDX-License-Identifier: MIT
// The canvas's pixel operations: fills, lines, picture copies and stretches,
// inversion. Every one is cut to the clip, which is always within the target.
#include "toolkit/drawing/canvas.h"

#include <algorithm>
#include <cstdlib>

namespace toolkit {

// Draws into a Picture it points to but doesn't own, so the target must outlive the canvas.
// Callers use canvas coordinates, and origin_ says where their zero point lies on the target. Each
// drawing method first intersects its area with clip_ and then writes rows without further checks,
// which holds only because SetClip keeps the clip within the target. ForChild makes a canvas for a
// nested area on the same pixels.
Canvas::Canvas(Picture& target, Point origin, Rect clip) : target_(&target), origin_(origin) {
  SetClip(clip);
}

Canvas::Canvas(Picture& target) : Canvas(target, {0, 0}, target.Bounds()) {}

Canvas Canvas::ForChild(Rect childBounds) const {
  // The clip moves into the child's coordinates: a clip of {0, 0, 100, 100} and a child at {80,
  // 10, 50, 20} leave {0, 0, 20, 20}.
  Rect childClip = clip_.Intersect(childBounds).Offset(-childBounds.x, -childBounds.y);
  return Canvas(*target_, {origin_.x + childBounds.x, origin_.y + childBounds.y}, childClip);
}

void Canvas::SetClip(Rect clip) {
  // The target's bounds are shifted into canvas coordinates before the cut: with the origin at
  // (30, 20), the target starts at (-30, -20).
  clip_ = clip.Intersect(target_->Bounds().Offset(-origin_.x, -origin_.y));
}

void Canvas::FillRect(Rect rect, Color color) {
  Rect area = rect.Intersect(clip_);
  if (area.Empty()) return;
  const std::uint32_t packed = PackColor(color);
  for (int y = area.y; y < area.Bottom(); ++y) {
    std::uint32_t* row = RowAt(y);
    std::fill(row + area.x, row + area.Right(), packed);
  }
}

void Canvas::FillRectWithBrush(Rect rect) {
  if (brush_) FillRect(rect, *brush_);
}

// The pen is a square of the width centred on each point of the line (for an
// even width, the extra column or row lies before the point); the end point
// is left out, so lines can be chained.
void Canvas::DrawLine(Point from, Point to, Color color, int width) {
  const int penWidth = std::max(width, 1);
  const int before = penWidth / 2;
  if (from == to) return;
  if (from.x == to.x) {
    // Going up, the range moves down by one to keep the start and drop the end: from y 9 to 4
    // fills rows 5 to 9.
    int top = from.y < to.y ? from.y : to.y + 1;
    int bottom = from.y < to.y ? to.y : from.y + 1;
    FillRect(Rect::FromEdges(from.x - before, top, from.x - before + penWidth, bottom), color);
    return;
  }
  if (from.y == to.y) {
    int left = from.x < to.x ? from.x : to.x + 1;
    int right = from.x < to.x ? to.x : from.x + 1;
    FillRect(Rect::FromEdges(left, from.y - before, right, from.y - before + penWidth), color);
    return;
  }
  // Bresenham's method, with dy kept negative so that one error term serves both axes. From (0, 0)
  // to (3, 1) it draws (0, 0), (1, 0) and (2, 1).
  const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
  const int stepX = from.x < to.x ? 1 : -1, stepY = from.y < to.y ? 1 : -1;
  int error = dx + dy;
  Point at = from;
  while (at != to) {
    FillRect({at.x - before, at.y - before, penWidth, penWidth}, color);
    // Taken before either step, so both tests see the same error and a diagonal move can happen in
    // one pass.
    const int doubled = 2 * error;
    if (doubled >= dy) error += dy, at.x += stepX;
    if (doubled <= dx) error += dx, at.y += stepY;
  }
}

void Canvas::DrawPicture(const Picture& picture, Point at) {
  Rect placed{at.x, at.y, picture.Width(), picture.Height()};
  Rect area = placed.Intersect(clip_);
  if (area.Empty()) return;
  for (int y = area.y; y < area.Bottom(); ++y) {
    // Skips the source columns cut off on the left: a picture placed at x -5 with the clip
    // starting at 0 is read from column 5.
    const std::uint32_t* source = picture.Row(y - at.y) + (area.x - at.x);
    std::copy(source, source + area.width, RowAt(y) + area.x);
  }
}

void Canvas::StretchPicture(const Picture& picture, Rect destination) {
  if (destination.Empty() || picture.Width() == 0 || picture.Height() == 0) return;
  Rect area = destination.Intersect(clip_);
  if (area.Empty()) return;
  std::vector<int> sourceColumn(static_cast<std::size_t>(area.width));
  for (int x = 0; x < area.width; ++x) {
    long long offset = area.x + x - destination.x;
    // Nearest lower source column, worked out once for all rows: 4 columns stretched to 8 give 0,
    // 0, 1, 1, 2, 2, 3, 3. The product is taken in long long so that it can't overflow an int.
    sourceColumn[x] = static_cast<int>(offset * picture.Width() / destination.width);
  }
  for (int y = area.y; y < area.Bottom(); ++y) {
    long long offset = y - destination.y;
    const std::uint32_t* source =
        picture.Row(static_cast<int>(offset * picture.Height() / destination.height));
    std::uint32_t* row = RowAt(y) + area.x;
    for (int x = 0; x < area.width; ++x) row[x] = source[sourceColumn[x]];
  }
}

void Canvas::InvertRect(Rect rect) {
  Rect area = rect.Intersect(clip_);
  if (area.Empty()) return;
  for (int y = area.y; y < area.Bottom(); ++y) {
    std::uint32_t* row = RowAt(y);
    // Flips the 24 colour bits and leaves the top byte alone, so inverting the same area twice
    // restores it.
    for (int x = area.x; x < area.Right(); ++x) row[x] ^= 0xFFFFFFu;
  }
}

// Reads the target without regard to the clip.
Color Canvas::PixelAt(Point point) const {
  return target_->PixelAt(point.x + origin_.x, point.y + origin_.y);
}

}  // namespace toolkit
