// SPDX-License-Identifier: MIT
// Dense screens: a whole scale factor for the window, found from the screen's
// density; the composed picture enlarged by whole pixels (nearest neighbour)
// into a backend's buffer; screen pointer positions brought back to the
// picture's. At factor 1 all of it is the identity, pixel for pixel.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "toolkit/drawing/geometry.h"
#include "toolkit/drawing/picture.h"

namespace toolkit {

// The largest factor a backend uses; a bigger report is taken as this.
constexpr int kMaxScaleFactor = 4;

// From dots per inch: under 144 gives 1, under 240 gives 2, anything more 3.
// A missing, zero, negative or non-number density gives 1.
int ScaleFactorFromDpi(double dotsPerInch);

// The value of the "Xft.dpi" line of an X resource database string
// (lines "name:\tvalue"); nullopt when there is none or it is no number.
std::optional<double> XftDpiFromResources(std::string_view resources);

// A fractional scale in 120ths (as compositors report it), rounded up to the
// next whole factor, so the compositor only ever scales down; 1 to kMaxScaleFactor.
int ScaleFactorFromFractional(std::uint32_t scaleIn120ths);

// A whole scale reported by a display, kept within 1 to kMaxScaleFactor.
int ClampScaleFactor(int reported);

// Writes the picture enlarged factor times into a buffer of 0x00RRGGBB pixels
// whose rows are strideInPixels apart; the buffer holds at least
// Width*factor x Height*factor pixels.
void EnlargeInto(const Picture& picture, int factor, std::uint32_t* target, int strideInPixels);

// A position on the enlarged window as a position on the picture: each
// factor x factor block is one picture pixel (rounding towards minus infinity,
// so a pointer just left of or above the window stays outside it).
Point PictureFromScreen(Point screen, int factor);

}  // namespace toolkit
