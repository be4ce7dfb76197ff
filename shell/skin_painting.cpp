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

}  // namespace

void PaintHeader(TMainWindow& window, toolkit::Control&, toolkit::Canvas& canvas) {
  if (window.Look.HighContrast) return canvas.DrawPicture(window.Look.Header, {0, 0});
  DrawResource(canvas, "BACK", {0, 0});
}

void PaintBody(TMainWindow& window, toolkit::Control&, toolkit::Canvas& canvas) {
  const Rect repainted = canvas.ClipBounds();
  if (window.Look.HighContrast) {
    canvas.FillRect(repainted, window.Look.Colors.background);
    return canvas.DrawPicture(window.Look.Bottom, {0, 254});
  }
  // The bands fill only the area being repainted; gradient, line and strip are drawn whole.
  canvas.FillRect(Rect::FromEdges(repainted.x, repainted.y, 60, repainted.Bottom()), kLeftBand);
  if (const toolkit::Picture* gradient = toolkit::LoadBitmapResource("GRADIENT")) {
    canvas.StretchPicture(*gradient, Rect{60, 0, 10, 254});
  }
  canvas.FillRect(Rect::FromEdges(70, repainted.y, repainted.Right(), repainted.Bottom()), kRightArea);
  canvas.DrawLine({383, 0}, {383, 254}, kVerticalLine, 2);
  DrawResource(canvas, "BOTTOM", {0, 254});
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
