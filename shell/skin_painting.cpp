// SPDX-License-Identifier: MIT
// The skin: the header picture, the body's bands, gradient, line and bottom
// strip, and the three highlight overlays.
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

void PaintHeader(TMainWindow&, toolkit::Control&, toolkit::Canvas& canvas) {
  DrawResource(canvas, "BACK", {0, 0});
}

void PaintBody(TMainWindow&, toolkit::Control&, toolkit::Canvas& canvas) {
  // The bands fill only the area being repainted; gradient, line and strip are drawn whole.
  const Rect repainted = canvas.ClipBounds();
  canvas.FillRect(Rect::FromEdges(repainted.x, repainted.y, 60, repainted.Bottom()), kLeftBand);
  if (const toolkit::Picture* gradient = toolkit::LoadBitmapResource("GRADIENT")) {
    canvas.StretchPicture(*gradient, Rect{60, 0, 10, 254});
  }
  canvas.FillRect(Rect::FromEdges(70, repainted.y, repainted.Right(), repainted.Bottom()), kRightArea);
  canvas.DrawLine({383, 0}, {383, 254}, kVerticalLine, 2);
  DrawResource(canvas, "BOTTOM", {0, 254});
}

void PaintCloseGlyph(TMainWindow&, toolkit::Control&, toolkit::Canvas& canvas) {
  DrawResource(canvas, "X", {0, 0});
}

void PaintMinimizeGlyph(TMainWindow&, toolkit::Control&, toolkit::Canvas& canvas) {
  DrawResource(canvas, "_", {0, 4});
}

void PaintLinkGlyph(TMainWindow&, toolkit::Control&, toolkit::Canvas& canvas) {
  DrawResource(canvas, "linkKvelm", {0, 0});
}

}  // namespace shell
