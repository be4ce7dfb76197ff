// SPDX-License-Identifier: MIT
// Picking groups and languages, the selectors' item drawing, the Tab cycle and
// the day list's repaint requests.
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

using toolkit::MouseButton;
using toolkit::Point;

class SelectorsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    StartRunning();
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (int i = 0; i < Window().DayList->ItemCount(); ++i) lines.push_back(Window().DayList->ItemText(i));
    return lines;
  }
  // The centre of item `index` of a selector's open list, in window coordinates.
  Point OpenListItem(toolkit::DropDownSelector& selector, int index) {
    const toolkit::Rect list = selector.ListBoundsInWindow();
    return {list.x + list.width / 2, list.y + 15 * index + 7};
  }
};

TEST_F(SelectorsTest, MousePickClosesFirstThenChangesTheGroup) {
  auto& window = Window();
  const std::vector<std::string> firstGroup = Lines();
  window.DayList->SetCurrentIndex(5);
  Click({100, 30});  // opens the group selector
  ASSERT_TRUE(window.GroupSelector->IsOpen());
  const Point second = OpenListItem(*window.GroupSelector, 1);
  Form().InputPointerMove(second);
  Form().InputMouseDown(MouseButton::Left, second);
  Form().InputMouseUp(MouseButton::Left, second);
  // SelectorClosed has run inside the pick; the change is still queued.
  EXPECT_FALSE(window.GroupSelector->IsOpen());
  EXPECT_EQ(window.GroupSelector->CurrentIndex(), 1);
  EXPECT_EQ(Lines(), firstGroup);
  EXPECT_EQ(window.DayList->CurrentIndex(), 0);
  EXPECT_EQ(Form().Focused(), window.DayList);
  Form().DrainQueue();
  EXPECT_EQ(window.DayList->ItemCount(), 20);
  EXPECT_EQ(window.DayList->CurrentIndex(), 0);
  EXPECT_EQ(Form().Focused(), window.DayList);
}

// A key in the open list changes the selector's item at once: its change
// handler runs, and moving the focus to the day list closes the list, so
// the window ends as a pick of that item with the mouse leaves it.
TEST_F(SelectorsTest, AKeyInAnOpenListChangesTheItemAsAMousePickDoes) {
  auto& window = Window();
  const struct {
    const char* name;
    toolkit::DropDownSelector* selector;
    Point face;
  } cases[] = {
      {"group", window.GroupSelector, {100, 30}},
      {"language", window.LanguageSelector, {320, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With the mouse: open, pick item 1; then back to item 0 the same way.
    auto pick = [&](int item) {
      Click(c.face);
      ASSERT_TRUE(c.selector->IsOpen());
      Click(OpenListItem(*c.selector, item));
      Form().DrainQueue();
    };
    pick(1);
    const toolkit::Picture pickedWithTheMouse = Composed();
    const std::vector<std::string> lines = Lines();
    pick(0);
    window.DayList->SetCurrentIndex(4);

    Click(c.face);
    ASSERT_TRUE(c.selector->IsOpen());
    Form().InputKeyDown(toolkit::Key::Down);
    EXPECT_EQ(c.selector->CurrentIndex(), 1);  // at once; the handler is posted
    Form().DrainQueue();
    EXPECT_FALSE(c.selector->IsOpen());
    EXPECT_EQ(Form().Focused(), window.DayList);
    EXPECT_EQ(window.DayList->CurrentIndex(), 0);
    EXPECT_EQ(Lines(), lines);
    EXPECT_TRUE(Composed() == pickedWithTheMouse);
    pick(0);
  }
}

// Esc still closes the program while a list is open, after a key changed its item.
TEST_F(SelectorsTest, EscapeInAnOpenListClosesTheProgram) {
  Click({100, 30});
  ASSERT_TRUE(Window().GroupSelector->IsOpen());
  Form().InputKeyDown(toolkit::Key::End);
  TypeEscape();
  Form().DrainQueue();
  EXPECT_TRUE(Form().CloseRequested());
}

TEST_F(SelectorsTest, OpeningAndClosingWithoutAPickSelectsLineZero) {
  const std::vector<std::string> lines = Lines();
  Window().DayList->SetCurrentIndex(7);
  Click({320, 30});  // language selector opens
  ASSERT_TRUE(Window().LanguageSelector->IsOpen());
  Click({5, 200});  // outside the list: closes without a pick
  Form().DrainQueue();
  EXPECT_FALSE(Window().LanguageSelector->IsOpen());
  EXPECT_EQ(Window().LanguageSelector->CurrentIndex(), 0);
  EXPECT_EQ(Lines(), lines);
  EXPECT_EQ(Window().DayList->CurrentIndex(), 0);
  EXPECT_EQ(Form().Focused(), Window().DayList);
}

TEST_F(SelectorsTest, SwitchingTheLanguageKeepsTheGroupAndTwiceRestoresTheTexts) {
  auto& window = Window();
  window.GroupSelector->SetCurrentIndex(1);
  shell::GroupChanged(window);
  const std::vector<std::string> russian = Lines();
  const std::string russianName = window.GroupSelector->ItemText(1);

  window.LanguageSelector->SetCurrentIndex(1);
  shell::LanguageChanged(window);
  EXPECT_EQ(window.GroupSelector->CurrentIndex(), 1);
  EXPECT_EQ(window.GroupSelector->ItemText(1), "Crazy mathematicians' days");
  EXPECT_EQ(window.DayList->ItemText(0), "\t1\t1 Jan, Wed\tUnity... The measure of everything...");
  EXPECT_EQ(window.DayList->CurrentIndex(), 0);

  window.LanguageSelector->SetCurrentIndex(0);
  shell::LanguageChanged(window);
  EXPECT_EQ(window.GroupSelector->CurrentIndex(), 1);
  EXPECT_EQ(window.GroupSelector->ItemText(1), russianName);
  EXPECT_EQ(Lines(), russian);
}

TEST_F(SelectorsTest, KeyboardLanguageChangeOnTheClosedSelectorRunsTheHandler) {
  Form().SetFocusTo(Window().LanguageSelector);
  Form().InputKeyDown(toolkit::Key::Down);
  Form().DrainQueue();
  EXPECT_EQ(Window().LanguageSelector->CurrentIndex(), 1);
  EXPECT_EQ(Window().GroupSelector->ItemText(0), "Orlimet");
  EXPECT_EQ(Window().DayList->ItemText(0).substr(0, 13), "\t1\t1 Jan, Wed");
  EXPECT_EQ(Form().Focused(), Window().DayList);
}

TEST_F(SelectorsTest, TabCycleFollowsCreationOrder) {
  auto& window = Window();
  const toolkit::Control* order[] = {window.GroupSelector, window.LanguageSelector, window.DayList,
                                     window.GroupSelector};
  ASSERT_EQ(Form().Focused(), window.DayList);
  Form().InputKeyDown(toolkit::Key::Tab);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Form().Focused(), order[i]);
    Form().InputKeyDown(toolkit::Key::Tab);
  }
  EXPECT_EQ(Form().Focused(), order[3]);
  Form().InputKeyDown(toolkit::Key::Tab, toolkit::kModifierShift);
  EXPECT_EQ(Form().Focused(), window.DayList);
  Form().InputKeyDown(toolkit::Key::Tab, toolkit::kModifierCtrl);
  EXPECT_EQ(Form().Focused(), window.DayList);
}

TEST_F(SelectorsTest, RightPressReleasedOutsideLeavesButtonHeldAndMovesRepaint) {
  auto& window = Window();
  Form().InputMouseDown(MouseButton::Right, {100, 100});
  EXPECT_TRUE(window.ButtonHeld);
  Form().InputMouseUp(MouseButton::Right, {5, 200});  // released over the body, not the list
  EXPECT_TRUE(window.ButtonHeld);
  Form().ComposeIfNeeded();
  const int compositions = Form().CompositionCount();
  Form().InputPointerMove({100, 110});
  Form().InputPointerMove({100, 120});
  EXPECT_TRUE(Form().NeedsComposition());
  Form().ComposeIfNeeded();
  EXPECT_EQ(Form().CompositionCount(), compositions + 1);  // merged into one
  Form().InputMouseUp(MouseButton::Left, {100, 120});
  EXPECT_FALSE(window.ButtonHeld);
}

TEST_F(SelectorsTest, WheelOverTheListScrollsAndRepaints) {
  Form().ComposeIfNeeded();
  ASSERT_TRUE(Window().DayList->ScrollBarShown());
  Form().InputWheel({200, 100}, -1);
  EXPECT_EQ(Window().DayList->TopItem(), 3);
  EXPECT_TRUE(Form().NeedsComposition());
}

// What one item of a selector holding `text` looks like when its handler
// draws it, as the closed face asks: a 60 x 15 item at the left of a wide
// strip, on a surface with no brush and a transparent text background.
constexpr toolkit::Color kStrip = toolkit::Rgb(0, 60, 90);
constexpr int kItemWidth = 60;

toolkit::Picture DrawnItem(shell::TMainWindow& window,
                           void (*handler)(shell::TMainWindow&, toolkit::DropDownSelector&,
                                           toolkit::DrawItemRequest&),
                           const std::string& text) {
  toolkit::DropDownSelector& selector = *window.GroupSelector;
  selector.Clear();
  selector.AddItem(text);
  toolkit::Picture picture(300, 15, kStrip);
  toolkit::Canvas canvas(picture);
  canvas.SetBrush(std::nullopt);
  canvas.SetTextColor(toolkit::Rgb(202, 202, 255));
  canvas.SetBackgroundMode(toolkit::BackgroundMode::Transparent);
  canvas.SetFont(selector.GetFont());
  toolkit::DrawItemRequest request{canvas, {0, 0, kItemWidth, 15}, 0, toolkit::kDrawEntire, 0};
  handler(window, selector, request);
  return picture;
}

// The last column with ink, or -1.
int RightmostInk(const toolkit::Picture& picture) {
  for (int x = picture.Width() - 1; x >= 0; --x) {
    for (int y = 0; y < picture.Height(); ++y) {
      if (picture.PixelAt(x, y) != kStrip) return x;
    }
  }
  return -1;
}

TEST_F(SelectorsTest, GroupNamesShowAnAmpersandAsItselfAndRunPastTheEdge) {
  const toolkit::Picture name = DrawnItem(Window(), shell::DrawGroupItem, "A&B wide group");
  EXPECT_GE(RightmostInk(name), kItemWidth);  // not cut at the item's edge
  EXPECT_LT(RightmostInk(name), 299);         // the whole name, within the strip
  // The ampersand takes its own room: the name is wider than without it.
  EXPECT_GT(RightmostInk(name), RightmostInk(DrawnItem(Window(), shell::DrawGroupItem, "AB wide group")));
}

TEST_F(SelectorsTest, LanguageItemsUsePrefixProcessingAndClip) {
  const int cut = RightmostInk(DrawnItem(Window(), shell::DrawLanguageItem, "R&ussian and more"));
  EXPECT_GE(cut, kItemWidth / 2);
  EXPECT_LT(cut, kItemWidth);  // nothing past the item's edge
  // The ampersand is not shown; it underlines the letter after it.
  const toolkit::Picture prefixed = DrawnItem(Window(), shell::DrawLanguageItem, "R&u");
  const toolkit::Picture plain = DrawnItem(Window(), shell::DrawLanguageItem, "Ru");
  EXPECT_EQ(RightmostInk(prefixed), RightmostInk(plain));
  EXPECT_FALSE(prefixed == plain);
}

TEST_F(SelectorsTest, FocusActionInvertsTheItem) {
  toolkit::Picture picture(60, 15, toolkit::Rgb(255, 255, 255));
  toolkit::Canvas canvas(picture);
  canvas.SetBrush(toolkit::Rgb(255, 255, 255));
  canvas.SetFont(Window().GroupSelector->GetFont());
  toolkit::DrawItemRequest request{canvas, {0, 0, 60, 15}, -1, toolkit::kDrawFocus, 0};
  shell::DrawGroupItem(Window(), *Window().GroupSelector, request);
  EXPECT_EQ(picture.PixelAt(30, 7), toolkit::Rgb(0, 0, 0));
}

}  // namespace
}  // namespace shell_test
