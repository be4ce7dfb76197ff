// SPDX-License-Identifier: MIT
// Pictures from the resources the build decoded (the decoder's own cases are
// in tests/resources): lookup by name without regard to case, each picture
// made once, and the pixels a picture copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/decoded_pictures.h"
#include "resources/embedded_resources.h"
#include "toolkit/drawing/picture.h"

namespace toolkit {
namespace {

TEST(BitmapTest, ResourcesAreFoundWithoutRegardToCase) {
  const resources::EmbeddedResource* exact = resources::FindResource("days_ini", "RT_RCDATA");
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(resources::FindResource("DAYS_INI", "rt_rcdata"), exact);
  EXPECT_EQ(resources::FindResource("Days_Ini", "Rt_RcData"), exact);
  EXPECT_EQ(resources::FindResource("days_ini", "RT_BITMAP"), nullptr);
  EXPECT_EQ(LoadBitmapResource("no such picture"), nullptr);
  EXPECT_EQ(LoadBitmapResource("days_ini"), nullptr);  // wrong type
  EXPECT_FALSE(LoadIconResource("no such icon").has_value());
  EXPECT_EQ(LoadBitmapResource("MAINICON"), nullptr);  // an icon, not a bitmap
  EXPECT_FALSE(LoadIconResource("BACK").has_value());
}

// Every decoded resource comes out as the build wrote it: its size, each
// pixel in its place, nothing in the top byte.
TEST(BitmapTest, LoadedPicturesHoldTheDecodedPixels) {
  ASSERT_EQ(resources::kDecodedPictureCount, 7u);  // six skin pictures and the icon
  for (std::size_t i = 0; i < resources::kDecodedPictureCount; ++i) {
    const resources::DecodedPicture& decoded = resources::kDecodedPictures[i];
    SCOPED_TRACE(decoded.name);
    std::optional<Picture> loaded;
    if (std::string_view(decoded.type) == "RT_GROUP_ICON") {
      loaded = LoadIconResource(decoded.name);
    } else if (const Picture* bitmap = LoadBitmapResource(decoded.name)) {
      loaded = *bitmap;
    }
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(loaded->Dimensions(), (Size{decoded.width, decoded.height}));
    for (int y = 0; y < decoded.height; ++y) {
      for (int x = 0; x < decoded.width; ++x) {
        const std::uint32_t expected = decoded.pixels[static_cast<std::size_t>(y) * decoded.width + x];
        ASSERT_EQ(loaded->Row(y)[x], expected) << x << "," << y;
        ASSERT_EQ(loaded->PixelAt(x, y), UnpackColor(expected)) << x << "," << y;
        ASSERT_EQ(expected >> 24, 0u);
      }
    }
  }
}

// The high-contrast look's pictures: every pixel its role's colour, found
// without regard to case; no picture where a role lacks its colour.
TEST(BitmapTest, RolePicturesArePaintedInTheColoursGiven) {
  ASSERT_EQ(resources::kDecodedRolePictureCount, 5u);
  const std::vector<Color> colors = {Rgb(1, 2, 3), Rgb(40, 50, 60), Rgb(200, 100, 0)};
  for (std::size_t i = 0; i < resources::kDecodedRolePictureCount; ++i) {
    const resources::DecodedRolePicture& roles = resources::kDecodedRolePictures[i];
    SCOPED_TRACE(roles.name);
    std::optional<Picture> painted = PaintRolePicture(roles.name, colors);
    ASSERT_TRUE(painted.has_value());
    ASSERT_EQ(painted->Dimensions(), (Size{roles.width, roles.height}));
    std::vector<int> used(3);
    for (int y = 0; y < roles.height; ++y) {
      for (int x = 0; x < roles.width; ++x) {
        const std::uint8_t role = roles.roles[static_cast<std::size_t>(y) * roles.width + x];
        ASSERT_LT(role, 3u);
        ++used[role];
        ASSERT_EQ(painted->PixelAt(x, y), colors[role]) << x << "," << y;
      }
    }
    EXPECT_GT(used[0], 0);
    EXPECT_GT(used[1] + used[2], 0);
  }
  EXPECT_EQ(PaintRolePicture("contrastback", colors), PaintRolePicture("CONTRASTBACK", colors));
  EXPECT_FALSE(PaintRolePicture("CONTRASTBOTTOM", {colors[0], colors[1]}).has_value());  // the link has none
  EXPECT_FALSE(PaintRolePicture("BACK", colors).has_value());  // a skin picture, no roles
  EXPECT_EQ(LoadBitmapResource("CONTRASTBACK"), nullptr);
}

TEST(BitmapTest, PicturesCopyPixelsRowAfterRow) {
  const std::uint32_t pixels[] = {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0xFF0007};
  struct Case {
    int width, height;
    Size expected;
  };
  for (Case c : {Case{3, 2, {3, 2}}, Case{2, 3, {2, 3}}, Case{6, 1, {6, 1}}, Case{0, 4, {0, 4}},
                 Case{-1, 2, {0, 2}}}) {
    Picture picture(c.width, c.height, pixels);
    EXPECT_EQ(picture.Dimensions(), c.expected);
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        EXPECT_EQ(picture.Row(y)[x], pixels[y * picture.Width() + x]);
        EXPECT_EQ(picture.PixelAt(x, y), UnpackColor(pixels[y * picture.Width() + x]));
      }
    }
  }
  Picture picture(3, 2, pixels);
  picture.Row(1)[2] = 0x123456;
  EXPECT_EQ(picture.PixelAt(2, 1), Rgb(0x12, 0x34, 0x56));
  EXPECT_EQ(picture.Row(1), picture.Pixels() + 3);
}

TEST(BitmapTest, SkinPicturesLoadOnceUnderAnySpelling) {
  const Picture* back = LoadBitmapResource("BACK");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Dimensions(), (Size{391, 59}));
  EXPECT_EQ(LoadBitmapResource("back"), back);
  EXPECT_EQ(LoadBitmapResource("Back"), back);
  std::optional<Picture> icon = LoadIconResource("mainicon");
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->Dimensions(), (Size{32, 32}));
}

}  // namespace
}  // namespace toolkit
