// SPDX-License-Identifier: MIT
// The colormap and the cube's colours are the server's until the connection
// closes, which frees them with everything else of ours.
#include "toolkit/desktop/x11/picture_visual.h"

namespace toolkit::x11 {

namespace {

constexpr int kCubeLevels = 6;

// The nearest of the cube's levels 0, 51, ..., 255.
int CubeLevel(unsigned value) {
  return static_cast<int>((value * (kCubeLevels - 1) + 127) / 255);
}

}  // namespace

PictureVisual::PictureVisual(Display* display, int screen)
    : visual_(DefaultVisual(display, screen)), depth_(DefaultDepth(display, screen)) {
  if (visual_->c_class == TrueColor) return;
  isDefault_ = false;
  // The deepest TrueColor visual the screen offers.
  for (const int depth : {24, 32, 30, 16, 15, 12, 8}) {
    XVisualInfo found{};
    if (!XMatchVisualInfo(display, screen, depth, TrueColor, &found)) continue;
    visual_ = found.visual;
    depth_ = found.depth;
    colormap_ = XCreateColormap(display, RootWindow(display, screen), visual_, AllocNone);
    return;
  }
  isDefault_ = true;
  AllocateCube(display, screen);
}

// False when the colormap had no room for every colour (each pixel is then
// the closest the server gave, or black).
bool PictureVisual::FillCube(Display* display, Colormap colormap) {
  cube_.clear();
  bool allAllocated = true;
  for (int r = 0; r < kCubeLevels; ++r) {
    for (int g = 0; g < kCubeLevels; ++g) {
      for (int b = 0; b < kCubeLevels; ++b) {
        XColor colour{};
        colour.red = static_cast<unsigned short>(r * 0xFFFF / (kCubeLevels - 1));
        colour.green = static_cast<unsigned short>(g * 0xFFFF / (kCubeLevels - 1));
        colour.blue = static_cast<unsigned short>(b * 0xFFFF / (kCubeLevels - 1));
        colour.flags = DoRed | DoGreen | DoBlue;
        allAllocated = XAllocColor(display, colormap, &colour) != 0 && allAllocated;
        cube_.push_back(colour.pixel);
      }
    }
  }
  return allAllocated;
}

void PictureVisual::AllocateCube(Display* display, int screen) {
  if (FillCube(display, DefaultColormap(display, screen))) return;
  // The shared colormap is full: one of the window's own has room for the whole cube.
  colormap_ = XCreateColormap(display, RootWindow(display, screen), visual_, AllocNone);
  isDefault_ = false;
  FillCube(display, colormap_);
}

unsigned long PictureVisual::CubePixel(Color color) const {
  return cube_[static_cast<std::size_t>(
      (CubeLevel(color.r) * kCubeLevels + CubeLevel(color.g)) * kCubeLevels + CubeLevel(color.b))];
}

}  // namespace toolkit::x11
