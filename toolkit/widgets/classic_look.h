// SPDX-License-Identifier: MIT
// The classic 3-D desktop look shared by the selector and the list box:
// sunken and raised edges, arrow buttons, the dotted focus rectangle, and a
// vertical scroll bar (its geometry, hit testing and drawing).
#pragma once

#include <memory>

#include "toolkit/controls/control.h"
#include "toolkit/drawing/canvas.h"
#include "toolkit/drawing/font.h"
#include "toolkit/drawing/geometry.h"

namespace toolkit::classic {

constexpr int kEdgeWidth = 2;        // a sunken or raised 3-D edge, each side
constexpr int kScrollBarWidth = 16;  // the standard vertical scroll bar
constexpr int kScrollArrowHeight = 16;
constexpr int kMinimumThumb = 6;

enum class ArrowDirection { Up, Down };
enum class ButtonLook { Raised, Pressed };

// Outer ring shadow/highlight, inner ring dark shadow/light.
void DrawSunkenEdge(Canvas& canvas, Rect rect);
// Outer ring light/dark shadow, inner ring highlight/shadow.
void DrawRaisedEdge(Canvas& canvas, Rect rect);
// A push button's face: filled, framed when pressed, else raised. Returns how
// far its content moves right and down (1 while pressed).
int DrawButtonFace(Canvas& canvas, Rect rect, ButtonLook look);
// A push button with an arrow glyph; pressed: flat shadow frame, glyph moved by one pixel.
void DrawArrowButton(Canvas& canvas, Rect rect, ArrowDirection direction, ButtonLook look);
// A one-pixel frame.
void DrawFrame(Canvas& canvas, Rect rect, Color color);
// Every other pixel of the outline inverted, on the window-wide checker pattern.
void DrawFocusRect(Canvas& canvas, Rect rect);

// A vertical scroll bar over `total` units of which `page` are shown from `position`.
enum class ScrollBarPart { None, UpArrow, DownArrow, PageUp, PageDown, Thumb };

struct ScrollBarLayout {
  Rect upArrow;
  Rect downArrow;
  Rect track;  // between the arrows
  Rect thumb;  // empty when there is no room for it
};

ScrollBarLayout LayoutScrollBar(Rect bar, int total, int page, int position);
ScrollBarPart HitScrollBar(const ScrollBarLayout& layout, Point point);
// Where a press on an arrow (one row) or on the track (one page) scrolls to;
// other parts leave the position alone.
int ScrolledPosition(ScrollBarPart part, int position, int page);
// The position that puts the thumb's top edge at thumbTop (clamped to the range).
int PositionForThumb(const ScrollBarLayout& layout, int total, int page, int thumbTop);
void DrawScrollBar(Canvas& canvas, Rect bar, int total, int page, int position, ScrollBarPart pressed);

// The control's font, or the toolkit's default when it has none.
const std::shared_ptr<const Font>& FontOf(const Control& control);

}  // namespace toolkit::classic
