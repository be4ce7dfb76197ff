// SPDX-License-Identifier: MIT
// Drawing onto a picture in a control's own coordinates, clipped to the area
// being repainted, with the state a device context keeps (brush, text colour,
// background mode, font) for owner-drawn items.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "toolkit/drawing/font.h"
#include "toolkit/drawing/geometry.h"
#include "toolkit/drawing/picture.h"

namespace toolkit {

enum class BackgroundMode { Transparent, Opaque };

// Text flags, combined with |. No flag: "&" underlines the next character,
// text is clipped to the rectangle.
enum TextFlag : unsigned {
  kTextNoPrefix = 1u << 0,        // "&" shows as itself
  kTextNoClip = 1u << 1,          // not cut at the rectangle's edge
  kTextSingleLine = 1u << 2,      // one line; with it kTextVerticalCentre centres
  kTextExpandTabs = 1u << 3,      // TAB moves to the next of the given tab stops
  kTextVerticalCentre = 1u << 4,  // only together with kTextSingleLine
};

class Canvas {
 public:
  // Draws into target with the canvas's (0, 0) at origin of the target;
  // clip is in canvas coordinates and is cut to the target.
  Canvas(Picture& target, Point origin, Rect clip);
  explicit Canvas(Picture& target);

  Picture& Target() { return *target_; }
  Point Origin() const { return origin_; }
  // The bounds of the area being repainted, in canvas coordinates.
  Rect ClipBounds() const { return clip_; }
  // A canvas for a child whose bounds (in this canvas's coordinates) are given:
  // origin moved, clip cut to the child, the drawing state reset.
  Canvas ForChild(Rect childBounds) const;
  void SetClip(Rect clip);  // cut to the target

  void FillRect(Rect rect, Color color);
  // A solid pen of the width, with the classic desktop's geometry: a width-2 line from
  // (383, 0) to (383, 254) covers columns 382 and 383, rows 0 to 253 (the end
  // point is not drawn).
  void DrawLine(Point from, Point to, Color color, int width);
  void DrawPicture(const Picture& picture, Point at);
  // Nearest neighbour: each destination pixel takes the source pixel it falls on.
  void StretchPicture(const Picture& picture, Rect destination);
  void InvertRect(Rect rect);
  Color PixelAt(Point point) const;  // canvas coordinates, ignoring the clip

  // Device-context state.
  void SetBrush(std::optional<Color> brush) { brush_ = brush; }
  std::optional<Color> Brush() const { return brush_; }
  void FillRectWithBrush(Rect rect);  // nothing without a brush
  void SetTextColor(Color color) { textColor_ = color; }
  Color TextColor() const { return textColor_; }
  void SetBackgroundMode(BackgroundMode mode) { backgroundMode_ = mode; }
  BackgroundMode GetBackgroundMode() const { return backgroundMode_; }
  void SetTextBackground(Color color) { textBackground_ = color; }
  Color TextBackground() const { return textBackground_; }
  void SetFont(std::shared_ptr<const Font> font) { font_ = std::move(font); }

  // Text in the current font, colour and background mode (opaque: the text's
  // cells are filled with the text background first). Starts at the top-left
  // of rect. tabStops are pixel offsets from rect.x, ascending; past the last
  // stop, TAB moves to the next multiple of eight average character widths.
  void DrawText(std::string_view cp1251, Rect rect, unsigned flags, const std::vector<int>& tabStops = {});

 private:
  // The target's pixel at canvas column 0 of canvas row y (within the clip).
  std::uint32_t* RowAt(int y) { return target_->Row(y + origin_.y) + origin_.x; }

  Picture* target_;
  Point origin_;
  Rect clip_;
  std::optional<Color> brush_;
  Color textColor_{0, 0, 0};
  BackgroundMode backgroundMode_ = BackgroundMode::Opaque;
  Color textBackground_{255, 255, 255};
  std::shared_ptr<const Font> font_;
};

}  // namespace toolkit
