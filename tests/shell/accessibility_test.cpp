// SPDX-License-Identifier: MIT
// The window as a screen reader sees it, headless: the tree with its roles,
// names, values and states, and what the recording observer hears for the
// keys, the picks and the actions a reader asks for.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "tests/shell/shell_fixture.h"
#include "toolkit/controls/recording_accessibility.h"

namespace shell_test {
namespace {

using Lines = std::vector<std::string>;
using toolkit::AccessibleNode;
using toolkit::Key;

// Records what a screen reader would hear from the main window. Every test starts with the 2025
// calendar, the first group, Russian texts and the focus on the first row of the day list.
class AccessibilityTest : public MainWindowTest {
 protected:
  // The window is activated before the observer is attached, so neither the start-up nor this
  // activation shows up in a test's first Take().
  void SetUp() override {
    StartRunning(2025);
    Form().InputWindowActivated();
    Form().SetAccessibilityObserver(&heard_);
  }
  // Derived members are destroyed before inherited ones, so heard_ goes before window_. Detaching
  // here keeps the form from holding a pointer to a dead observer. The check covers a test that is
  // left without a window.
  void TearDown() override {
    if (window_) Form().SetAccessibilityObserver(nullptr);
  }
  // With states the lines end in marks such as "[focused selected]"; by default they are left out.
  Lines Tree(toolkit::WithStates states = toolkit::WithStates::No) {
    return toolkit::DescribeTree(toolkit::WindowNode(Form()), states);
  }
  // A selector only queues its change during the key call, so the queue is drained before the
  // record is taken. Without that, the events of the refilled list would be missing.
  Lines Press(toolkit::Key key, unsigned modifiers = 0) {
    Form().InputKeyDown(key, modifiers);
    Form().DrainQueue();
    return heard_.Take();
  }
  // Performs action 0, the one entry that the nodes checked below list ("press" or "click"). A
  // `part` other than kWholeControl is an item's index, so 1 on the group selector means its
  // second group.
  Lines Act(toolkit::Control& control, int part = toolkit::kWholeControl) {
    EXPECT_TRUE(AccessibleNode(&control, part).DoAction(0));
    Form().DrainQueue();
    return heard_.Take();
  }

  // Must stay attached to a form only while both exist; see TearDown.
  toolkit::RecordingAccessibility heard_;
};

// The list's first row as it stands after SetUp. The leading number is the day of the year, and
// the weekday follows from 2025, whose 1 January is a Wednesday.
const char* const kFirstRow = "ListItem \"1, 1 янв, Ср, Нулевая степень (после Нового Года =))\"";

// The full text is compared for the first 15 lines only: the 13 nodes that are not day rows, then
// two of the 23 rows. The size and the last line cover the rest.
TEST_F(AccessibilityTest, TheTreeHoldsTheWorkingControlsNamedInTheDisplayLanguage) {
  const Lines tree = Tree(toolkit::WithStates::Yes);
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
  // The panels, the header picture and the glyphs are not there; the list holds every day of the group.
  EXPECT_EQ(tree.size(), 13u + 23u);
  // Day 333 of 2025: October ends on day 304, and 29 more days give 29 November.
  EXPECT_EQ(tree.back(), "    ListItem \"333, 29 ноя, Сб, День памяти PC2700 и Thoroughbred.\"");
}

TEST_F(AccessibilityTest, StatesActionsAndPlacesFollowTheScreen) {
  AccessibleNode group(window_->GroupSelector, toolkit::kWholeControl);
  // The mask includes Focused and Expanded although they are not expected, so the comparison also
  // proves that the closed selector has neither. Bits outside the mask are ignored.
  EXPECT_EQ(group.States() & (toolkit::kAccessibleFocusable | toolkit::kAccessibleExpandable |
                              toolkit::kAccessibleFocused | toolkit::kAccessibleExpanded),
            toolkit::kAccessibleFocusable | toolkit::kAccessibleExpandable);
  EXPECT_EQ(group.Actions(), Lines{"press"});
  AccessibleNode close(window_->CloseButton, toolkit::kWholeControl);
  EXPECT_EQ(close.Actions(), Lines{"click"});
  EXPECT_EQ(close.States() & toolkit::kAccessibleFocusable, 0u);  // outside the Tab cycle
  EXPECT_EQ(close.BoundsInWindow(), (toolkit::Rect{378, 5, 10, 11}));
  AccessibleNode list(window_->DayList, toolkit::kWholeControl);
  // The list lies at y 0 in a body panel at y 59, so row 0 starts at 59 in the window. Its 266
  // pixels hold 19 rows of 14, indices 0 to 18, which leaves row 22 out of sight.
  const toolkit::Rect first = list.Child(0).BoundsInWindow();
  EXPECT_EQ(first.y, 59);
  EXPECT_EQ(list.Child(1).BoundsInWindow().y, 59 + first.height);
  // A row below the list's end is not showing until the list scrolls to it.
  EXPECT_EQ(list.Child(22).States() & toolkit::kAccessibleShowing, 0u);
  EXPECT_NE(list.Child(0).States() & toolkit::kAccessibleShowing, 0u);
}

// Walks the whole tree from the frame with a stack and checks that ids are unique, that
// FindAccessible turns an id back into its node, and that parent and child links agree in both
// directions.
TEST_F(AccessibilityTest, EveryNodeIsFoundByItsIdAndARemovedRowIsNot) {
  std::vector<AccessibleNode> pending{toolkit::WindowNode(Form())};
  std::set<std::int32_t> ids;
  while (!pending.empty()) {
    // Taken by value, because pop_back destroys the element and the pushes below may move the
    // vector's storage.
    AccessibleNode node = pending.back();
    pending.pop_back();
    EXPECT_TRUE(ids.insert(node.Id()).second) << toolkit::DescribeNode(node);
    EXPECT_EQ(toolkit::FindAccessible(Form(), node.Id()), node) << toolkit::DescribeNode(node);
    // A node without a parent has no place among siblings to check. For the others, at() throws if
    // IndexInParent lies outside the parent's children.
    if (node.Parent().Valid()) {
      EXPECT_EQ(node.Parent().Children().at(static_cast<std::size_t>(node.IndexInParent())), node);
    }
    for (const AccessibleNode& child : node.Children()) {
      EXPECT_EQ(child.Parent(), node);
      pending.push_back(child);
    }
  }
  // The id is read while the list still has 23 rows. The second group has 20, indices 0 to 19, so
  // afterwards no row 22 is left for it to name.
  const std::int32_t lastRow = AccessibleNode(window_->DayList, 22).Id();
  window_->GroupSelector->SetCurrentIndex(1);
  FillDayList(Window());  // 20 days
  EXPECT_FALSE(toolkit::FindAccessible(Form(), lastRow).Valid());
  // An id that no node in the walk was expected to carry gives an invalid node too, not a failure.
  EXPECT_FALSE(toolkit::FindAccessible(Form(), 12345678).Valid());
}

constexpr unsigned kShift = toolkit::kModifierShift;

// Public doors to the protected helpers. The lambdas in the table take an AccessibilityEvents&,
// and code in the derived test class may not reach protected members through a reference to its
// base.
class AccessibilityEvents : public AccessibilityTest {
 public:
  // Joins the events of all presses in order. Each press is drained before the next, so a later
  // key meets the focus and the list that the earlier one left behind.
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
  // Reports one change of the window's activation, drained and taken like a key press.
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

// One row of the table: the steps to run on a fresh window and the exact lines, in order, that
// they must produce. An empty `heard` means that nothing may be announced.
struct EventCase {
  const char* name;
  std::function<Lines(AccessibilityEvents&)> steps;
  Lines heard;
};

TEST_F(AccessibilityEvents, WhatAReaderHearsForKeysPicksAndActions) {
  const char* const kGroup = "ComboBox \"Группа\" = \"Orlimet\"";
  const EventCase cases[] = {
      {"Tab from the list",
       [](AccessibilityEvents& t) {
         return t.Keys({{Key::Tab, 0}});
       },
       {std::string("focus ") + kGroup}},
      {"Shift+Tab from the list",
       [](AccessibilityEvents& t) {
         // The cycle runs group, language, list, so one step back from the list is the language
         // selector.
         return t.Keys({{Key::Tab, kShift}});
       },
       {"focus ComboBox \"Язык\" = \"Russian\""}},
      {"Tab round the cycle",
       [](AccessibilityEvents& t) {
         // Three steps return to the list, where the focus is announced on the current row and not
         // on the list itself.
         return t.Keys({{Key::Tab, 0}, {Key::Tab, 0}, {Key::Tab, 0}});
       },
       {std::string("focus ") + kGroup, "focus ComboBox \"Язык\" = \"Russian\"",
        std::string("focus ") + kFirstRow}},
      {"Down in the list",
       [](AccessibilityEvents& t) {
         // The selection is announced before the focus, and both name the same row.
         return t.Keys({{Key::Down, 0}});
       },
       {std::string("selection List \"Дни\" -> ListItem \"2, 2 янв, Чт, День Бита\""),
        "focus ListItem \"2, 2 янв, Чт, День Бита\""}},
      {"Up at the first row moves nothing",
       [](AccessibilityEvents& t) {
         return t.Keys({{Key::Up, 0}});
       },
       {}},
      {"End in the list",
       [](AccessibilityEvents& t) {
         return t.Keys({{Key::End, 0}});
       },
       {"selection List \"Дни\" -> ListItem \"333, 29 ноя, Сб, День памяти PC2700 и Thoroughbred.\"",
        "focus ListItem \"333, 29 ноя, Сб, День памяти PC2700 и Thoroughbred.\""}},
      {"Picking the second group with Down",
       [](AccessibilityEvents& t) {
         // Down on the closed selector picks the next group at once. The refill drops the list
         // from 23 rows to 20 and the focus ends on its first row, not on the selector.
         return t.Keys({{Key::Tab, 0}, {Key::Down, 0}});
       },
       {std::string("focus ") + kGroup, "children List \"Дни\": 23 -> 20",
        "value ComboBox \"Группа\" = \"Дни заядлых математиков\"",
        "selection Menu \"Группа\" -> MenuItem \"Дни заядлых математиков\"",
        "selection List \"Дни\" -> ListItem \"1, 1 янв, Ср, Единица... Мера всего...\"",
        "focus ListItem \"1, 1 янв, Ср, Единица... Мера всего...\""}},
      {"Switching the language",
       [](AccessibilityEvents& t) {
         // The focus line comes from before the switch and is Russian; all later lines use the
         // English names, even those ahead of the "name" lines. The children lines appear although
         // the counts stay 2 and 23.
         return t.Keys({{Key::Tab, kShift}, {Key::Down, 0}});
       },
       {"focus ComboBox \"Язык\" = \"Russian\"", "children Menu \"Group\": 2 -> 2", "children List \"Days\": 23 -> 23",
        "name PushButton \"Close\"", "name PushButton \"Minimize\"", "name ComboBox \"Group\" = \"Orlimet\"",
        "name Menu \"Group\"", "name ComboBox \"Language\" = \"English\"", "name Menu \"Language\"",
        "name List \"Days\"", "value ComboBox \"Language\" = \"English\"",
        "selection Menu \"Language\" -> MenuItem \"English\"",
        "selection Menu \"Group\" -> MenuItem \"Orlimet\"",
        "selection List \"Days\" -> ListItem \"1, 1 Jan, Wed, Zero power (after active celebrating ;-))\"",
        "focus ListItem \"1, 1 Jan, Wed, Zero power (after active celebrating ;-))\""}},
      {"Opening the group list and closing it with Escape",
       [](AccessibilityEvents& t) {
         // Escape leaves the group as it was, yet the focus goes to the day list's first row:
         // closing a selector sends it there even without a pick.
         return t.Keys({{Key::Tab, 0}, {Key::F4, 0}, {Key::Escape, 0}});
       },
       {std::string("focus ") + kGroup, std::string("expanded ") + kGroup, "focus MenuItem \"Orlimet\"",
        std::string("collapsed ") + kGroup, std::string("focus ") + kFirstRow}},
      {"A reader's press opens the list, an item's click picks it",
       [](AccessibilityEvents& t) {
         // The first action opens the selector, and the second, with part 1, picks the item at
         // index 1. Each takes its own events, so they are joined to compare the whole run.
         Lines all = t.Action(*t.W().GroupSelector);
         Lines more = t.Action(*t.W().GroupSelector, 1);
         all.insert(all.end(), more.begin(), more.end());
         return all;
       },
       {std::string("expanded ") + kGroup, "focus MenuItem \"Orlimet\"", "children List \"Дни\": 23 -> 20",
        "value ComboBox \"Группа\" = \"Дни заядлых математиков\"",
        "collapsed ComboBox \"Группа\" = \"Дни заядлых математиков\"",
        "selection Menu \"Группа\" -> MenuItem \"Дни заядлых математиков\"",
        "selection List \"Дни\" -> ListItem \"1, 1 янв, Ср, Единица... Мера всего...\"",
        "focus ListItem \"1, 1 янв, Ср, Единица... Мера всего...\""}},
      {"The window losing and getting the keyboard",
       [](AccessibilityEvents& t) {
         // Losing and regaining the keyboard is told by the frame alone; no focus line is expected
         // on return.
         Lines all = t.Activation(false);
         Lines more = t.Activation(true);
         all.insert(all.end(), more.begin(), more.end());
         return all;
       },
       {"deactivated Frame \"Kvelm Orlimet\"", "activated Frame \"Kvelm Orlimet\""}},
  };
  // Cases must not see each other's group, language or focus, so each gets a new window. The order
  // matters: TearDown detaches the observer while the old window still exists, then the window
  // goes, then SetUp builds the next and attaches heard_ again.
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    window_.reset();
    SetUp();
    EXPECT_EQ(c.steps(*this), c.heard);
  }
}

// Going to English and back must restore every name, value and state, including the focus on the
// first row.
TEST_F(AccessibilityTest, SwitchingTheLanguageTwiceGivesTheSameTree) {
  const Lines before = Tree(toolkit::WithStates::Yes);
  window_->LanguageSelector->SetFocus();
  Press(Key::Down);
  EXPECT_NE(Tree(), before);
  // The language change moved the focus to the day list, so without this the Up key would go to
  // the list and not to the selector.
  window_->LanguageSelector->SetFocus();
  Press(Key::Up);
  EXPECT_EQ(Tree(toolkit::WithStates::Yes), before);
}

TEST_F(AccessibilityTest, TheHotAreasDefaultActionsDoWhatTheirClicksDo) {
  // Forgets the desktop calls made during start-up, so the comparison holds only those of the two
  // actions below.
  desktop_.calls.clear();
  Act(*window_->MinimizeButton);
  Act(*window_->LinkButton);
  // The link minimizes the window before it opens the page, as its click does.
  EXPECT_EQ(desktop_.calls,
            (Lines{"Minimize", "Minimize", std::string("OpenAddress ") + shell::MakerPageAddress}));
  // Neither minimizing nor following the link may ask for the window to close; only the next
  // action does.
  EXPECT_FALSE(Form().CloseRequested());
  Act(*window_->CloseButton);
  EXPECT_TRUE(Form().CloseRequested());
}

TEST_F(AccessibilityTest, AListRowSelectedByAReaderIsSelectedOnScreen) {
  AccessibleNode list(window_->DayList, toolkit::kWholeControl);
  // Index 22 is the last of the 23 rows and lies below the 19 that show at first. Scrolling to it
  // puts row 4 at the top, and 4 + 19 gives the 23 checked below.
  EXPECT_TRUE(list.SelectChild(22));
  Form().DrainQueue();
  EXPECT_EQ(window_->DayList->CurrentIndex(), 22);
  EXPECT_EQ(window_->DayList->TopItem() + window_->DayList->VisibleRows(), 23);  // scrolled into view
  EXPECT_EQ(
      heard_.Take(),
      (Lines{"selection List \"Дни\" -> ListItem \"333, 29 ноя, Сб, День памяти PC2700 и Thoroughbred.\"",
             "focus ListItem \"333, 29 ноя, Сб, День памяти PC2700 и Thoroughbred.\""}));
}

}  // namespace
}  // namespace shell_test
