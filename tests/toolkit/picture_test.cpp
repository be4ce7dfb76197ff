// SPDX-License-Identifier: MIT
// Pictures that view memory someone else owns (a backend's shared buffer):
// drawing lands in that memory and nowhere between its rows; copies own
// their pixels; the picture's value is its size and pixels, whatever holds them.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/drawing/canvas.h"

namespace toolkit {
namespace {

// Fills the memory before a test draws, so a write where none belongs shows up as a changed value.
constexpr std::uint32_t kUntouched = 0x00ABCDEF;
constexpr Color kInk = Rgb(200, 100, 50);

// Memory of height rows of stride pixels, every one kUntouched.
std::vector<std::uint32_t> Memory(int stride, int height) {
  // The cast comes before the multiplication, so the product is computed as std::size_t and not as
  // int.
  return std::vector<std::uint32_t>(static_cast<std::size_t>(stride) * height, kUntouched);
}

// Everything a window's composition does, text included.
void DrawEverything(Picture& target) {
  // The coordinates suit a target of 40 by 30. Some shapes cross its edges on purpose, since those
  // are the ones that could spill into the space between rows.
  Canvas canvas(target);
  canvas.FillRect({0, 0, 40, 30}, Rgb(10, 20, 30));
  canvas.FillRect({-5, 3, 12, 4}, kInk);
  canvas.DrawLine({2, 28}, {37, 1}, Rgb(0, 128, 0), 2);
  Picture gradient(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) gradient.SetPixel(x, y, Rgb(static_cast<std::uint8_t>(60 * x), 0, 90));
  // The 4 by 3 picture ends exactly in the corner: its last pixel lands on (39, 29).
  canvas.DrawPicture(gradient, {36, 27});
  canvas.StretchPicture(gradient, {20, 10, 9, 7});
  // Columns 15 to 44 are asked for, 5 more than the picture has. Without clipping to the width
  // they would land between the rows, or in the next row when the stride is 40.
  canvas.InvertRect({15, 15, 30, 3});
  canvas.SetFont(OpenFont({"MS Sans Serif", 14, FontWeight::Regular}));
  canvas.SetTextColor(Rgb(255, 255, 0));
  canvas.DrawText("Ab\xE6\xFF", {1, 12, 38, 16}, kTextSingleLine);
}

TEST(PictureViewTest, DrawingLandsInTheViewedMemoryAsInAnOwnPictureAndNeverBetweenRows) {
  Picture own(40, 30);
  DrawEverything(own);
  // A stride of 40 leaves no gap, 41 leaves one pixel and 64 leaves 24.
  for (int stride : {40, 41, 64}) {
    SCOPED_TRACE(testing::Message() << "stride " << stride);
    std::vector<std::uint32_t> memory = Memory(stride, 30);
    // The view points straight into the vector's storage, so the vector must outlive it and must
    // not be resized meanwhile.
    Picture view = Picture::View(40, 30, stride, memory.data());
    ASSERT_TRUE(view.IsView());
    EXPECT_EQ(view.Stride(), stride);
    EXPECT_EQ(view.Pixels(), memory.data());
    DrawEverything(view);
    EXPECT_EQ(view, own);
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) ASSERT_EQ(memory[y * stride + x], own.Row(y)[x]) << x << "," << y;
      for (int x = 40; x < stride; ++x) ASSERT_EQ(memory[y * stride + x], kUntouched) << x << "," << y;
    }
  }
}

TEST(PictureViewTest, CopiesOwnTheirPixelsAndAssignmentNeverWritesTheViewedMemory) {
  std::vector<std::uint32_t> memory = Memory(6, 3);
  Picture view = Picture::View(4, 3, 6, memory.data());
  view.SetPixel(1, 1, kInk);

  Picture copy = view;
  EXPECT_FALSE(copy.IsView());
  // The copy packs its rows: its stride is its width of 4, not the 6 of the viewed memory.
  EXPECT_EQ(copy.Stride(), 4);
  EXPECT_EQ(copy, view);
  copy.SetPixel(0, 0, kInk);
  EXPECT_EQ(memory[0], kUntouched);
  EXPECT_NE(copy, view);

  Picture assigned(9, 9);
  assigned = view;
  EXPECT_EQ(assigned, view);
  EXPECT_FALSE(assigned.IsView());
  view.SetPixel(2, 2, kInk);
  // The view changed after the assignment, so the old value here shows that the two share no
  // pixels.
  EXPECT_EQ(assigned.PixelAt(2, 2), UnpackColor(kUntouched));

  // Assigning to a view replaces it with an own picture; the memory stays.
  const std::vector<std::uint32_t> before = memory;
  Picture other = Picture::View(4, 3, 6, memory.data());
  // The new picture has the view's size, so writing through the view would fit and would leave
  // kInk in the memory.
  other = Picture(4, 3, kInk);
  EXPECT_FALSE(other.IsView());
  EXPECT_EQ(memory, before);
  other = copy;
  EXPECT_EQ(memory, before);
}

TEST(PictureViewTest, MovingKeepsWhatHoldsThePixels) {
  std::vector<std::uint32_t> memory = Memory(5, 2);
  Picture view = Picture::View(4, 2, 5, memory.data());
  Picture moved = std::move(view);
  EXPECT_TRUE(moved.IsView());
  EXPECT_EQ(moved.Pixels(), memory.data());
  EXPECT_EQ(moved.Stride(), 5);

  Picture own(3, 2, kInk);
  // Noted before the move, because the test relies on nothing in the source afterwards. Finding
  // the same address in the target shows that the pixels were handed over and not copied.
  const std::uint32_t* pixels = own.Pixels();
  Picture taken;
  taken = std::move(own);
  EXPECT_FALSE(taken.IsView());
  EXPECT_EQ(taken.Pixels(), pixels);
  EXPECT_EQ(taken.PixelAt(2, 1), kInk);
}

TEST(PictureViewTest, AViewOfNothingUsableIsEmpty) {
  std::uint32_t memory[16] = {};
  const struct {
    const char* what;
    int width, height, stride;
    std::uint32_t* pixels;
  } cases[] = {
      {"rows shorter than the width", 4, 2, 3, memory},
      {"no memory", 4, 2, 4, nullptr},
      {"no width", 0, 2, 4, memory},
      {"no height", 4, 0, 4, memory},
      {"negative size", -4, -2, 4, memory},
  };
  // Each case must give the same value as a default Picture. With -4 by -2 the product is a
  // positive 8, so a check of the area alone would let it through.
  for (const auto& c : cases) {
    Picture view = Picture::View(c.width, c.height, c.stride, c.pixels);
    EXPECT_FALSE(view.IsView()) << c.what;
    EXPECT_EQ(view.Dimensions(), (Size{0, 0})) << c.what;
    EXPECT_EQ(view, Picture()) << c.what;
  }
}

TEST(PictureViewTest, EqualityIsSizeAndPixelsWhateverTheStride) {
  std::vector<std::uint32_t> narrow = Memory(3, 2), wide = Memory(7, 2);
  Picture a = Picture::View(3, 2, 3, narrow.data()), b = Picture::View(3, 2, 7, wide.data());
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, Picture(3, 2, UnpackColor(kUntouched)));
  // This is the last pixel of the last row, word 1 * 7 + 2 = 9 of the wide memory, so the
  // comparison has to follow the stride to the end.
  b.SetPixel(2, 1, kInk);
  EXPECT_NE(a, b);
  // Two by three with a stride of 2 reads the same six words as three by two with a stride of 3,
  // so only the size can tell them apart.
  EXPECT_NE(a, Picture::View(2, 3, 2, narrow.data()));  // the same pixels, another shape
}

}  // namespace
}  // namespace toolkit
