// SPDX-License-Identifier: MIT
// The list box driven as a user drives it: presses, drags, the wheel and
// keys through the form, with selection, scroll position, geometry and the
// pixels of the composed picture checked.
#include "toolkit/widgets/list_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/controls/form.h"
#include "toolkit/controls/recording_form_host.h"
#include "toolkit/widgets/classic_look.h"

namespace toolkit {
namespace {

constexpr Color kParentColour = Rgb(10, 20, 30);
constexpr Color kRowText = Rgb(159, 207, 255);
constexpr Point kListAt{10, 20};

// A window with a panel painted in one colour and a 150 x 100 list on it at
// (10, 20) in a 14-pixel font: seven 14-pixel rows.
class ListBoxTest : public ::testing::Test {
 protected:
  ListBoxTest() : form({200, 250}) {
    panel = &form.AddChild<Panel>(Rect{0, 0, 200, 250});
    panel->onPaint = [](Control& c, Canvas& canvas) {
      canvas.FillRect({0, 0, c.Bounds().width, c.Bounds().height}, kParentColour);
    };
    list = &panel->AddChild<ListBox>(Rect{kListAt.x, kListAt.y, 150, 100});
    list->SetFont(OpenFont({"MS Sans Serif", 14, FontWeight::Regular}));
    list->SetTextColor(kRowText);
    list->SetBounds({kListAt.x, kListAt.y, 150, 100});
  }

  void Fill(int count) {
    list->Clear();
    for (int i = 0; i < count; ++i) list->AddItem("L" + std::to_string(i));
  }
  // A point of the list in window coordinates.
  static Point At(int x, int y) { return {kListAt.x + x, kListAt.y + y}; }
  static Point Row(int row) { return At(40, row * 14 + 7); }
  Color Pixel(int x, int y) {
    form.ComposeIfNeeded();
    return form.ComposedPicture().PixelAt(kListAt.x + x, kListAt.y + y);
  }

  Form form;
  Panel* panel = nullptr;
  ListBox* list = nullptr;
};

TEST_F(ListBoxTest, LinesKeepTheirOrderAndTheProgramsSelectionIsChecked) {
  list->SetCurrentIndex(0);
  EXPECT_EQ(list->CurrentIndex(), -1);  // row 0 of an empty list
  list->AddItem("b");
  list->AddItem("a");
  EXPECT_EQ(list->ItemCount(), 2);
  EXPECT_EQ(list->ItemText(0), "b");
  list->SetCurrentIndex(1);
  EXPECT_EQ(list->CurrentIndex(), 1);
  list->SetCurrentIndex(2);
  EXPECT_EQ(list->CurrentIndex(), -1);
  list->SetCurrentIndex(0);
  list->Clear();
  EXPECT_EQ(list->CurrentIndex(), -1);
  EXPECT_EQ(list->ItemCount(), 0);
}

TEST_F(ListBoxTest, HeightIsWholeRowsOfTheFont) {
  ASSERT_EQ(list->RowHeight(), 14);
  struct Case {
    int given;
    int height;
  };
  for (Case c : {Case{100, 98}, Case{14, 14}, Case{13, 0}, Case{272, 266}}) {
    SCOPED_TRACE(c.given);
    list->SetBounds({kListAt.x, kListAt.y, 150, c.given});
    EXPECT_EQ(list->Bounds().height, c.height);
    EXPECT_EQ(list->VisibleRows(), c.height / 14);
  }
  list->SetBounds({kListAt.x, kListAt.y, 150, 100});
  list->SetFont(OpenFont({"MS Sans Serif", 15, FontWeight::Regular}));
  int row = list->RowHeight();
  EXPECT_EQ(list->VisibleRows(), 100 / row);
  form.ComposeIfNeeded();
  EXPECT_EQ(list->Bounds().height, 100 / row * row);
}

TEST_F(ListBoxTest, TheScrollBarShowsOnlyWhileRowsOverflowAndTheTextAreaSitsBesideIt) {
  struct Case {
    int lines;
    ScrollBarSide side;
    Rect bar;
    Rect text;
  };
  const std::vector<Case> cases = {
      {7, ScrollBarSide::Right, {}, {0, 0, 150, 98}},
      {7, ScrollBarSide::Left, {}, {0, 0, 150, 98}},
      {8, ScrollBarSide::Right, {134, 0, 16, 98}, {0, 0, 134, 98}},
      {8, ScrollBarSide::Left, {0, 0, 16, 98}, {16, 0, 134, 98}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Fill(c.lines);
    list->SetScrollBarSide(c.side);
    EXPECT_EQ(list->ScrollBarShown(), !c.bar.Empty());
    EXPECT_EQ(list->ScrollBarArea(), c.bar);
    EXPECT_EQ(list->TextArea(), c.text);
  }
}

// Dragged out of the list, the selection goes on by itself: one row at once,
// then one a tick, sooner the farther the pointer is (23 px below: every
// 50 ms; 5 px above: every 100 ms); moves outside add nothing of their own.
TEST_F(ListBoxTest, WhileTheLeftButtonIsHeldTheSelectionFollowsAndScrolls) {
  Fill(20);
  RecordingFormHost host;
  ScopedFormHost hosted(form, host);
  std::uint32_t& now = host.nowMs;
  now = 1000;
  enum Kind { Down, Move, Up, Tick };
  struct Step {
    Kind kind;
    Point at;  // Tick: x is the time
    int selection;
    int top;
  };
  const Point below = At(40, 120), above = At(40, -5);
  const std::vector<Step> steps = {
      {Down, Row(2), 2, 0},    {Move, Row(5), 5, 0},    {Move, below, 6, 0},
      {Move, below, 6, 0},     {Tick, {1049, 0}, 6, 0}, {Tick, {1050, 0}, 7, 1},
      {Tick, {1100, 0}, 8, 2}, {Move, Row(0), 2, 2},    {Tick, {1150, 0}, 2, 2},
      {Move, above, 1, 1},     {Tick, {1249, 0}, 1, 1}, {Tick, {1250, 0}, 0, 0},
      {Tick, {1350, 0}, 0, 0}, {Up, above, 0, 0},       {Tick, {1450, 0}, 0, 0},
      {Move, Row(4), 0, 0},  // released: no longer follows
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    const Step& s = steps[i];
    if (s.kind == Down) form.InputMouseDown(MouseButton::Left, s.at);
    if (s.kind == Up) form.InputMouseUp(MouseButton::Left, s.at);
    if (s.kind == Move) form.InputPointerMove(s.at);
    if (s.kind == Tick) {
      now = static_cast<std::uint32_t>(s.at.x);
      form.InputTimers();
    }
    EXPECT_EQ(list->CurrentIndex(), s.selection);
    EXPECT_EQ(list->TopItem(), s.top);
  }
  EXPECT_EQ(form.Focused(), list);
  EXPECT_EQ(form.MouseCapture(), nullptr);
  EXPECT_FALSE(form.NextTimerDue());  // released: an idle list wakes for nothing
}

// A held arrow waits the keyboard's repeat delay, as the desktop told the
// form, before it repeats; released, no timer is left.
TEST_F(ListBoxTest, AHeldArrowWaitsTheKeyboardsDelayThenRepeats) {
  Fill(20);
  RecordingFormHost host;
  ScopedFormHost hosted(form, host);
  std::uint32_t& now = host.nowMs;
  host.keyRepeatDelayMs = 250;
  form.InputMouseDown(MouseButton::Left, At(141, 95));  // the down arrow
  EXPECT_EQ(list->TopItem(), 1);
  EXPECT_EQ(form.NextTimerDue(), 250u);
  for (std::uint32_t t : {249u, 250u, 299u, 300u}) {
    now = t;
    form.InputTimers();
  }
  EXPECT_EQ(list->TopItem(), 3);
  form.InputMouseUp(MouseButton::Left, At(141, 95));
  EXPECT_FALSE(form.NextTimerDue());
}

// A list with no room for a whole row shows none, and its first item shown
// stays one of its items.
TEST_F(ListBoxTest, AListTooShortForARowKeepsItsTopOnAnItem) {
  Fill(5);
  list->SetBounds({kListAt.x, kListAt.y, 150, 13});
  ASSERT_EQ(list->VisibleRows(), 0);
  list->SetTopItem(9);
  EXPECT_EQ(list->TopItem(), 4);
  list->SetCurrentIndex(2);
  EXPECT_EQ(list->TopItem(), 2);
  form.SetFocusTo(list);
  form.InputKeyDown(Key::End);
  EXPECT_EQ(list->CurrentIndex(), 4);
  EXPECT_EQ(list->TopItem(), 4);
}

TEST_F(ListBoxTest, TheWheelScrollsThreeRowsPerNotch) {
  Fill(20);
  list->SetCurrentIndex(1);
  struct Step {
    int notches;
    int top;
  };
  for (Step s : {Step{-1, 3}, Step{-2, 9}, Step{-10, 13}, Step{2, 7}, Step{5, 0}}) {
    form.InputWheel(Row(1), s.notches);
    EXPECT_EQ(list->TopItem(), s.top);
  }
  EXPECT_EQ(list->CurrentIndex(), 1);
}

TEST_F(ListBoxTest, TheProgramsMouseHandlersSeeEveryEventAndConsumeNothing) {
  Fill(20);
  std::vector<std::string> seen;
  list->onMouseDown = [&](Control&, const Event& e) {
    seen.push_back(e.button == MouseButton::Left ? "down left" : "down other");
  };
  list->onMouseUp = [&](Control&, const Event&) { seen.push_back("up"); };
  list->onPointerMove = [&](Control&, const Event&) { seen.push_back("move"); };
  list->onWheel = [&](Control&, const Event&) { seen.push_back("wheel"); };

  form.InputMouseDown(MouseButton::Right, Row(3));
  form.InputMouseUp(MouseButton::Right, Row(3));
  form.InputMouseDown(MouseButton::Middle, Row(4));
  EXPECT_EQ(list->CurrentIndex(), -1);
  EXPECT_EQ(form.Focused(), nullptr);
  form.InputMouseDown(MouseButton::Left, Row(1));
  form.InputPointerMove(Row(2));
  form.InputMouseUp(MouseButton::Left, Row(2));
  form.InputWheel(Row(2), -1);
  EXPECT_EQ(list->CurrentIndex(), 2);
  EXPECT_EQ(list->TopItem(), 3);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"down other", "up", "down other", "down left", "move", "up", "wheel"}));
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndScrollItIntoView) {
  Fill(20);
  list->SetCurrentIndex(0);
  form.SetFocusTo(list);
  struct Step {
    Key key;
    int selection;
    int top;
    unsigned modifiers = 0;
  };
  // With Alt the keys are not the list's: Alt+Down and Alt+Up open and close drop-down lists.
  const std::vector<Step> steps = {
      {Key::Down, 1, 0},
      {Key::End, 19, 13},
      {Key::Down, 19, 13},
      {Key::Home, 0, 0},
      {Key::Up, 0, 0},
      {Key::PageDown, 6, 0},
      {Key::PageDown, 12, 6},
      {Key::PageUp, 6, 6},
      {Key::Up, 5, 5},
      {Key::Down, 5, 5, kModifierAlt},
      {Key::Up, 5, 5, kModifierAlt},
      {Key::End, 5, 5, kModifierAlt},
      {Key::Down, 6, 5, kModifierShift},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    form.InputKeyDown(steps[i].key, steps[i].modifiers);
    EXPECT_EQ(list->CurrentIndex(), steps[i].selection);
    EXPECT_EQ(list->TopItem(), steps[i].top);
  }
}

TEST_F(ListBoxTest, ArrowsTrackAndThumbScrollWithoutSelecting) {
  Fill(20);
  form.InputMouseDown(MouseButton::Left, At(141, 95));  // the down arrow
  form.InputMouseUp(MouseButton::Left, At(141, 95));
  EXPECT_EQ(list->TopItem(), 1);
  form.InputMouseDown(MouseButton::Left, At(141, 3));  // the up arrow
  form.InputMouseUp(MouseButton::Left, At(141, 3));
  EXPECT_EQ(list->TopItem(), 0);
  form.InputMouseDown(MouseButton::Left, At(141, 75));  // the track below the thumb
  form.InputMouseUp(MouseButton::Left, At(141, 75));
  EXPECT_EQ(list->TopItem(), 7);

  classic::ScrollBarLayout layout = classic::LayoutScrollBar(list->ScrollBarArea(), 20, 7, 7);
  Point thumb = At(141, layout.thumb.y + layout.thumb.height / 2);
  form.InputMouseDown(MouseButton::Left, thumb);
  // The bar is 98 pixels high and 16 wide: dragged more than two widths
  // above or below it, the thumb goes back to where the drag began (the
  // first item shown 7), and comes back with the pointer.
  const struct {
    int y;  // in the list
    int top;
  } drags[] = {{98 + 31, 13}, {98 + 32, 7}, {98 + 200, 7}, {98 + 20, 13}, {-33, 7}, {-32, 0}, {-200, 7}};
  for (const auto& drag : drags) {
    form.InputPointerMove(At(141, drag.y));
    EXPECT_EQ(list->TopItem(), drag.top) << drag.y;
  }
  form.InputPointerMove(At(141, 98 + 40));
  form.InputMouseUp(MouseButton::Left, At(141, 98 + 40));  // released out of reach: back where it began
  EXPECT_EQ(list->TopItem(), 7);
  EXPECT_EQ(form.MouseCapture(), nullptr);
  EXPECT_EQ(list->CurrentIndex(), -1);
  form.InputPointerMove(At(141, 0));
  EXPECT_EQ(list->TopItem(), 7);
}

TEST_F(ListBoxTest, RowsShowTheParentBehindThemAndTheSelectionInHighlight) {
  Fill(3);
  list->SetCurrentIndex(1);
  EXPECT_EQ(Pixel(140, 7), kParentColour);                   // row 0, right of its text
  EXPECT_EQ(Pixel(140, 14 + 7), system_colors::kHighlight);  // the selected row
  EXPECT_EQ(Pixel(140, 3 * 14 + 7), kParentColour);          // below the last row
  // With the focus, a dotted rectangle of inverted pixels on the selected row.
  form.SetFocusTo(list);
  Color inverted = Rgb(255, 255, 127);
  EXPECT_EQ(Pixel(0, 14), inverted);  // window (10, 34): on the dot pattern
  EXPECT_EQ(Pixel(1, 14), system_colors::kHighlight);
  EXPECT_EQ(Pixel(149, 27), inverted);
}

// The focus rectangle only while the list has the focus in the active window.
TEST_F(ListBoxTest, TheFocusRectangleGoesWithTheWindowsActivation) {
  Fill(3);
  list->SetCurrentIndex(1);
  const Color inverted = Rgb(255, 255, 127);
  const struct {
    const char* what;
    std::function<void()> step;
    bool focusShown;
  } steps[] = {
      {"the list focused", [this] { form.SetFocusTo(list); }, true},
      {"another window activated", [this] { form.InputWindowDeactivated(); }, false},
      {"the list focused again there", [this] { form.SetFocusTo(list); }, false},
      {"this window active again", [this] { form.InputWindowActivated(); }, true},
      {"the focus elsewhere", [this] { form.SetFocusTo(nullptr); }, false},
      {"inactive without the focus", [this] { form.InputWindowDeactivated(); }, false},
      {"active with the focus back",
       [this] {
         form.InputWindowActivated();
         form.SetFocusTo(list);
       },
       true},
  };
  for (const auto& step : steps) {
    step.step();
    EXPECT_EQ(Pixel(0, 14), step.focusShown ? inverted : system_colors::kHighlight) << step.what;
    EXPECT_EQ(Pixel(149, 27), step.focusShown ? inverted : system_colors::kHighlight) << step.what;
    EXPECT_EQ(Pixel(1, 14), system_colors::kHighlight) << step.what;
  }
}

TEST_F(ListBoxTest, ALeftScrollBarMovesTheTextArea) {
  Fill(8);
  list->SetScrollBarSide(ScrollBarSide::Left);
  list->SetCurrentIndex(0);
  EXPECT_EQ(Pixel(15, 7), system_colors::kButtonDarkShadow);  // the up arrow's outer ring
  EXPECT_EQ(Pixel(16, 7), system_colors::kHighlight);
  EXPECT_EQ(Pixel(149, 7), system_colors::kHighlight);
  form.InputMouseDown(MouseButton::Left, At(8, 40));  // on the bar's track
  form.InputMouseUp(MouseButton::Left, At(8, 40));
  EXPECT_EQ(list->CurrentIndex(), 0);
  form.InputMouseDown(MouseButton::Left, At(20, 2 * 14 + 7 - 14));
  form.InputMouseUp(MouseButton::Left, At(20, 2 * 14 + 7 - 14));
  EXPECT_EQ(list->CurrentIndex(), list->TopItem() + 1);
}

// Dialog units are a quarter of the average character width, rounded to the
// nearest pixel: stops of 40 to 43 units fall on each of the four remainders.
TEST_F(ListBoxTest, ATabMovesTheTextToTheNextStopInDialogUnits) {
  Fill(0);
  list->AddItem("\tW");
  const int average = list->GetFont()->AverageCharWidth();
  for (int units : {40, 41, 42, 43}) {
    SCOPED_TRACE(testing::Message() << units << " dialog units, average width " << average);
    form.ComposeIfNeeded();
    list->SetTabStops({units});
    EXPECT_TRUE(form.NeedsComposition());
    const int stop = static_cast<int>(std::lround(units * average / 4.0));
    // The row looks like the "W" alone drawn at the stop.
    Picture expected(150, 14, kParentColour);
    Canvas canvas(expected);
    canvas.SetFont(list->GetFont());
    canvas.SetTextColor(kRowText);
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    canvas.DrawText("W", {stop, 0, 150 - stop, 14}, kTextSingleLine | kTextNoPrefix);
    for (int x = 0; x < 150; ++x) {
      for (int y = 0; y < 14; ++y) ASSERT_EQ(Pixel(x, y), expected.PixelAt(x, y)) << x << ", " << y;
    }
  }
}

// An empty segment advances like any other: a tab right after a stop goes
// on to the next one, and past the given stops to the next multiple of
// eight average character widths (counted from where the text starts, one
// pixel in). A row of the window with its three columns and a description
// that begins with a tab shows that description one stop further on.
TEST_F(ListBoxTest, ATabAfterAnEmptySegmentStillAdvances) {
  list->SetBounds({kListAt.x, kListAt.y, 190, 100});
  const int average = list->GetFont()->AverageCharWidth();
  auto pixels = [](int units, int average) { return (units * average + 2) / 4; };
  const int pastTheStops = ((pixels(85, average) - 1) / (8 * average) + 1) * (8 * average) + 1;
  const struct {
    std::string line;
    std::vector<int> stops;  // dialog units
    int textAt;              // where "W" starts, from the list's edge
    int from;                // the row is compared from here on
  } cases[] = {
      {"\t\tW", {20, 40}, pixels(40, average), 0},
      {"\t\t\tW", {20, 40, 60}, pixels(60, average), 0},
      {"\t1\t2\tW", {18, 39, 85}, pixels(85, average), pixels(85, average) - 4},
      {"\t1\t2\t\tW", {18, 39, 85}, pastTheStops, pixels(85, average) - 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Fill(0);
    list->AddItem(c.line);
    list->SetTabStops(c.stops);
    list->SetCurrentIndex(-1);
    // From `from` on, the row looks like the "W" alone drawn at its place.
    Picture expected(190, 14, kParentColour);
    Canvas canvas(expected);
    canvas.SetFont(list->GetFont());
    canvas.SetTextColor(kRowText);
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    canvas.DrawText("W", {c.textAt, 0, 190 - c.textAt, 14}, kTextSingleLine | kTextNoPrefix);
    for (int x = c.from; x < 190; ++x) {
      for (int y = 0; y < 14; ++y) ASSERT_EQ(Pixel(x, y), expected.PixelAt(x, y)) << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace toolkit
