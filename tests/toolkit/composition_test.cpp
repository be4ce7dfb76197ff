// SPDX-License-Identifier: MIT
// Composition of the whole window: the form's colour, then parents before
// children and children in creation order, each clipped to its rectangle;
// invalidations merging into one composition; the pop-up over the picture;
// the same picture composed straight into a backend's buffer.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/controls/form.h"

namespace toolkit {
namespace {

constexpr Color kFormColor = Rgb(0, 0, 128);
constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kGreen = Rgb(0, 255, 0);
constexpr Color kBlue = Rgb(0, 0, 255);
constexpr Color kGrey = Rgb(90, 90, 90);

std::function<void(Control&, Canvas&)> Fill(Rect rect, Color color) {
  return [rect, color](Control&, Canvas& canvas) { canvas.FillRect(rect, color); };
}

// Window 60 x 40; a panel at (10, 10) of 40 x 20 that paints itself red.
class CompositionTest : public ::testing::Test {
 protected:
  CompositionTest() {
    form.SetBackground(kFormColor);
    panel = &form.AddChild<Panel>({10, 10, 40, 20});
    panel->onPaint = Fill({0, 0, 40, 20}, kRed);
  }
  Color At(int x, int y) {
    form.ComposeIfNeeded();
    return form.ComposedPicture().PixelAt(x, y);
  }

  Form form{{60, 40}};
  Panel* panel;
};

TEST_F(CompositionTest, ParentFirstThenChildrenInCreationOrder) {
  panel->AddChild<Panel>({0, 0, 10, 10}).onPaint = Fill({0, 0, 10, 10}, kGreen);
  panel->AddChild<Panel>({5, 5, 10, 10}).onPaint = Fill({0, 0, 10, 10}, kBlue);
  struct Case {
    int x, y;
    Color color;
  } cases[] = {
      {0, 0, kFormColor}, {59, 39, kFormColor}, {10, 10, kGreen}, {14, 14, kGreen},
      {15, 15, kBlue},    {24, 24, kBlue},      {25, 25, kRed},   {49, 29, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(At(c.x, c.y), c.color);
  }
}

TEST_F(CompositionTest, EachControlDrawsInItsOwnCoordinatesClippedToItsParent) {
  Point origin{};
  Rect clip{};
  auto& child = panel->AddChild<Panel>({30, 15, 20, 20});  // sticks out of the panel
  child.onPaint = [&](Control&, Canvas& canvas) {
    origin = canvas.Origin();
    clip = canvas.ClipBounds();
    canvas.FillRect({-100, -100, 300, 300}, kGreen);
  };
  EXPECT_EQ(At(40, 25), kGreen);
  EXPECT_EQ(At(49, 29), kGreen);
  EXPECT_EQ(At(50, 29), kFormColor);  // beyond the panel
  EXPECT_EQ(At(39, 25), kRed);        // beside the child
  EXPECT_EQ(origin, (Point{40, 25}));
  EXPECT_EQ(clip, (Rect{0, 0, 10, 5}));
}

TEST_F(CompositionTest, OpaqueControlsFillTheirBackgroundHotAreasAndHiddenOnesPaintNothing) {
  auto& opaque = form.AddChild<Control>({0, 0, 5, 5});
  opaque.SetBackground(kGrey);
  auto& area = form.AddChild<HotArea>({10, 10, 5, 5});
  area.onPaint = Fill({0, 0, 5, 5}, kGreen);
  auto& overlay = form.AddChild<Overlay>({20, 10, 5, 5});
  overlay.onPaint = Fill({1, 1, 1, 1}, kBlue);
  EXPECT_EQ(At(4, 4), kGrey);
  EXPECT_EQ(At(12, 12), kRed);  // under the hot area
  EXPECT_EQ(At(21, 11), kRed);  // the overlay starts hidden
  overlay.SetVisible(true);
  EXPECT_EQ(At(21, 11), kBlue);
  EXPECT_EQ(At(20, 10), kRed);  // not painted by the overlay's handler
}

TEST_F(CompositionTest, InvalidationsMergeIntoOneComposition) {
  form.ComposeIfNeeded();
  int before = form.CompositionCount();
  form.ComposeIfNeeded();
  EXPECT_EQ(form.CompositionCount(), before);
  panel->Invalidate();
  panel->SetBounds({0, 0, 40, 20});
  panel->SetVisible(false);
  panel->SetVisible(true);
  form.InvalidateAll();
  EXPECT_TRUE(form.NeedsComposition());
  form.ComposeIfNeeded();
  form.ComposeIfNeeded();
  EXPECT_EQ(form.CompositionCount(), before + 1);
  EXPECT_FALSE(form.NeedsComposition());
}

TEST_F(CompositionTest, SettingAnUnchangedStateSchedulesNothing) {
  form.ComposeIfNeeded();
  panel->SetVisible(true);
  panel->SetBounds({10, 10, 40, 20});
  EXPECT_FALSE(form.NeedsComposition());
}

class PopupOwner : public Panel {
 public:
  void PaintPopup(Canvas& canvas) override {
    origin = canvas.Origin();
    clip = canvas.ClipBounds();
    canvas.FillRect({0, 20, 10, 10}, kGreen);  // below its own rectangle
  }
  Point origin{};
  Rect clip{};
};

TEST_F(CompositionTest, ThePopupIsPaintedOverACopyOfTheComposedPicture) {
  auto& owner = panel->AddChild<PopupOwner>({5, 0, 10, 20});
  form.OpenPopup(owner);
  const Picture& screen = form.ScreenPicture();
  EXPECT_EQ(screen.PixelAt(15, 30), kGreen);
  EXPECT_EQ(screen.PixelAt(15, 29), kRed);
  EXPECT_EQ(form.ComposedPicture().PixelAt(15, 30), kFormColor);
  EXPECT_EQ(owner.origin, (Point{15, 10}));
  EXPECT_EQ(owner.clip, (Rect{-15, -10, 60, 40}));
  form.ClosePopup();
  EXPECT_EQ(form.ScreenPicture().PixelAt(15, 30), kFormColor);
}

// A backend's buffer: rows wider than the window, the rest of each row the
// backend's own.
constexpr std::uint32_t kNotTheWindows = 0x00ABCDEF;
constexpr int kBufferStride = 64;

TEST_F(CompositionTest, ComposingIntoABufferGivesTheScreenPictureWithOrWithoutThePopup) {
  auto& owner = panel->AddChild<PopupOwner>({5, 0, 10, 20});
  for (bool open : {false, true}) {
    SCOPED_TRACE(open ? "pop-up open" : "pop-up closed");
    if (open) form.OpenPopup(owner);
    std::vector<std::uint32_t> buffer(kBufferStride * 40, kNotTheWindows);
    Picture target = Picture::View(60, 40, kBufferStride, buffer.data());
    const int before = form.CompositionCount();
    form.ComposeScreenInto(target);
    EXPECT_EQ(form.CompositionCount(), before + 1);
    EXPECT_FALSE(form.NeedsComposition());
    EXPECT_EQ(target, form.ScreenPicture());
    EXPECT_EQ(target.PixelAt(15, 30), open ? kGreen : kFormColor);
    for (int y = 0; y < 40; ++y) {
      for (int x = 60; x < kBufferStride; ++x) ASSERT_EQ(buffer[y * kBufferStride + x], kNotTheWindows);
    }
    // Nothing changed, and the next buffer is composed whole all the same.
    std::vector<std::uint32_t> next(kBufferStride * 40, kNotTheWindows);
    Picture nextTarget = Picture::View(60, 40, kBufferStride, next.data());
    form.ComposeScreenInto(nextTarget);
    EXPECT_EQ(nextTarget, target);
  }
  // The own composed picture never takes the pop-up.
  EXPECT_EQ(form.ComposedPicture().PixelAt(15, 30), kFormColor);
}

// A transparent form paints no ground: where no child paints, the buffer
// keeps what it held; the children paint as on any form.
TEST_F(CompositionTest, ATransparentFormLeavesItsGroundToItsChildren) {
  form.SetTransparent(true);
  std::vector<std::uint32_t> buffer(kBufferStride * 40, kNotTheWindows);
  Picture target = Picture::View(60, 40, kBufferStride, buffer.data());
  form.ComposeScreenInto(target);
  EXPECT_EQ(target.PixelAt(20, 20), kRed);
  EXPECT_EQ(target.Row(5)[5], kNotTheWindows);
  EXPECT_EQ(target.Row(35)[55], kNotTheWindows);
}

// A backend that composes into its buffer at one scale and asks for the
// form's own picture at another (a scale change) sees the window as it is.
TEST_F(CompositionTest, TheOwnPictureIsComposedAgainAfterAChangeComposedIntoABuffer) {
  EXPECT_EQ(At(20, 20), kRed);
  panel->onPaint = Fill({0, 0, 40, 20}, kBlue);
  panel->Invalidate();
  std::vector<std::uint32_t> buffer(kBufferStride * 40, kNotTheWindows);
  Picture target = Picture::View(60, 40, kBufferStride, buffer.data());
  form.ComposeScreenInto(target);
  EXPECT_EQ(target.PixelAt(20, 20), kBlue);
  EXPECT_FALSE(form.NeedsComposition());
  EXPECT_EQ(form.ScreenPicture().PixelAt(20, 20), kBlue);
  EXPECT_EQ(form.ComposedPicture(), target);
}

}  // namespace
}  // namespace toolkit
