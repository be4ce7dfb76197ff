// SPDX-License-Identifier: MIT
// Dense screens: the density-to-factor rules, the whole-pixel enlargement
// into a backend's buffer and the pointer positions brought back.
#include "toolkit/desktop/screen_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "toolkit/desktop/desktop_services.h"

namespace toolkit {
namespace {

// The factor becomes 2 at 144 and 3 at 240, with the threshold itself included, and goes no higher
// even for infinity. Zero, negative and NaN densities fall back to 1.
TEST(ScreenScaleTest, DotsPerInchGiveTheFactorByTheThresholds) {
  const struct {
    double dpi;
    int factor;
  } cases[] = {{96, 1},     {143.9, 1}, {144, 2},          {192, 2},
               {239.99, 2}, {240, 3},   {288, 3},          {1000, 3},
               {0, 1},      {-192, 1},  {std::nan(""), 1}, {std::numeric_limits<double>::infinity(), 3}};
  for (const auto& c : cases) EXPECT_EQ(ScaleFactorFromDpi(c.dpi), c.factor) << c.dpi;
}

// The name must match in full from the start of a line, and the value must be a number with
// nothing after it but the line end. Anything else gives an empty optional, which keeps "not set"
// apart from a real density.
TEST(ScreenScaleTest, XftDpiIsReadFromItsOwnLineOfTheResources) {
  const struct {
    std::string resources;
    std::optional<double> dpi;
  } cases[] = {
      {"Xft.dpi:\t192\n", 192},
      {"Xft.antialias:\t1\nXft.dpi:\t144.5\nXft.hinting:\t1\n", 144.5},
      {"Xft.dpi: 96", 96},                 // no final line end
      {"Xft.dpi:\t120\r\n", 120},          // a CR before the line end
      {"*Xft.dpi:\t192\n", std::nullopt},  // another resource's name
      {"Xft.dpix:\t192\n", std::nullopt},  // not the name at all
      {"Xft.dpi:\thigh\n", std::nullopt},  // no number
      {"Xft.dpi:\t192 dots\n", std::nullopt},
      {"Xft.dpi:\n", std::nullopt},
      {"", std::nullopt},
      {"Xcursor.size:\t24\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(XftDpiFromResources(c.resources), c.dpi) << c.resources;
}

// The input counts 120ths, so 120 means a scale of 1. Any excess rounds up: 121 already gives 2
// and 241 gives 3. A result above the limit is held there, as 600 would be 5 but gives 4, and 0 is
// raised to 1.
TEST(ScreenScaleTest, FractionalScalesRoundUpToWholeFactorsWithinTheLimit) {
  const struct {
    std::uint32_t in120ths;
    int factor;
  } cases[] = {{120, 1}, {121, 2}, {150, 2}, {180, 2}, {240, 2}, {241, 3},
               {360, 3}, {480, 4}, {600, 4}, {0, 1},   {60, 1}};
  for (const auto& c : cases) EXPECT_EQ(ScaleFactorFromFractional(c.in120ths), c.factor) << c.in120ths;
  EXPECT_EQ(ClampScaleFactor(0), 1);
  EXPECT_EQ(ClampScaleFactor(-3), 1);
  EXPECT_EQ(ClampScaleFactor(2), 2);
  EXPECT_EQ(ClampScaleFactor(9), kMaxScaleFactor);
}

// A picture whose every pixel differs, so a misplaced copy shows.
Picture NumberedPicture(int width, int height) {
  Picture picture(width, height);
  // Row and column go into separate bytes for small pictures: in the 5 by 3 one, pixel (4, 2)
  // holds 0x020407.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.Pixels()[y * width + x] = 0x010000u * y + 0x000100u * x + 7;
  return picture;
}

TEST(ScreenScaleTest, EachPixelBecomesAWholeBlockAndNothingBeyondTheBlocksIsWritten) {
  const Picture picture = NumberedPicture(5, 3);
  for (int factor : {1, 2, 3}) {
    const int stride = 5 * factor + 4;  // a wider buffer: the margin must stay untouched
    // One spare row as well as the wider stride, so writes past the bottom show up like writes
    // past the right edge. The stride counts pixels, not bytes: at factor 2 it is 14, of which 10
    // belong to the picture.
    std::vector<std::uint32_t> buffer(static_cast<std::size_t>(stride) * (3 * factor + 1), 0xDEADBEEF);
    EnlargeInto(picture, factor, buffer.data(), stride);
    for (int y = 0; y < 3 * factor + 1; ++y) {
      for (int x = 0; x < stride; ++x) {
        // Integer division leads back to the source pixel: at factor 2, buffer position (9, 5)
        // comes from (4, 2), index 2 * 5 + 4 = 14.
        const std::uint32_t expected =
            (x < 5 * factor && y < 3 * factor) ? picture.Pixels()[(y / factor) * 5 + x / factor] : 0xDEADBEEF;
        ASSERT_EQ(buffer[y * stride + x], expected) << "factor " << factor << " at " << x << "," << y;
      }
    }
  }
}

TEST(ScreenScaleTest, AtFactorOneTheBufferIsThePictureByteForByte) {
  const Picture picture = NumberedPicture(391, 349);
  std::vector<std::uint32_t> buffer(391 * 349);
  // The stride equals the width, so the rows have no gap between them and one comparison covers
  // the whole buffer.
  EnlargeInto(picture, 1, buffer.data(), 391);
  EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), picture.Pixels()));
}

// The division rounds down, not toward zero as C++ integer division does: at factor 2, -1 gives -1
// and -3 gives -2. Otherwise positions just left of or above the picture would land on its first
// pixel. At the same factor 766 and 767 share pixel 383, and 768 starts the next.
TEST(ScreenScaleTest, PointerPositionsFallIntoTheBlockTheyAreIn) {
  const struct {
    Point screen;
    int factor;
    Point picture;
  } cases[] = {
      {{383, 10}, 1, {383, 10}},   {{766, 20}, 2, {383, 10}}, {{767, 21}, 2, {383, 10}},
      {{768, 22}, 2, {384, 11}},   {{0, 0}, 3, {0, 0}},       {{2, 2}, 3, {0, 0}},
      {{-1, -1}, 2, {-1, -1}},     {{-2, -3}, 2, {-1, -2}},   {{781, 697}, 2, {390, 348}},
      {{782, 698}, 2, {391, 349}}, {{-5, 7}, 1, {-5, 7}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PictureFromScreen(c.screen, c.factor), c.picture)
        << c.screen.x << "," << c.screen.y << " at " << c.factor;
  }
}

// The window of 391 x 349 picture pixels placed where the program centres
// it (CentredOrigin on the screen in picture pixels) stands centred on the
// screen's own pixels: 1920 x 1200 at factor 2 gives 569,251, the halves of
// 1138 and 502, not twice 284,125. Any other place keeps its distance from there.
TEST(ScreenScaleTest, TheCentredPlaceIsCentredInTheScreensOwnPixels) {
  const Size window{391, 349};
  const struct {
    Size screen;
    int factor;
    std::optional<Point> place;  // none: the centred place
    Point onScreen;
  } cases[] = {
      {{1920, 1200}, 2, std::nullopt, {569, 251}},    {{1920, 1080}, 1, std::nullopt, {764, 365}},
      {{1280, 1024}, 2, std::nullopt, {249, 163}},    {{3840, 2160}, 2, std::nullopt, {1529, 731}},
      {{1921, 1201}, 2, std::nullopt, {569, 251}},    {{1920, 1200}, 3, std::nullopt, {373, 76}},
      {{700, 600}, 2, std::nullopt, {-41, -49}},      {{1920, 1200}, 2, Point{0, 0}, {1, 1}},
      {{1920, 1200}, 2, Point{285, 120}, {571, 241}}, {{1920, 1200}, 1, Point{-7, 3}, {-7, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height << " at " << c.factor);
    const Point place =
        c.place ? *c.place : CentredOrigin({c.screen.width / c.factor, c.screen.height / c.factor}, window);
    EXPECT_EQ(ScreenPlace(place, window, c.screen, c.factor), c.onScreen);
  }
}

}  // namespace
}  // namespace toolkit
