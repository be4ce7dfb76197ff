// SPDX-License-Identifier: MIT
// The classic 3-D desktop look: edges drawn as two one-pixel rings, arrow
// glyphs as small triangles, and the scroll bar's geometry with its
// proportional thumb.
#include "toolkit/widgets/classic_look.h"

#include <algorithm>

namespace toolkit::classic {

namespace {

// Rounds to nearest, as the classic desktop's MulDiv does for positive values.
int MulDiv(int value, int numerator, int denominator) {
  // Answers 0 instead of dividing by zero.
  if (denominator == 0) return 0;
  // Widened first, because the product of two ints can overflow an int.
  long long product = static_cast<long long>(value) * numerator;
  long long half = denominator / 2;
  // Half the denominator is added before the truncating division: 75 * 15 / 30 is (1125 + 15) / 30
  // = 38, where the exact value is 37.5. A negative product has the half subtracted, so it rounds
  // to nearest as well.
  return static_cast<int>((product + (product >= 0 ? half : -half)) / denominator);
}

// One ring: top and left lines in topLeft, bottom and right lines in bottomRight;
// the bottom-left and top-right corners belong to the bottom-right colour.
void DrawRing(Canvas& canvas, Rect rect, Color topLeft, Color bottomRight) {
  // An empty rectangle would give the lines below negative lengths.
  if (rect.Empty()) return;
  canvas.FillRect({rect.x, rect.y, rect.width - 1, 1}, topLeft);
  canvas.FillRect({rect.x, rect.y, 1, rect.height - 1}, topLeft);
  // Drawn last and at full length, so these two lines win both shared corners; in a rectangle one
  // pixel wide or high they cover all of it.
  canvas.FillRect({rect.x, rect.Bottom() - 1, rect.width, 1}, bottomRight);
  canvas.FillRect({rect.Right() - 1, rect.y, 1, rect.height}, bottomRight);
}

// Takes the margin off all four sides. The result may be empty, as when 2 x 2 shrinks by 1 to 0 x
// 0, and DrawRing then draws nothing.
Rect Shrink(Rect rect, int by) {
  return {rect.x + by, rect.y + by, rect.width - 2 * by, rect.height - 2 * by};
}

// A 7 x 4 triangle whose top-left corner is at (x, y).
void DrawArrowGlyph(Canvas& canvas, int x, int y, ArrowDirection direction, Color color) {
  for (int row = 0; row < 4; ++row) {
    // The inset on each side: rows going down are 7, 5, 3 and 1 pixels wide for Down, and 1, 3, 5
    // and 7 for Up.
    int widthIndex = direction == ArrowDirection::Down ? row : 3 - row;
    canvas.FillRect({x + widthIndex, y + row, 7 - 2 * widthIndex, 1}, color);
  }
}

}  // namespace

// Dark lines at the top left and light ones at the bottom right make the inside look lower. The
// edge takes two pixels on each side and leaves the interior unpainted.
void DrawSunkenEdge(Canvas& canvas, Rect rect) {
  DrawRing(canvas, rect, system_colors::kButtonShadow, system_colors::kButtonHighlight);
  DrawRing(canvas, Shrink(rect, 1), system_colors::kButtonDarkShadow, system_colors::kButtonLight);
}

// The reverse of the sunken edge, with light at the top left. It paints only the two rings, so the
// face must be filled first.
void DrawRaisedEdge(Canvas& canvas, Rect rect) {
  DrawRing(canvas, rect, system_colors::kButtonLight, system_colors::kButtonDarkShadow);
  DrawRing(canvas, Shrink(rect, 1), system_colors::kButtonHighlight, system_colors::kButtonShadow);
}

// Returns how many pixels the caller should move its content right and down: 1 when pressed, 0
// when raised.
int DrawButtonFace(Canvas& canvas, Rect rect, ButtonLook look) {
  canvas.FillRect(rect, system_colors::kButtonFace);
  if (look == ButtonLook::Pressed) {
    DrawFrame(canvas, rect, system_colors::kButtonShadow);
    return 1;
  }
  DrawRaisedEdge(canvas, rect);
  return 0;
}

void DrawArrowButton(Canvas& canvas, Rect rect, ArrowDirection direction, ButtonLook look) {
  // The glyph has a fixed size, so without this test it would be painted even for an empty button.
  if (rect.Empty()) return;
  const int shift = DrawButtonFace(canvas, rect, look);
  // Centres the 7-pixel glyph, an odd spare pixel going to the right: a button 16 wide at x = 0
  // starts it at 4, or at 5 when pressed.
  int x = rect.x + (rect.width - 7) / 2 + shift;
  int y = rect.y + (rect.height - 4) / 2 + shift;
  DrawArrowGlyph(canvas, x, y, direction, system_colors::kButtonDarkShadow);
}

void DrawFrame(Canvas& canvas, Rect rect, Color color) {
  DrawRing(canvas, rect, color, color);
}

void DrawFocusRect(Canvas& canvas, Rect rect) {
  if (rect.Empty()) return;
  Point origin = canvas.Origin();
  auto dot = [&](int x, int y) {
    // Parity is taken after adding the canvas origin, so the dots form one checkerboard across
    // canvases with different origins. With origin (10, 5), local (0, 0) sums to 15 and is
    // skipped, while (1, 0) sums to 16 and is inverted.
    if (((origin.x + x + origin.y + y) & 1) == 0) canvas.InvertRect({x, y, 1, 1});
  };
  for (int x = rect.x; x < rect.Right(); ++x) {
    dot(x, rect.y);
    // In a one-row rectangle both edges are the same row, and inverting a pixel twice would undo
    // the dot.
    if (rect.height > 1) dot(x, rect.Bottom() - 1);
  }
  // The corner rows are left out because the loop above has already dotted them.
  for (int y = rect.y + 1; y < rect.Bottom() - 1; ++y) {
    dot(rect.x, y);
    if (rect.width > 1) dot(rect.Right() - 1, y);
  }
}

// Splits the bar into arrows, track and thumb. Drawing and hit testing both work from this result,
// so what is seen and what is clicked agree.
ScrollBarLayout LayoutScrollBar(Rect bar, int total, int page, int position) {
  ScrollBarLayout layout;
  // In a bar too short for two full arrows each gets at most half, so the track's height never
  // goes negative.
  int arrow = std::min(kScrollArrowHeight, bar.height / 2);
  layout.upArrow = {bar.x, bar.y, bar.width, arrow};
  layout.downArrow = {bar.x, bar.Bottom() - arrow, bar.width, arrow};
  layout.track = {bar.x, bar.y + arrow, bar.width, bar.height - 2 * arrow};
  layout.thumb = {bar.x, layout.track.y, 0, 0};
  // When everything fits on a page there is nothing to scroll, and the thumb stays empty;
  // DrawScrollBar and HitScrollBar test for that.
  if (total <= page || total <= 0 || page <= 0) return layout;
  int trackLength = layout.track.height;
  // The thumb is to the track as the page is to the total: a track of 100 with 10 of 40 shown
  // gives 25, unless the minimum is larger.
  int thumbLength = std::max(kMinimumThumb, MulDiv(trackLength, page, total));
  if (thumbLength > trackLength) return layout;
  int range = total - page;
  int clamped = std::clamp(position, 0, range);
  // The thumb's free travel is mapped onto the scroll range. In that example the travel is 75 and
  // the range 30, so position 15 puts the thumb 38 below the track's top, and position 30 puts it
  // flush with the bottom.
  int thumbTop = layout.track.y + MulDiv(trackLength - thumbLength, clamped, range);
  layout.thumb = {bar.x, thumbTop, bar.width, thumbLength};
  return layout;
}

ScrollBarPart HitScrollBar(const ScrollBarLayout& layout, Point point) {
  if (layout.upArrow.Contains(point)) return ScrollBarPart::UpArrow;
  if (layout.downArrow.Contains(point)) return ScrollBarPart::DownArrow;
  if (!layout.track.Contains(point)) return ScrollBarPart::None;
  // Without a thumb the track has no page areas, so a click there does nothing.
  if (layout.thumb.Empty()) return ScrollBarPart::None;
  if (point.y < layout.thumb.y) return ScrollBarPart::PageUp;
  if (point.y >= layout.thumb.Bottom()) return ScrollBarPart::PageDown;
  return ScrollBarPart::Thumb;
}

// The inverse of the thumb placement in LayoutScrollBar, for a thumb top in the same coordinates
// as the layout. With travel 75 and range 30, a thumb 38 below the track's top gives 1177 / 75 =
// 15, the position it was laid out from.
int PositionForThumb(const ScrollBarLayout& layout, int total, int page, int thumbTop) {
  int range = total - page;
  int travel = layout.track.height - layout.thumb.height;
  if (range <= 0 || travel <= 0) return 0;
  // A thumb dragged past either end of the track counts as resting at that end.
  int offset = std::clamp(thumbTop - layout.track.y, 0, travel);
  return std::clamp(MulDiv(offset, range, travel), 0, range);
}

void DrawScrollBar(Canvas& canvas, Rect bar, int total, int page, int position, ScrollBarPart pressed) {
  if (bar.Empty()) return;
  ScrollBarLayout layout = LayoutScrollBar(bar, total, page, position);
  canvas.FillRect(layout.track, system_colors::kScrollBar);
  // Page areas exist only beside a thumb. They go over the track colour, and the thumb is painted
  // after them.
  if (!layout.thumb.Empty()) {
    Rect above = Rect::FromEdges(bar.x, layout.track.y, bar.Right(), layout.thumb.y);
    Rect below = Rect::FromEdges(bar.x, layout.thumb.Bottom(), bar.Right(), layout.track.Bottom());
    if (pressed == ScrollBarPart::PageUp) canvas.FillRect(above, system_colors::kButtonDarkShadow);
    if (pressed == ScrollBarPart::PageDown) canvas.FillRect(below, system_colors::kButtonDarkShadow);
    canvas.FillRect(layout.thumb, system_colors::kButtonFace);
    DrawRaisedEdge(canvas, layout.thumb);
  }
  DrawArrowButton(canvas, layout.upArrow, ArrowDirection::Up,
                  pressed == ScrollBarPart::UpArrow ? ButtonLook::Pressed : ButtonLook::Raised);
  DrawArrowButton(canvas, layout.downArrow, ArrowDirection::Down,
                  pressed == ScrollBarPart::DownArrow ? ButtonLook::Pressed : ButtonLook::Raised);
}

const std::shared_ptr<const Font>& FontOf(const Control& control) {
  if (control.GetFont()) return control.GetFont();
  // Static because a reference is returned; the default font is opened at the first call that
  // needs it and then shared.
  static const std::shared_ptr<const Font> fallback = OpenFont(FontRequest{});
  return fallback;
}

// The result is not limited to the valid range: PageUp from 2 with a page of 10 gives -8.
// LayoutScrollBar clamps the position for drawing, but a caller that stores it must do so itself.
int ScrolledPosition(ScrollBarPart part, int position, int page) {
  switch (part) {
    case ScrollBarPart::UpArrow:
      return position - 1;
    case ScrollBarPart::DownArrow:
      return position + 1;
    case ScrollBarPart::PageUp:
      return position - page;
    case ScrollBarPart::PageDown:
      return position + page;
    default:
      return position;
  }
}

}  // namespace toolkit::classic
