// SPDX-License-Identifier: MIT
// How far apart two colours are for the eye: the ratio of their relative
// luminances (each plus 0.05), from 1 (the same) to 21 (black and white),
// the measure the accessibility guidelines set their floors in.
#pragma once

#include "toolkit/drawing/geometry.h"

namespace toolkit {

// The luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(Color color);
// The lighter's luminance plus 0.05 over the darker's plus 0.05.
double ContrastRatio(Color a, Color b);

}  // namespace toolkit
