// SPDX-License-Identifier: MIT
// The window as a screen reader sees it, headless: the tree with its roles,
// names, values and states, and what the recording observer hears for the
// keys, the picks and the actions a reader asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "tests/shell/shell_fixture.h"
#include "toolkit/controls/recording_accessibility.h"

namespace shell_test {
namespace {

using Lines = std::vector<std::string>;
using toolkit::AccessibleNode;
using toolkit::Key;

// Runs the main window without a screen and compares what a screen reader would get from it as
// lines of text: the tree printed by DescribeTree, and the events that heard_ collects. Input goes
// in through the form or through an AccessibleNode's action, the queue is drained, and only then
// are the lines taken, since part of the work waits in that queue. The year is fixed at 2025
// because the weekdays in the row names depend on it. AccessibilityEvents opens the same helpers
// to a table of cases, each played on a window of its own.
class AccessibilityTest : public MainWindowTest {
 protected:
  void SetUp() override {
    StartRunning(2025);
    // Activated before the observer is attached, so the lines of a test do not begin with the
    // window's own activation.
    Form().InputWindowActivated();
    Form().SetAccessibilityObserver(&heard_);
  }
  void TearDown() override {
    // heard_ belongs to this class and is destroyed before the inherited window_, so the form must
    // let go of it first. window_ can be null when no window is up.
    if (window_) Form().SetAccessibilityObserver(nullptr);
  }
  Lines Tree(toolkit::WithStates states = toolkit::WithStates::No) {
    return toolkit::DescribeTree(toolkit::WindowNode(Form()), states);
  }
  Lines Press(toolkit::Key key, unsigned modifiers = 0) {
    Form().InputKeyDown(key, modifiers);
    Form().DrainQueue();
    // Take also empties the recorder, so each call returns just the lines since the one before.
    return heard_.Take();
  }
  // `part` is kWholeControl for the control itself or the zero-based index of one of its items.
  // DoAction returning true means the action was accepted; its effects are looked at after the
  // queue is drained.
  Lines Act(toolkit::Control& control, int part = toolkit::kWholeControl) {
    EXPECT_TRUE(AccessibleNode(&control, part).DoAction(0));
    Form().DrainQueue();
    return heard_.Take();
  }

  toolkit::RecordingAccessibility heard_;
};

// A row's name starts with the day's number in the year, then the date and weekday: 256 is 13
// September, as the eight months before it have 243 days in 2025.
const std::string kFirstRow = "ListItem \"1, 1 янв, Ср, Нулевая степень (после Нового Года =))\"";
const std::string kGroup = "ComboBox \"Группа\" = \"Orlimet\"";

TEST_F(AccessibilityTest, TheTreeHoldsTheWorkingControlsNamedInTheDisplayLanguage) {
  const Lines tree = Tree(toolkit::WithStates::Yes);
  // Thirteen lines stand before the first row, so fifteen take in the first two rows as well. The
  // items of a closed combo box are part of the tree too.
  const Lines head(tree.begin(), tree.begin() + 15);
  EXPECT_EQ(head, (Lines{
                      "Frame \"Kvelm Orlimet\" [active]",
                      "  PushButton \"Закрыть\"",
                      "  PushButton \"Свернуть\"",
                      "  ComboBox \"Группа\" = \"Orlimet\"",
                      "    Menu \"Группа\"",
                      "      MenuItem \"Orlimet\" [selected]",
                      "      MenuItem \"Дни заядлых математиков\"",
                      "  ComboBox \"Язык\" = \"Russian\"",
                      "    Menu \"Язык\"",
                      "      MenuItem \"Russian\" [selected]",
                      "      MenuItem \"English\"",
                      "  Link \"Kvelm\"",
                      "  List \"Дни\"",
                      std::string("    ") + kFirstRow + " [focused selected]",
                      "    ListItem \"2, 2 янв, Чт, День Бита\"",
                  }));
  // The panels, the header picture and the glyphs are not there; the list
  // holds every day of the group; the bottom strip's line comes last.
  EXPECT_EQ(tree.size(), 13u + 23u + 1u);
  // Rows fill indexes 13 to 35 of the 37 lines, so the last but one is the 23rd row, and its
  // indent shows it is still a child of the list.
  EXPECT_EQ(tree[tree.size() - 2], "    ListItem \"333, 29 ноя, Сб, День памяти PC2700 и Thoroughbred.\"");
  EXPECT_EQ(tree.back(), "  Label \"Orlimet v1.0, freeware, (c) 2026\"");
}

TEST_F(AccessibilityTest, StatesActionsAndPlacesFollowTheScreen) {
  AccessibleNode group(window_->GroupSelector, toolkit::kWholeControl);
  // The mask holds four states and two are expected: the combo box can take the focus and open,
  // but the focus is on the list and the box is closed.
  EXPECT_EQ(group.States() & (toolkit::kAccessibleFocusable | toolkit::kAccessibleExpandable |
                              toolkit::kAccessibleFocused | toolkit::kAccessibleExpanded),
            toolkit::kAccessibleFocusable | toolkit::kAccessibleExpandable);
  EXPECT_EQ(group.Actions(), Lines{"press"});
  AccessibleNode close(window_->CloseButton, toolkit::kWholeControl);
  EXPECT_EQ(close.Actions(), Lines{"click"});
  EXPECT_EQ(close.States() & toolkit::kAccessibleFocusable, 0u);  // outside the Tab cycle
  EXPECT_EQ(close.BoundsInWindow(), (toolkit::Rect{378, 5, 10, 11}));
  AccessibleNode list(window_->DayList, toolkit::kWholeControl);
  const toolkit::Rect first = list.Child(0).BoundsInWindow();
  EXPECT_EQ(first.y, 59);
  // The second row starts right where the first one ends, with no gap between them.
  EXPECT_EQ(list.Child(1).BoundsInWindow().y, 59 + first.height);
  // A row below the list's end is not showing until the list scrolls to it.
  EXPECT_EQ(list.Child(22).States() & toolkit::kAccessibleShowing, 0u);
  EXPECT_NE(list.Child(0).States() & toolkit::kAccessibleShowing, 0u);
}

TEST_F(AccessibilityTest, EveryNodeIsFoundByItsIdAndARemovedRowIsNot) {
  // Walks the whole tree with a stack and checks each node three ways: its id is unique, its id
  // leads back to it, and parent and child agree about each other.
  std::vector<AccessibleNode> pending{toolkit::WindowNode(Form())};
  std::set<std::int32_t> ids;
  while (!pending.empty()) {
    AccessibleNode node = pending.back();
    pending.pop_back();
    // insert reports false for an id already in the set, so two nodes sharing an id fail here.
    EXPECT_TRUE(ids.insert(node.Id()).second) << toolkit::DescribeNode(node);
    EXPECT_EQ(toolkit::FindAccessible(Form(), node.Id()), node) << toolkit::DescribeNode(node);
    // The window node has no valid parent, so the check of the place among siblings is skipped for
    // it.
    if (node.Parent().Valid()) {
      EXPECT_EQ(node.Parent().Children().at(static_cast<std::size_t>(node.IndexInParent())), node);
    }
    for (const AccessibleNode& child : node.Children()) {
      EXPECT_EQ(child.Parent(), node);
      pending.push_back(child);
    }
  }
  // Index 22 is the last of 23 rows. The id is taken while the row exists; with the 20 rows of the
  // second group it must lead nowhere, not to some other row.
  const std::int32_t lastRow = AccessibleNode(window_->DayList, 22).Id();
  window_->GroupSelector->SetCurrentIndex(1);
  FillDayList(Window());  // 20 days
  EXPECT_FALSE(toolkit::FindAccessible(Form(), lastRow).Valid());
  EXPECT_FALSE(toolkit::FindAccessible(Form(), 12345678).Valid());
}

constexpr unsigned kShift = toolkit::kModifierShift;
constexpr unsigned kAlt = toolkit::kModifierAlt;

// The case lambdas get the fixture as an AccessibilityEvents&, through which C++ does not let them
// reach the protected helpers it inherits. The public members here pass those on.
class AccessibilityEvents : public AccessibilityTest {
 public:
  // Each key is handled and its queue drained before the next is sent, so the lines come in the
  // order of the keys.
  Lines Keys(std::initializer_list<std::pair<toolkit::Key, unsigned>> keys) {
    Lines all;
    for (const auto& [key, modifiers] : keys) {
      Lines some = Press(key, modifiers);
      all.insert(all.end(), some.begin(), some.end());
    }
    return all;
  }
  Lines Action(toolkit::Control& control, int part = toolkit::kWholeControl) { return Act(control, part); }
  shell::TMainWindow& W() { return Window(); }
  Lines Activation(bool active) {
    if (active) {
      Form().InputWindowActivated();
    } else {
      Form().InputWindowDeactivated();
    }
    Form().DrainQueue();
    return heard_.Take();
  }
};

// `steps` returns just the lines to be compared; a case that needs a lead-up drops the lines of
// its earlier calls.
struct EventCase {
  const char* name;
  std::function<Lines(AccessibilityEvents&)> steps;
  Lines heard;
};

TEST_F(AccessibilityEvents, WhatAReaderHearsForKeysPicksAndActions) {
  const EventCase cases[] = {
      {"Tab from the list",
       [](AccessibilityEvents& t) {
         // Focus on the list is reported for its current row, so the list itself never appears in
         // a focus line here.
         return t.Keys({{Key::Tab, 0}});
       },
       {"unfocus " + kFirstRow, "focus " + kGroup}},
      {"Shift+Tab from the list",
       [](AccessibilityEvents& t) {
         return t.Keys({{Key::Tab, kShift}});
       },
       {"unfocus " + kFirstRow, "focus ComboBox \"Язык\" = \"Russian\""}},
      {"Tab round the cycle",
       [](AccessibilityEvents& t) {
         // Three stops make up the cycle: list, group, language. The third Tab is back on the row
         // it started from; the buttons and the link are not visited.
         return t.Keys({{Key::Tab, 0}, {Key::Tab, 0}, {Key::Tab, 0}});
       },
       {"unfocus " + kFirstRow, "focus " + kGroup, "unfocus " + kGroup,
        "focus ComboBox \"Язык\" = \"Russian\"", "unfocus ComboBox \"Язык\" = \"Russian\"",
        "focus " + kFirstRow}},
      {"Down in the list",
       [](AccessibilityEvents& t) {
         return t.Keys({{Key::Down, 0}});
       },
       {"selection List \"Дни\" -> ListItem \"2, 2 янв, Чт, День Бита\"", "unfocus " + kFirstRow,
        "focus ListItem \"2, 2 янв, Чт, День Бита\""}},
      {"Up at the first row moves nothing",
       [](AccessibilityEvents& t) {
         // With no row above, neither the selection nor the focus is announced again.
         return t.Keys({{Key::Up, 0}});
       },
       {}},
      {"End in the list",
       [](AccessibilityEvents& t) {
         // The list shows 19 of the 23 rows, so going to the end scrolls by four: four rows go at
         // the top, four come at the bottom. These lines come before the selection and the focus.
         return t.Keys({{Key::End, 0}});
       },
       {"hidden " + kFirstRow, "hidden ListItem \"2, 2 янв, Чт, День Бита\"",
        "hidden ListItem \"4, 4 янв, Сб, Поклонники Pentium4 и GeForce4 зажигают!..\"",
        "hidden ListItem \"8, 8 янв, Ср, День Байта!!!\"",
        "showing ListItem \"266, 23 сен, Вт, День памяти PC2100.\"",
        "showing ListItem \"286, 13 окт, Пн, Когда-то i80286 был и вправду крут...\"",
        "showing ListItem \"300, 27 окт, Пн, Оверклокеры вспомнят Celeron 300(A)\"",
        "showing ListItem \"333, 29 ноя, Сб, День памяти PC2700 и Thoroughbred.\"",
        "selection List \"Дни\" -> ListItem \"333, 29 ноя, Сб, День памяти PC2700 и Thoroughbred.\"",
        "unfocus " + kFirstRow, "focus ListItem \"333, 29 ноя, Сб, День памяти PC2700 и Thoroughbred.\""}},
      {"Page Down in the list",
       [](AccessibilityEvents& t) {
         // The first Page Down goes to the last row in view, index 18, so nothing scrolls and no
         // row is reported as hidden or showing.
         return t.Keys({{Key::PageDown, 0}});
       },
       {"selection List \"Дни\" -> ListItem \"256, 13 сен, Сб, ВСЕМИРНЫЙ ДЕНЬ ПРОГРАММИСТА!!!\"",
        "unfocus " + kFirstRow, "focus ListItem \"256, 13 сен, Сб, ВСЕМИРНЫЙ ДЕНЬ ПРОГРАММИСТА!!!\""}},
      {"Page Down from the last row shown scrolls a page",
       [](AccessibilityEvents& t) {
         t.Keys({{Key::PageDown, 0}});
         // A full page on from index 18 would pass the end, so the move stops at index 22 and the
         // view scrolls by four rows, as with End.
         return t.Keys({{Key::PageDown, 0}});
       },
       {"hidden " + kFirstRow, "hidden ListItem \"2, 2 янв, Чт, День Бита\"",
        "hidden ListItem \"4, 4 янв, Сб, Поклонники Pentium4 и GeForce4 зажигают!..\"",
        "hidden ListItem \"8, 8 янв, Ср, День Байта!!!\"",
        "showing ListItem \"266, 23 сен, Вт, День памяти PC2100.\"",
        "showing ListItem \"286, 13 окт, Пн, Когда-то i80286 был и вправду крут...\"",
        "showing ListItem \"300, 27 окт, Пн, Оверклокеры вспомнят Celeron 300(A)\"",
        "showing ListItem \"333, 29 ноя, Сб, День памяти PC2700 и Thoroughbred.\"",
        "selection List \"Дни\" -> ListItem \"333, 29 ноя, Сб, День памяти PC2700 и Thoroughbred.\"",
        "unfocus ListItem \"256, 13 сен, Сб, ВСЕМИРНЫЙ ДЕНЬ ПРОГРАММИСТА!!!\"",
        "focus ListItem \"333, 29 ноя, Сб, День памяти PC2700 и Thoroughbred.\""}},
      {"Picking the second group with Down",
       [](AccessibilityEvents& t) {
         // Down on the closed box picks at once. The day list is refilled from 23 rows to 20
         // before the value is announced, and the focus then passes to the list's first row.
         return t.Keys({{Key::Tab, 0}, {Key::Down, 0}});
       },
       {"unfocus " + kFirstRow, "focus " + kGroup, "children List \"Дни\": 23 -> 20",
        "value ComboBox \"Группа\" = \"Дни заядлых математиков\"",
        "quiet selection Menu \"Группа\" -> MenuItem \"Дни заядлых математиков\"",
        "selection List \"Дни\" -> ListItem \"1, 1 янв, Ср, Единица... Мера всего...\"",
        "unfocus ComboBox \"Группа\" = \"Дни заядлых математиков\"",
        "focus ListItem \"1, 1 янв, Ср, Единица... Мера всего...\""}},
      {"Switching the language",
       [](AccessibilityEvents& t) {
         // Items are rebuilt even where their number stays the same, hence 2 -> 2 and 23 -> 23.
         // All the new names come before the new value, and the lines already use the English
         // texts.
         return t.Keys({{Key::Tab, kShift}, {Key::Down, 0}});
       },
       {"unfocus " + kFirstRow, "focus ComboBox \"Язык\" = \"Russian\"", "children Menu \"Group\": 2 -> 2",
        "children List \"Days\": 23 -> 23", "name PushButton \"Close\"", "name PushButton \"Minimize\"",
        "name ComboBox \"Group\" = \"Orlimet\"", "name Menu \"Group\"",
        "name ComboBox \"Language\" = \"English\"", "name Menu \"Language\"", "name List \"Days\"",
        "value ComboBox \"Language\" = \"English\"",
        "quiet selection Menu \"Language\" -> MenuItem \"English\"",
        "quiet selection Menu \"Group\" -> MenuItem \"Orlimet\"",
        "selection List \"Days\" -> ListItem \"1, 1 Jan, Wed, Zero power (after active celebrating ;-))\"",
        "unfocus ComboBox \"Language\" = \"English\"",
        "focus ListItem \"1, 1 Jan, Wed, Zero power (after active celebrating ;-))\""}},
      {"Opening the group list with Alt+Down",
       [](AccessibilityEvents& t) {
         t.Keys({{Key::Tab, 0}});
         // Only the second key's lines are compared. Opening moves the focus from the box to the
         // selected item in its menu.
         return t.Keys({{Key::Down, kAlt}});
       },
       {"expanded " + kGroup, "showing Menu \"Группа\"", "showing MenuItem \"Orlimet\"",
        "showing MenuItem \"Дни заядлых математиков\"", "unfocus " + kGroup, "focus MenuItem \"Orlimet\""}},
      {"Closing it with Alt+Up",
       [](AccessibilityEvents& t) {
         t.Keys({{Key::Tab, 0}, {Key::Down, kAlt}});
         // Closing without a pick announces no value and no selection, and the focus goes to the
         // day list, not back to the combo box.
         return t.Keys({{Key::Up, kAlt}});
       },
       {"collapsed " + kGroup, "hidden Menu \"Группа\"", "hidden MenuItem \"Orlimet\"",
        "hidden MenuItem \"Дни заядлых математиков\"", "unfocus MenuItem \"Orlimet\"", "focus " + kFirstRow}},
      // The arrow picks at once, as in the classic control, and the
      // language's handler takes the focus to the list, which closes the
      // open list: one announcement, the value, the closing, the row; the
      // Enter after it reaches the day list.
      {"Picking English in the open language list",
       [](AccessibilityEvents& t) {
         t.Keys({{Key::Tab, kShift}, {Key::Down, kAlt}});
         // Enter adds no line of its own: the last one is the focus line caused by Down.
         return t.Keys({{Key::Down, 0}, {Key::Enter, 0}});
       },
       {"children Menu \"Group\": 2 -> 2",
        "children List \"Days\": 23 -> 23",
        "name PushButton \"Close\"",
        "name PushButton \"Minimize\"",
        "name ComboBox \"Group\" = \"Orlimet\"",
        "name Menu \"Group\"",
        "name ComboBox \"Language\" = \"English\"",
        "name Menu \"Language\"",
        "name List \"Days\"",
        "value ComboBox \"Language\" = \"English\"",
        "collapsed ComboBox \"Language\" = \"English\"",
        "hidden Menu \"Language\"",
        "hidden MenuItem \"Russian\"",
        "hidden MenuItem \"English\"",
        "quiet selection Menu \"Language\" -> MenuItem \"English\"",
        "quiet selection Menu \"Group\" -> MenuItem \"Orlimet\"",
        "selection List \"Days\" -> ListItem \"1, 1 Jan, Wed, Zero power (after active celebrating ;-))\"",
        "unfocus MenuItem \"Russian\"",
        "focus ListItem \"1, 1 Jan, Wed, Zero power (after active celebrating ;-))\""}},
      {"Opening the group list and closing it with Escape",
       [](AccessibilityEvents& t) {
         // Two lines for Tab, six for F4 and six for Escape. F4 opens the list just as Alt+Down
         // does, and Escape leaves the value as it was.
         return t.Keys({{Key::Tab, 0}, {Key::F4, 0}, {Key::Escape, 0}});
       },
       {"unfocus " + kFirstRow, "focus " + kGroup, "expanded " + kGroup, "showing Menu \"Группа\"",
        "showing MenuItem \"Orlimet\"", "showing MenuItem \"Дни заядлых математиков\"", "unfocus " + kGroup,
        "focus MenuItem \"Orlimet\"", "collapsed " + kGroup, "hidden Menu \"Группа\"",
        "hidden MenuItem \"Orlimet\"", "hidden MenuItem \"Дни заядлых математиков\"",
        "unfocus MenuItem \"Orlimet\"", "focus " + kFirstRow}},
      {"A reader's press opens the list, an item's click picks it",
       [](AccessibilityEvents& t) {
         // The focus goes from the day row straight to the menu item; the box gets no focus line
         // in between.
         Lines all = t.Action(*t.W().GroupSelector);
         // Part 1 is the second item, counted from zero, so this picks the second group, and the
         // list closes along with it.
         Lines more = t.Action(*t.W().GroupSelector, 1);
         all.insert(all.end(), more.begin(), more.end());
         return all;
       },
       {"expanded " + kGroup, "showing Menu \"Группа\"", "showing MenuItem \"Orlimet\"",
        "showing MenuItem \"Дни заядлых математиков\"", "unfocus " + kFirstRow, "focus MenuItem \"Orlimet\"",
        "children List \"Дни\": 23 -> 20", "value ComboBox \"Группа\" = \"Дни заядлых математиков\"",
        "collapsed ComboBox \"Группа\" = \"Дни заядлых математиков\"", "hidden Menu \"Группа\"",
        "hidden MenuItem \"Orlimet\"", "hidden MenuItem \"Дни заядлых математиков\"",
        "quiet selection Menu \"Группа\" -> MenuItem \"Дни заядлых математиков\"",
        "selection List \"Дни\" -> ListItem \"1, 1 янв, Ср, Единица... Мера всего...\"",
        "unfocus MenuItem \"Orlimet\"", "focus ListItem \"1, 1 янв, Ср, Единица... Мера всего...\""}},
      {"The window losing and getting the keyboard",
       [](AccessibilityEvents& t) {
         // Each change gives one line for the frame and none for the focused row.
         Lines all = t.Activation(false);
         Lines more = t.Activation(true);
         all.insert(all.end(), more.begin(), more.end());
         return all;
       },
       {"deactivated Frame \"Kvelm Orlimet\"", "activated Frame \"Kvelm Orlimet\""}},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases change the group, the language and the focus, so each starts from a new window. The
    // observer is detached before the old window goes, which keeps its destruction out of heard_.
    // The first turn also replaces the window that the test framework's own SetUp call made.
    TearDown();
    window_.reset();
    SetUp();
    EXPECT_EQ(c.steps(*this), c.heard);
  }
}

TEST_F(AccessibilityTest, SwitchingTheLanguageTwiceGivesTheSameTree) {
  const Lines before = Tree(toolkit::WithStates::Yes);
  window_->LanguageSelector->SetFocus();
  Press(Key::Down);
  EXPECT_NE(Tree(), before);
  // Picking a language takes the focus to the day list, so it has to be put back, or Up would go
  // to the list.
  window_->LanguageSelector->SetFocus();
  Press(Key::Up);
  // Compared with states, so the focus and the selected items must be back in place too, not just
  // the names.
  EXPECT_EQ(Tree(toolkit::WithStates::Yes), before);
}

TEST_F(AccessibilityTest, TheHotAreasDefaultActionsDoWhatTheirClicksDo) {
  // Drops what the desktop was asked for before this point, so the comparison below sees the two
  // actions alone.
  desktop_.calls.clear();
  Act(*window_->MinimizeButton);
  Act(*window_->LinkButton);
  // The link minimizes the window before it opens the page, as its click does.
  EXPECT_EQ(desktop_.calls,
            (Lines{"Minimize", "Minimize", std::string("OpenAddress ") + shell::MakerPageAddress}));
  // Checked before the close button is used, to show that neither minimizing nor the link asks for
  // closing.
  EXPECT_FALSE(Form().CloseRequested());
  Act(*window_->CloseButton);
  EXPECT_TRUE(Form().CloseRequested());
}

TEST_F(AccessibilityTest, AReaderRepeatingTheLinksActionOpensThePageOnce) {
  desktop_.calls.clear();
  AccessibleNode link(window_->LinkButton, toolkit::kWholeControl);
  // All 500 are accepted before the queue is drained once, and they must come to a single opening.
  // The reader is told true each time, also for the repeats.
  for (int i = 0; i < 500; ++i) EXPECT_TRUE(link.DoAction(0));
  Form().DrainQueue();
  EXPECT_EQ(std::count(desktop_.calls.begin(), desktop_.calls.end(),
                       std::string("OpenAddress ") + shell::MakerPageAddress),
            1);
  // The pointer's click is the user's own and is never held back; a
  // reader's action right after it is that click again.
  desktop_.calls.clear();
  Form().InputMouseDown(toolkit::MouseButton::Left, {250, 330});
  Form().InputMouseUp(toolkit::MouseButton::Left, {250, 330});
  Form().DrainQueue();
  // The last call is checked because the link's click minimizes the window first.
  EXPECT_EQ(desktop_.calls.back(), std::string("OpenAddress ") + shell::MakerPageAddress);
  desktop_.calls.clear();
  // Still answers true, though nothing follows: the list of calls stays empty, without even a
  // Minimize.
  EXPECT_TRUE(link.DoAction(0));
  Form().DrainQueue();
  EXPECT_TRUE(desktop_.calls.empty());
}

TEST_F(AccessibilityTest, AListRowSelectedByAReaderIsSelectedOnScreen) {
  AccessibleNode list(window_->DayList, toolkit::kWholeControl);
  EXPECT_TRUE(list.SelectChild(22));
  Form().DrainQueue();
  EXPECT_EQ(window_->DayList->CurrentIndex(), 22);
  // The first row in view plus the number of rows in view is 4 + 19 = 23, so the last row sits at
  // the bottom edge.
  EXPECT_EQ(window_->DayList->TopItem() + window_->DayList->VisibleRows(), 23);  // scrolled into view
  const Lines heard = heard_.Take();
  // Keeps the step back of three from the end inside the vector.
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(
      Lines(heard.end() - 3, heard.end()),
      (Lines{"selection List \"Дни\" -> ListItem \"333, 29 ноя, Сб, День памяти PC2700 и Thoroughbred.\"",
             "unfocus " + kFirstRow,
             "focus ListItem \"333, 29 ноя, Сб, День памяти PC2700 и Thoroughbred.\""}));
  // The scrolling is heard first: the old first row leaves the view before the selection is
  // announced.
  EXPECT_EQ(heard.front(), "hidden " + kFirstRow);
}

}  // namespace
}  // namespace shell_test
