// SPDX-License-Identifier: MIT
// Luminance from sRGB: each channel made linear, then weighted as the eye
// weighs red, green and blue.
#include "toolkit/drawing/contrast_ratio.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

double Linear(std::uint8_t channel) {
  const double value = channel / 255.0;
  return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(Color color) {
  return 0.2126 * Linear(color.r) + 0.7152 * Linear(color.g) + 0.0722 * Linear(color.b);
}

double ContrastRatio(Color a, Color b) {
  const double first = RelativeLuminance(a) + 0.05;
  const double second = RelativeLuminance(b) + 0.05;
  return std::max(first, second) / std::min(first, second);
}

}  // namespace toolkit
