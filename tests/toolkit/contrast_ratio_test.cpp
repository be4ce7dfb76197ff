// SPDX-License-Identifier: MIT
// The contrast ratio: the sRGB curve at every channel value, and pairs on
// both sides of the guidelines' floors.
#include "toolkit/drawing/contrast_ratio.h"

#include <gtest/gtest.h>

#include <cmath>

namespace toolkit {
namespace {

TEST(ContrastRatioTest, EveryGreyFollowsTheSrgbCurve) {
  for (int level = 0; level < 256; ++level) {
    const double value = level / 255.0;
    const double expected = value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    const auto channel = static_cast<std::uint8_t>(level);
    EXPECT_NEAR(RelativeLuminance(Rgb(channel, channel, channel)), expected, 1e-12) << level;
  }
}

TEST(ContrastRatioTest, PairsAroundTheFloors) {
  struct Case {
    Color a, b;
    double ratio;
  };
  const Case cases[] = {
      {Rgb(0, 0, 0), Rgb(255, 255, 255), 21.0},           {Rgb(90, 90, 90), Rgb(90, 90, 90), 1.0},
      {Rgb(119, 119, 119), Rgb(255, 255, 255), 4.478089},  // just under 4.5
      {Rgb(118, 118, 118), Rgb(255, 255, 255), 4.542225},  // just over
      {Rgb(159, 207, 255), Rgb(33, 123, 126), 3.058572},   // the skin's list text
      {Rgb(0, 0, 255), Rgb(255, 255, 255), 8.592471},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 1e-6);
    EXPECT_DOUBLE_EQ(ContrastRatio(c.a, c.b), ContrastRatio(c.b, c.a));
  }
}

}  // namespace
}  // namespace toolkit
