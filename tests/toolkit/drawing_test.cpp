// SPDX-License-Identifier: MIT
// Pixel results of the canvas operations on small in-memory pictures: fills,
// lines with the classic desktop's pen geometry, copies, nearest-neighbour
// stretches, inversion, and the clip that cuts every one of them.
#include <gtest/gtest.h>

#include <functional>

#include "toolkit/drawing/canvas.h"

namespace toolkit {
namespace {

// The two colours differ in all three channels, so a pixel changed in even one of them is told
// apart from both.
constexpr Color kBackground = Rgb(10, 20, 30);
constexpr Color kInk = Rgb(200, 100, 50);

// Every pixel of the picture is kInk inside `inked` and kBackground elsewhere.
void ExpectOnlyRectInked(const Picture& picture, Rect inked) {
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      // An empty `inked` contains no point, so a case that gives {} demands an untouched picture.
      Color expected = inked.Contains({x, y}) ? kInk : kBackground;
      // A mismatch leaves only this helper, so the caller's loop still runs its remaining cases,
      // each reporting at most one pixel.
      ASSERT_EQ(picture.PixelAt(x, y), expected) << "at (" << x << ", " << y << ")";
    }
  }
}

// `inked` is in picture coordinates, even where `draw` works through a child canvas with an origin
// of its own.
struct RectCase {
  const char* name;
  std::function<void(Canvas&)> draw;
  Rect inked;
};

TEST(CanvasTest, OperationsInkExactlyTheExpectedRectangle) {
  const RectCase cases[] = {
      {"fill",
       [](Canvas& c) {
         c.FillRect({2, 3, 4, 2}, kInk);
       },
       {2, 3, 4, 2}},
      {"fill cut to the picture",
       [](Canvas& c) {
         // Columns -3 to 1 and rows -3 to 2 are asked for; what is left inside the picture is 2
         // wide and 3 high.
         c.FillRect({-3, -3, 5, 6}, kInk);
       },
       {0, 0, 2, 3}},
      {"fill cut to the clip",
       [](Canvas& c) {
         c.SetClip({4, 0, 3, 20});
         c.FillRect({0, 2, 20, 3}, kInk);
       },
       {4, 2, 3, 3}},
      {"empty fill",
       [](Canvas& c) {
         c.FillRect({3, 3, 0, 5}, kInk);
       },
       {}},
      {"brush fill",
       [](Canvas& c) {
         c.SetBrush(kInk);
         c.FillRectWithBrush({1, 1, 2, 2});
       },
       {1, 1, 2, 2}},
      {"no brush, no fill",
       [](Canvas& c) {
         c.FillRectWithBrush({1, 1, 2, 2});
       },
       {}},
      {"vertical width 2",
       [](Canvas& c) {
         // The pen reaches half its width, 2 / 2 = 1, to the left of x = 5 and so inks columns 4
         // and 5. The end point is left out, which gives rows 1 to 6.
         c.DrawLine({5, 1}, {5, 7}, kInk, 2);
       },
       {4, 1, 2, 6}},
      {"vertical upwards",
       [](Canvas& c) {
         // The start point is inked and the end point is not, whichever way the line runs: upwards
         // from 7 to 1 that is rows 2 to 7, not 1 to 6.
         c.DrawLine({5, 7}, {5, 1}, kInk, 1);
       },
       {5, 2, 1, 6}},
      {"horizontal width 1",
       [](Canvas& c) {
         c.DrawLine({1, 4}, {9, 4}, kInk, 1);
       },
       {1, 4, 8, 1}},
      {"horizontal width 3",
       [](Canvas& c) {
         // An odd width is centred: 3 / 2 = 1 row above y = 4, the row itself and one below.
         c.DrawLine({1, 4}, {9, 4}, kInk, 3);
       },
       {1, 3, 8, 3}},
      {"width 0 is one pixel",
       [](Canvas& c) {
         c.DrawLine({2, 0}, {2, 3}, kInk, 0);
       },
       {2, 0, 1, 3}},
      {"a point draws nothing",
       [](Canvas& c) {
         // Start and end coincide and the end is left out, so nothing remains to ink at any width.
         c.DrawLine({2, 2}, {2, 2}, kInk, 2);
       },
       {}},
      {"line cut to the clip",
       [](Canvas& c) {
         c.SetClip({0, 0, 12, 3});
         c.DrawLine({5, 0}, {5, 9}, kInk, 2);
       },
       {4, 0, 2, 3}},
      {"child canvas",
       [](Canvas& c) {
         // The child's (1, 1) is the picture's (4, 3). The child area ends before column 7 and row
         // 6, which cuts the 10 x 10 fill to 3 x 3.
         c.ForChild({3, 2, 4, 4}).FillRect({1, 1, 10, 10}, kInk);
       },
       {4, 3, 3, 3}},
      {"child of a clipped canvas",
       [](Canvas& c) {
         c.SetClip({0, 0, 5, 12});
         // The child keeps its parent's clip: of its columns 3 to 6 only 3 and 4 lie left of the
         // clip's edge at 5.
         c.ForChild({3, 2, 4, 4}).FillRect({0, 0, 4, 4}, kInk);
       },
       {3, 2, 2, 4}},
  };
  for (const RectCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // A new picture and canvas for each case keep a clip or brush set by one from reaching the
    // next; "no brush, no fill" depends on that.
    Picture picture(12, 10, kBackground);
    Canvas canvas(picture);
    testCase.draw(canvas);
    ExpectOnlyRectInked(picture, testCase.inked);
  }
}

TEST(CanvasTest, WidthTwoLineOfTheBodyCoversTwoColumnsAndLeavesTheEndPoint) {
  Picture picture(391, 290, kBackground);
  Canvas canvas(picture);
  canvas.DrawLine({383, 0}, {383, 254}, kInk, 2);
  // The right and bottom edges are exclusive: columns 382 and 383, rows 0 to 253.
  ExpectOnlyRectInked(picture, Rect::FromEdges(382, 0, 384, 254));
}

TEST(CanvasTest, DiagonalLineSteps) {
  Picture picture(8, 8, kBackground);
  Canvas canvas(picture);
  canvas.DrawLine({0, 0}, {6, 2}, kInk, 1);
  // Each column gets one pixel at x / 3 rounded to the nearest row: 1 / 3 gives 0, 2 / 3 gives 1,
  // 5 / 3 gives 2. The end point (6, 2) is not among them.
  const Point inked[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}};
  int count = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) count += picture.PixelAt(x, y) == kInk;
  }
  // Six pixels in all, together with the six distinct points checked next, rule out ink anywhere
  // else.
  EXPECT_EQ(count, 6);
  for (Point p : inked) EXPECT_EQ(picture.PixelAt(p.x, p.y), kInk) << p.x << "," << p.y;
}

Picture Numbered(int width, int height) {
  Picture picture(width, height);
  for (int y = 0; y < height; ++y) {
    // Red carries the column and green the row, so a pixel tells where it came from. The products
    // stay within a channel up to 13 columns and 26 rows.
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, Rgb(x * 20, y * 10, 7));
  }
  return picture;
}

TEST(CanvasTest, StretchOfTheGradientKeepsColumnsAndRepeatsRows) {
  const Picture gradient = Numbered(10, 16);
  Picture picture(391, 290, kBackground);
  Canvas canvas(picture);
  canvas.StretchPicture(gradient, {60, 0, 10, 254});
  for (int y = 0; y < 290; ++y) {
    for (int x = 0; x < 391; ++x) {
      bool inside = x >= 60 && x < 70 && y < 254;
      // The source row is rounded down: 15 * 16 / 254 is 0, 16 * 16 / 254 is 1 and 253 * 16 / 254
      // is 15.
      Color expected = inside ? gradient.PixelAt(x - 60, y * 16 / 254) : kBackground;
      ASSERT_EQ(picture.PixelAt(x, y), expected) << "at (" << x << ", " << y << ")";
    }
  }
  // Each of the 16 source rows covers 15 or 16 destination rows.
  EXPECT_EQ(picture.PixelAt(60, 15), gradient.PixelAt(0, 0));
  EXPECT_EQ(picture.PixelAt(60, 16), gradient.PixelAt(0, 1));
  EXPECT_EQ(picture.PixelAt(69, 253), gradient.PixelAt(9, 15));
}

TEST(CanvasTest, StretchIsCutToTheClipWithoutShiftingTheSource) {
  const Picture source = Numbered(4, 4);
  Picture picture(10, 10, kBackground);
  Canvas canvas(picture);
  canvas.SetClip({3, 0, 10, 2});
  canvas.StretchPicture(source, {1, 1, 8, 2});  // twice as wide, half as high
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      bool inside = x >= 3 && x < 9 && y == 1;
      // The source position counts from the target's corner at (1, 1), not from the clip. Column
      // 3, the first one visible, shows source column (3 - 1) / 2 = 1; counting from the clip
      // would show 0.
      Color expected = inside ? source.PixelAt((x - 1) / 2, (y - 1) * 2) : kBackground;
      ASSERT_EQ(picture.PixelAt(x, y), expected) << "at (" << x << ", " << y << ")";
    }
  }
  canvas.SetClip(picture.Bounds());
  canvas.StretchPicture(source, {1, 1, 8, 2});
  EXPECT_EQ(picture.PixelAt(1, 1), source.PixelAt(0, 0));
  // Halving the height skips source rows 1 and 3: the second target row takes source row (2 - 1) *
  // 2 = 2.
  EXPECT_EQ(picture.PixelAt(8, 2), source.PixelAt(3, 2));
  EXPECT_EQ(picture.PixelAt(5, 1), source.PixelAt(2, 0));
}

TEST(CanvasTest, PictureCopyIsCutAtEveryEdge) {
  const Picture source = Numbered(5, 4);
  Picture picture(6, 6, kBackground);
  Canvas canvas(picture);
  canvas.DrawPicture(source, {-2, 3});
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      // Source columns 0 and 1 fall left of the picture and source row 3 falls below it.
      bool inside = x < 3 && y >= 3;
      Color expected = inside ? source.PixelAt(x + 2, y - 3) : kBackground;
      ASSERT_EQ(picture.PixelAt(x, y), expected) << "at (" << x << ", " << y << ")";
    }
  }
}

TEST(CanvasTest, InvertTurnsEveryChannelAroundWithinTheClip) {
  Picture picture(4, 1, Rgb(0, 128, 255));
  picture.SetPixel(1, 0, Rgb(73, 145, 197));
  Canvas canvas(picture);
  canvas.SetClip({0, 0, 3, 1});
  canvas.InvertRect({0, 0, 4, 1});
  EXPECT_EQ(picture.PixelAt(0, 0), Rgb(255, 127, 0));
  // Each channel c becomes 255 - c: 73 gives 182, 145 gives 110, 197 gives 58.
  EXPECT_EQ(picture.PixelAt(1, 0), Rgb(182, 110, 58));
  EXPECT_EQ(picture.PixelAt(3, 0), Rgb(0, 128, 255));
  // Inverting twice restores the pixel, since 255 - (255 - c) is c.
  canvas.InvertRect({0, 0, 4, 1});
  EXPECT_EQ(picture.PixelAt(1, 0), Rgb(73, 145, 197));
}

TEST(CanvasTest, PixelAtReadsThroughTheOriginAndIgnoresTheClip) {
  Picture picture(6, 6, kBackground);
  picture.SetPixel(4, 5, kInk);
  Canvas child = Canvas(picture).ForChild({2, 2, 1, 1});
  // The clip is told in the child's own coordinates, so its corner is (0, 0) and not (2, 2).
  EXPECT_EQ(child.ClipBounds(), (Rect{0, 0, 1, 1}));
  // (2, 3) plus the origin (2, 2) is the inked (4, 5), well outside the 1 x 1 clip.
  EXPECT_EQ(child.PixelAt({2, 3}), kInk);
  // Outside the picture a read gives black, not the background, on the canvas and on the picture
  // alike.
  EXPECT_EQ(child.PixelAt({100, 100}), Rgb(0, 0, 0));
  EXPECT_EQ(picture.PixelAt(-1, 0), Rgb(0, 0, 0));
}

}  // namespace
}  // namespace toolkit
