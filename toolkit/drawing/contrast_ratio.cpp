// SPDX-License-Identifier: MIT
// Luminance from sRGB: each channel made linear, then weighted as the eye
// weighs red, green and blue. The 256 linear values are worked out when the
// program is compiled (x^2.4 as x^2 times the fifth root of x^2), so the
// program needs no maths library for them.
#include "toolkit/drawing/contrast_ratio.h"

#include <algorithm>
#include <array>

namespace toolkit {

namespace {

// Newton's steps from 1: every value here lies between 0.008 and 1.
constexpr double FifthRoot(double value) {
  double root = 1.0;
  for (int step = 0; step < 64; ++step) {
    const double fourth = root * root * root * root;
    root -= (fourth * root - value) / (5.0 * fourth);
  }
  return root;
}

constexpr double Linear(int channel) {
  const double value = channel / 255.0;
  if (value <= 0.03928) return value / 12.92;
  const double base = (value + 0.055) / 1.055;
  return base * base * FifthRoot(base * base);
}

constexpr std::array<double, 256> LinearTable() {
  std::array<double, 256> table{};
  for (int channel = 0; channel < 256; ++channel) table[static_cast<std::size_t>(channel)] = Linear(channel);
  return table;
}

constexpr std::array<double, 256> kLinear = LinearTable();

}  // namespace

double RelativeLuminance(Color color) {
  return 0.2126 * kLinear[color.r] + 0.7152 * kLinear[color.g] + 0.0722 * kLinear[color.b];
}

double ContrastRatio(Color a, Color b) {
  const double first = RelativeLuminance(a) + 0.05;
  const double second = RelativeLuminance(b) + 0.05;
  return std::max(first, second) / std::min(first, second);
}

}  // namespace toolkit
