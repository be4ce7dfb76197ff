// SPDX-License-Identifier: MIT
// The skin: the header picture, the body's bands, gradient, line and bottom
// strip, and the three highlight overlays; in the high-contrast look the same
// places hold that look's pictures on its plain ground.
#include "shell/main_window.h"

namespace shell {

namespace {

using toolkit::Rect;
using toolkit::Rgb;

constexpr toolkit::Color kLeftBand = Rgb(73, 145, 197);
constexpr toolkit::Color kRightArea = Rgb(33, 123, 126);
constexpr toolkit::Color kVerticalLine = Rgb(42, 139, 155);

void DrawResource(toolkit::Canvas& canvas, const char* name, toolkit::Point at) {
  if (const toolkit::Picture* picture = toolkit::LoadBitmapResource(name)) canvas.DrawPicture(*picture, at);
}

// Whether the picture, placed at `at`, covers the panel's bounds below and
// to the right of it.
bool Covers(const toolkit::Picture* picture, toolkit::Point at, const toolkit::Control& panel) {
  return picture != nullptr && at.x + picture->Width() >= panel.Bounds().width &&
         at.y + picture->Height() >= panel.Bounds().height;
}

// The form paints no ground of its own: a panel whose pictures fall short
// of it (one missing or smaller than its place) lays it first.
void PaintFormGround(TMainWindow& window, toolkit::Canvas& canvas) {
  canvas.FillRect(canvas.ClipBounds(), window.Form->Background());
}

}  // namespace

void PaintHeader(TMainWindow& window, toolkit::Control& sender, toolkit::Canvas& canvas) {
  const toolkit::Picture* header =
      window.Look.HighContrast ? &window.Look.Header : toolkit::LoadBitmapResource("BACK");
  if (!Covers(header, {0, 0}, sender)) PaintFormGround(window, canvas);
  if (header != nullptr) canvas.DrawPicture(*header, {0, 0});
}

void PaintBody(TMainWindow& window, toolkit::Control& sender, toolkit::Canvas& canvas) {
  const Rect repainted = canvas.ClipBounds();
  if (window.Look.HighContrast) {
    canvas.FillRect(repainted, window.Look.Colors.background);
    return canvas.DrawPicture(window.Look.Bottom, {0, 254});
  }
  // Between the bands only the gradient (stretched to its place whole) and
  // the strip below it cover the ground.
  const toolkit::Picture* gradient = toolkit::LoadBitmapResource("GRADIENT");
  const toolkit::Picture* bottom = toolkit::LoadBitmapResource("BOTTOM");
  const bool gradientCovers = gradient != nullptr && gradient->Width() > 0 && gradient->Height() > 0;
  if (!gradientCovers || !Covers(bottom, {0, 254}, sender)) PaintFormGround(window, canvas);
  // The bands fill only the area being repainted; gradient, line and strip are drawn whole.
  canvas.FillRect(Rect::FromEdges(repainted.x, repainted.y, 60, repainted.Bottom()), kLeftBand);
  if (gradient != nullptr) canvas.StretchPicture(*gradient, Rect{60, 0, 10, 254});
  canvas.FillRect(Rect::FromEdges(70, repainted.y, repainted.Right(), repainted.Bottom()), kRightArea);
  canvas.DrawLine({383, 0}, {383, 254}, kVerticalLine, 2);
  if (bottom != nullptr) canvas.DrawPicture(*bottom, {0, 254});
}

void PaintCloseGlyph(TMainWindow& window, toolkit::Control&, toolkit::Canvas& canvas) {
  if (window.Look.HighContrast) return canvas.DrawPicture(window.Look.CloseGlyph, {0, 0});
  DrawResource(canvas, "X", {0, 0});
}

void PaintMinimizeGlyph(TMainWindow& window, toolkit::Control&, toolkit::Canvas& canvas) {
  if (window.Look.HighContrast) return canvas.DrawPicture(window.Look.MinimizeGlyph, {0, 4});
  DrawResource(canvas, "_", {0, 4});
}

void PaintLinkGlyph(TMainWindow& window, toolkit::Control&, toolkit::Canvas& canvas) {
  if (window.Look.HighContrast) return canvas.DrawPicture(window.Look.LinkGlyph, {0, 0});
  DrawResource(canvas, "linkKvelm", {0, 0});
}

}  // namespace shell
