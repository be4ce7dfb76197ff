// SPDX-License-Identifier: MIT
// The visual the program's windows and pictures are made in. The screen's
// default where it is TrueColor (every usual screen, 15, 16 or 24 bits):
// nothing changes there. On a screen whose default is a colormap of 256
// entries (8-bit PseudoColor), a TrueColor visual the screen also offers,
// with a colormap of its own; only where the screen has none, the default
// visual with a 6 x 6 x 6 colour cube, each colour drawn as its nearest.
#pragma once

#include <vector>

#include "toolkit/desktop/x11/xlib.h"
#include "toolkit/drawing/geometry.h"

namespace toolkit::x11 {

class PictureVisual {
 public:
  PictureVisual() = default;
  // Asks the server only where the default is no TrueColor visual.
  PictureVisual(Display* display, int screen);

  // Whether windows take their parent's (the root's) visual and colormap.
  bool IsDefault() const { return isDefault_; }
  Visual* Get() const { return visual_; }
  int Depth() const { return depth_; }
  // The colormap of a visual other than the default; kNoResource for the default.
  Colormap OwnColormap() const { return colormap_; }

  // The cube's pixel nearest the colour, where a cube is used.
  bool UsesCube() const { return !cube_.empty(); }
  unsigned long CubePixel(Color color) const;

 private:
  void AllocateCube(Display* display, int screen);
  bool FillCube(Display* display, Colormap colormap);

  bool isDefault_ = true;
  Visual* visual_ = nullptr;
  int depth_ = 0;
  Colormap colormap_ = kNoResource;
  std::vector<unsigned long> cube_;  // 216 pixels, red slowest
};

}  // namespace toolkit::x11
