// SPDX-License-Identifier: MIT
// The composed skin at chosen pixels, the hover overlays, and where presses,
// clicks and Esc go.
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

using toolkit::Color;
using toolkit::MouseButton;
using toolkit::Point;
using toolkit::Rgb;

// The body from left to right, above the bottom strip: the left band up to x 59, ten gradient
// columns from 60 to 69, then the right area, crossed by the line at 382 and 383.
constexpr Color kLeftBand = Rgb(73, 145, 197);
constexpr Color kRightArea = Rgb(33, 123, 126);
constexpr Color kLine = Rgb(42, 139, 155);

// The pixels where two pictures differ, as the rectangle that bounds them and their count.
struct Difference {
  // In the pictures' own coordinates; left at its default when nothing differs.
  toolkit::Rect bounds;
  int count = 0;
};
// Walks the size of `a` only, so `b` must be at least as large. The edges start inverted (left at
// the width, right at -1), so the first differing pixel sets all four. A single difference at (5,
// 7) gives the edges 5, 7, 6, 8: one pixel wide and high.
Difference Compare(const toolkit::Picture& a, const toolkit::Picture& b) {
  int left = a.Width(), top = a.Height(), right = -1, bottom = -1, count = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.PixelAt(x, y) == b.PixelAt(x, y)) continue;
      ++count;
      left = std::min(left, x), top = std::min(top, y), right = std::max(right, x),
      bottom = std::max(bottom, y);
    }
  }
  // Without a difference the edges are still inverted and would make a meaningless rectangle.
  if (count == 0) return {};
  return {toolkit::Rect::FromEdges(left, top, right + 1, bottom + 1), count};
}

class SkinTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // One short group, so the list's rows stay clear of the pixels checked below.
    WriteDayFile("[G]\r\n8=x\r\n");
    // Comes after the day file is written, so that the window is built from the short list.
    StartRunning();
  }
};

TEST_F(SkinTest, BodyBandsGradientLineAndStripAtChosenPixels) {
  const toolkit::Picture& picture = Composed();
  ASSERT_EQ(picture.Width(), 391);
  ASSERT_EQ(picture.Height(), 349);
  const toolkit::Picture& gradient = *toolkit::LoadBitmapResource("GRADIENT");
  const toolkit::Picture& bottom = *toolkit::LoadBitmapResource("BOTTOM");
  const toolkit::Picture& back = *toolkit::LoadBitmapResource("BACK");
  struct Expected {
    Point at;  // window coordinates
    Color color;
  };
  // Points on a bitmap are expected by their place in it. The bottom strip starts at window y 313,
  // so (200, 330) is its pixel (200, 17); the header picture starts at the window's corner, so its
  // coordinates are unchanged; gradient columns count from x 60.
  const Expected expected[] = {
      {{0, 200}, kLeftBand},
      {{5, 59}, kLeftBand},
      {{59, 312}, kLeftBand},
      {{70, 290}, kRightArea},
      {{381, 60}, kRightArea},
      {{390, 312}, kRightArea},
      {{382, 59}, kLine},
      {{383, 312}, kLine},
      {{384, 100}, kRightArea},
      {{60, 79}, gradient.PixelAt(0, 0)},
      {{69, 312}, gradient.PixelAt(9, 15)},
      {{64, 150}, gradient.PixelAt(4, 9)},
      {{0, 313}, bottom.PixelAt(0, 0)},
      {{200, 330}, bottom.PixelAt(200, 17)},
      {{390, 348}, bottom.PixelAt(390, 35)},
      {{100, 10}, back.PixelAt(100, 10)},
      {{390, 58}, back.PixelAt(390, 58)},
  };
  for (const Expected& e : expected) {
    const Color got = picture.PixelAt(e.at.x, e.at.y);
    EXPECT_EQ(got, e.color) << "at " << e.at.x << "," << e.at.y << " got " << int(got.r) << "," << int(got.g)
                            << "," << int(got.b);
  }
  // The gradient's outer columns have the colours of the areas beside them, so no seam shows at x
  // 60 or x 69.
  EXPECT_EQ(gradient.PixelAt(0, 0), kLeftBand);
  EXPECT_EQ(gradient.PixelAt(9, 0), kRightArea);
}

TEST_F(SkinTest, PartialRepaintOfTheBodyGivesTheSamePicture) {
  // The second buffer starts in another colour, so a pixel that the whole paint leaves out shows
  // up as a difference.
  toolkit::Picture full(391, 290), partial(391, 290, Rgb(1, 2, 3));
  toolkit::Canvas fullCanvas(full);
  shell::PaintBody(Window(), *Window().BodyPanel, fullCanvas);
  // First the whole body, then only a band across the list and the line.
  toolkit::Canvas wholeCanvas(partial);
  shell::PaintBody(Window(), *Window().BodyPanel, wholeCanvas);
  // Clips are in body coordinates. The first runs from x 30 to 389, over the left band, the
  // gradient and the line; the second from y 250 to 279, across the top of the bottom strip at 313
  // - 59 = 254.
  for (toolkit::Rect clip : {toolkit::Rect{30, 100, 360, 20}, toolkit::Rect{65, 250, 10, 30}}) {
    // Spoils one pixel inside the clip, so a repaint that draws nothing cannot pass. As the whole
    // pictures are compared, drawing that spills outside the clip or shifts with it is caught as
    // well.
    partial.SetPixel(clip.x + 1, clip.y + 1, Rgb(9, 9, 9));
    toolkit::Canvas canvas(partial, {0, 0}, clip);
    shell::PaintBody(Window(), *Window().BodyPanel, canvas);
    EXPECT_EQ(Compare(full, partial).count, 0) << clip.x << "," << clip.y;
  }
}

// The form paints no ground of its own: the panels cover every pixel, in
// either look, whatever the buffer held before.
TEST_F(SkinTest, EveryPixelOfTheWindowIsPaintedInEitherLook) {
  for (bool high : {false, true}) {
    SCOPED_TRACE(high ? "high contrast" : "skin");
    shell::FollowContrast(Window(), toolkit::ContrastSetting{high, std::nullopt});
    const toolkit::Picture own = Composed();
    // Two different fills are needed: an unpainted pixel keeps the fill, and the composed picture
    // can match at most one of them there.
    for (Color held : {Rgb(0, 0, 0), Rgb(171, 205, 239)}) {
      toolkit::Picture buffer(391, 349, held);
      Form().ComposeScreenInto(buffer);
      EXPECT_EQ(Compare(own, buffer).count, 0);
    }
  }
}

TEST_F(SkinTest, MinimizeHoverChangesExactlyTheBarPixels) {
  // A copy, so that it keeps the look before the hover whatever the next composition does.
  const toolkit::Picture before = Composed();
  Form().InputPointerMove({365, 11});
  const toolkit::Picture& after = Composed();
  const toolkit::Picture& bar = *toolkit::LoadBitmapResource("_");
  ASSERT_EQ(bar.Dimensions(), (toolkit::Size{7, 4}));
  for (int y = 0; y < 349; ++y) {
    for (int x = 0; x < 391; ++x) {
      // The overlay is 8 x 9 at (362, 6), but its 7 x 4 bar lies four rows down, which gives x 362
      // to 368 and y 10 to 13. Pixels outside the bar must equal the earlier picture.
      const bool inBar = x >= 362 && x <= 368 && y >= 10 && y <= 13;
      const Color expected = inBar ? bar.PixelAt(x - 362, y - 10) : before.PixelAt(x, y);
      ASSERT_EQ(after.PixelAt(x, y), expected) << x << "," << y;
    }
  }
  // The loop would also pass if the bar looked just like the skin beneath it; this makes sure the
  // hover is visible.
  EXPECT_GT(Compare(before, after).count, 0);
}

TEST_F(SkinTest, HoverShowsAndHidesEachOverlay) {
  struct Case {
    const char* name;
    Point over;
    // A pointer to member, so the table can name the overlay without a window; the loop applies it
    // to the fixture's window.
    toolkit::Overlay* shell::TMainWindow::*overlay;
    toolkit::Rect changed;  // window coordinates
  };
  const Case cases[] = {
      {"close", {383, 10}, &shell::TMainWindow::CloseGlyph, {379, 6, 8, 9}},
      {"minimize", {362, 6}, &shell::TMainWindow::MinimizeGlyph, {362, 10, 7, 4}},
      {"link", {250, 330}, &shell::TMainWindow::LinkGlyph, {218, 326, 114, 9}},
  };
  const toolkit::Picture plain = Composed();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    toolkit::Overlay& overlay = *(Window().*c.overlay);
    Form().InputPointerMove(c.over);
    EXPECT_TRUE(overlay.Visible());
    Form().InputPointerMove(c.over);  // resting on it: stays shown
    EXPECT_TRUE(overlay.Visible());
    const Difference shown = Compare(plain, Composed());
    EXPECT_GT(shown.count, 0);
    // The intersection equals the bounds only if the changes lie wholly inside the allowed
    // rectangle; they need not fill it.
    EXPECT_TRUE(shown.bounds.Intersect(c.changed) == shown.bounds);
    Form().InputPointerMove({150, 150});  // onto the list: the hot area is left
    EXPECT_FALSE(overlay.Visible());
    EXPECT_EQ(Compare(plain, Composed()).count, 0);
  }
}

TEST_F(SkinTest, ClicksOnTheChrome) {
  Click({383, 10});                       // close
  EXPECT_FALSE(Form().CloseRequested());  // posted, not yet handled
  Form().DrainQueue();
  EXPECT_TRUE(Form().CloseRequested());
}

TEST_F(SkinTest, LinkMinimizesFirstThenOpensTheAddress) {
  // (250, 328) lies where the link strip and the list's rows overlap: the link takes it.
  Click({250, 328});
  Form().DrainQueue();
  ASSERT_GE(desktop_.calls.size(), 2u);
  const auto minimize = std::find(desktop_.calls.begin(), desktop_.calls.end(), "Minimize");
  const auto open = std::find(desktop_.calls.begin(), desktop_.calls.end(),
                              std::string("OpenAddress ") + shell::MakerPageAddress);
  // Both must be found before the order is compared: a call that was never made gives end(), and
  // any found position is less than that.
  ASSERT_NE(minimize, desktop_.calls.end());
  ASSERT_NE(open, desktop_.calls.end());
  EXPECT_LT(minimize, open);
  EXPECT_EQ(std::count(desktop_.calls.begin(), desktop_.calls.end(), "Minimize"), 1);
}

// The queue is not drained here: the minimize call must come from within the click itself, while
// closing waits in the queue.
TEST_F(SkinTest, MinimizeClick) {
  Click({365, 10});
  EXPECT_EQ(std::count(desktop_.calls.begin(), desktop_.calls.end(), "Minimize"), 1);
}

TEST_F(SkinTest, PressesDragOnlyOutsideTheControlsWithAnyButton) {
  struct Case {
    Point at;
    MouseButton button;
    bool drags;
  };
  const Case cases[] = {
      {{50, 8}, MouseButton::Left, true},  // header picture
      {{50, 8}, MouseButton::Right, true},     {{200, 50}, MouseButton::Middle, true},
      {{5, 200}, MouseButton::Left, true},     // body, left band
      {{386, 200}, MouseButton::Right, true},  // body, right of the list
      {{100, 340}, MouseButton::Left, true},   // bottom strip below the list
      {{100, 330}, MouseButton::Left, true},   // the strip's line, a reader's label only
      {{100, 30}, MouseButton::Left, false},   // group selector
      {{320, 30}, MouseButton::Right, false},  // language selector
      {{100, 100}, MouseButton::Left, false},  // day list
      {{100, 100}, MouseButton::Right, false}, {{383, 10}, MouseButton::Right, false},  // close area
      {{250, 328}, MouseButton::Right, false},                                          // link area
  };
  // Each case starts with an empty call log and closed lists, so neither an earlier drag nor a
  // list opened by an earlier press affects the next one.
  for (const Case& c : cases) {
    desktop_.calls.clear();
    Form().InputMouseDown(c.button, c.at);
    // Drained while the button is still down, so that anything the press has queued runs before
    // the release.
    Form().DrainQueue();
    Form().InputMouseUp(c.button, c.at);
    if (Window().GroupSelector->IsOpen()) Window().GroupSelector->Close();
    if (Window().LanguageSelector->IsOpen()) Window().LanguageSelector->Close();
    Form().DrainQueue();
    // Calls are recorded as text; rfind from position 0 matches only at the start, whatever
    // follows the name. A case that drags must record exactly one such call.
    const bool dragged =
        std::count_if(desktop_.calls.begin(), desktop_.calls.end(),
                      [](const std::string& s) { return s.rfind("StartMove", 0) == 0; }) == 1;
    EXPECT_EQ(dragged, c.drags) << c.at.x << "," << c.at.y;
  }
}

TEST_F(SkinTest, SecondPressOfADoubleClickDoesNotDrag) {
  // The last argument is the click count: 2 makes this the second press of a double click, at a
  // place where a single press does drag.
  Form().InputMouseDown(MouseButton::Left, {50, 8}, 2);
  Form().DrainQueue();
  for (const std::string& call : desktop_.calls) EXPECT_EQ(call.rfind("StartMove", 0), std::string::npos);
}

TEST_F(SkinTest, EscapeClosesFromEveryFocusedControl) {
  // The fixture's controls only say which kind to test. Every pass builds its own window, so a
  // close requested in one pass cannot satisfy the next.
  for (toolkit::Control* control : {static_cast<toolkit::Control*>(Window().DayList),
                                    static_cast<toolkit::Control*>(Window().GroupSelector),
                                    static_cast<toolkit::Control*>(Window().LanguageSelector)}) {
    desktop_.calls.clear();
    std::unique_ptr<shell::TMainWindow> fresh;
    shell::ProgramTables tables;
    ASSERT_EQ(shell::BuildMainWindow(fresh, desktop_, tables, {folder_.string() + "/", 2025}),
              shell::StartOutcome::Running);
    // Finds the counterpart in the new window, since focus has to go to a control of the form that
    // receives the key.
    toolkit::Control* same = control == Window().DayList ? static_cast<toolkit::Control*>(fresh->DayList)
                             : control == Window().GroupSelector
                                 ? static_cast<toolkit::Control*>(fresh->GroupSelector)
                                 : fresh->LanguageSelector;
    fresh->Form->SetFocusTo(same);
    // Esc is sent as a key press and as character 27, the two forms in which a keyboard delivers
    // it, so the test does not depend on which one closes the window.
    fresh->Form->InputKeyDown(toolkit::Key::Escape);
    fresh->Form->InputCharacter(27);
    fresh->Form->DrainQueue();
    EXPECT_TRUE(fresh->Form->CloseRequested());
  }
}

}  // namespace
}  // namespace shell_test
