// SPDX-License-Identifier: MIT
// The list core on items of different heights, which neither list of the
// window has but the selector's measure handler allows: its items, what
// fits, how far the list scrolls, which item is where, the keys and their
// page, and the scroll bar's place and parts.
#include "toolkit/widgets/list_core.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace toolkit {
namespace {

// Items of these heights in a list area `room` pixels high and as wide as
// the scroll bar, or in an area of its own.
class Items : public ListItems {
 public:
  Items(std::vector<int> heights, int room) : Items(std::move(heights), Rect{0, 0, 16, room}) {}
  Items(std::vector<int> heights, Rect area) : heights_(std::move(heights)), area_(area) {}
  int Count() const { return static_cast<int>(heights_.size()); }
  int ItemHeight(int index) const override { return heights_[static_cast<std::size_t>(index)]; }
  Rect ListArea() const override { return area_; }

 private:
  std::vector<int> heights_;
  Rect area_;
};

// A core over the items, each named by its number.
ListCore CoreOver(const Items& items) {
  ListCore core(items);
  for (int i = 0; i < items.Count(); ++i) core.AddItem(std::to_string(i));
  return core;
}

// Rows all of one height, said so: the sums come without a walk and must
// be the walk's answers.
class UniformItems : public Items {
 public:
  UniformItems(int count, int height, int room)
      : Items(std::vector<int>(count, height), room), height_(height) {}
  int UniformItemHeight() const override { return height_; }

 private:
  int height_;
};

TEST(ListCoreTest, RowsOfOneHeightGiveWhatTheWalkGives) {
  for (int count : {0, 1, 3, 4, 7}) {
    for (int room : {0, 5, 10, 29, 30, 31, 40, 100}) {
      const Items walked(std::vector<int>(count, 10), room);
      const UniformItems uniform(count, 10, room);
      ListCore walk = CoreOver(walked), closed = CoreOver(uniform);
      SCOPED_TRACE(::testing::Message() << count << " rows in " << room << " pixels");
      EXPECT_EQ(closed.MaxTop(), walk.MaxTop());
      EXPECT_EQ(closed.ScrollBarNeeded(), walk.ScrollBarNeeded());
      for (int top = 0; top <= walk.MaxTop(); ++top) {
        walk.SetTopItem(top);
        closed.SetTopItem(top);
        for (int index = 0; index <= count; ++index) {
          EXPECT_EQ(closed.ItemsHeightFrom(index), walk.ItemsHeightFrom(index));
          EXPECT_EQ(closed.ItemOffset(index), walk.ItemOffset(index));
        }
      }
    }
  }
}

TEST(ListCoreTest, WhatFitsAndHowFarTheListScrolls) {
  struct Case {
    const char* name;
    std::vector<int> heights;
    int room;
    int fullyVisible;  // from the first item
    int maxTop;
    bool scrollBar;
  };
  const std::vector<Case> cases = {
      {"no items", {}, 40, 0, 0, false},
      {"all fit", {10, 10, 10}, 40, 3, 0, false},
      {"exactly full", {10, 20, 10}, 40, 3, 0, false},
      {"the last two fit together", {10, 20, 30, 10}, 40, 2, 2, true},
      {"a first item taller than the room", {50, 10}, 40, 1, 1, true},
      {"a last item taller than the room stays reachable", {10, 50}, 40, 1, 1, true},
      {"no room at all", {10, 10, 10}, 0, 1, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Items items(c.heights, c.room);
    ListCore core = CoreOver(items);
    EXPECT_EQ(core.FullyVisibleFrom(0), c.fullyVisible);
    EXPECT_EQ(core.MaxTop(), c.maxTop);
    EXPECT_EQ(core.ScrollBarNeeded(), c.scrollBar);
    EXPECT_FALSE(core.SetTopItem(-3));
    EXPECT_EQ(core.SetTopItem(99), c.maxTop > 0);
    EXPECT_EQ(core.TopItem(), c.maxTop);
  }
}

TEST(ListCoreTest, AnItemIsShownWholeByScrollingAsLittleAsPossible) {
  struct Case {
    std::vector<int> heights;  // in a room of 40 pixels
    int top;
    int index;
    int shownFrom;
  };
  const std::vector<int> mixed = {10, 20, 30, 10, 10}, tall = {10, 50, 10, 10, 10}, even(8, 10);
  const std::vector<Case> cases = {
      {mixed, 0, 0, 0}, {mixed, 0, 1, 0}, {mixed, 0, 2, 2}, {mixed, 0, 3, 2}, {mixed, 0, 4, 3},
      {mixed, 3, 1, 1}, {mixed, 3, 4, 3}, {tall, 0, 1, 1},  {tall, 0, 2, 2},  {tall, 0, 4, 2},
      {tall, 3, 1, 1},  {even, 0, 3, 0},  {even, 0, 4, 1},  {even, 0, 7, 4},  {even, 2, 6, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heights.size() << " items, top " << c.top << ", item " << c.index);
    Items items(c.heights, 40);
    ListCore core = CoreOver(items);
    core.SetTopItem(c.top);
    EXPECT_EQ(core.TopToShow(c.index), c.shownFrom);
  }
}

TEST(ListCoreTest, ItemsArePlacedFromTheTopItemDown) {
  Items items({10, 20, 30, 10, 10}, 40);
  ListCore core = CoreOver(items);
  core.SetTopItem(1);
  EXPECT_EQ(core.ItemOffset(1), 0);
  EXPECT_EQ(core.ItemOffset(3), 50);
  struct Case {
    int y;
    int item;
  };
  for (Case c : {Case{0, 1}, Case{19, 1}, Case{20, 2}, Case{49, 2}, Case{50, 3}, Case{69, 4}, Case{70, -1}}) {
    EXPECT_EQ(core.ItemAt(c.y), c.item) << c.y;
  }
}

TEST(ListCoreTest, KeysMoveTheSelectionWithinTheItems) {
  Items items(std::vector<int>(12, 10), 40);
  ListCore core = CoreOver(items);
  struct Case {
    Key key;
    int from;
    int to;
  };
  const std::vector<Case> cases = {
      {Key::Up, -1, 0},      {Key::Down, -1, 0},  {Key::PageUp, -1, 0},    {Key::PageDown, -1, 0},
      {Key::End, -1, 11},    {Key::Up, 5, 4},     {Key::Down, 5, 6},       {Key::PageUp, 5, 1},
      {Key::PageDown, 5, 9}, {Key::PageUp, 2, 0}, {Key::PageDown, 10, 11}, {Key::Up, 0, 0},
      {Key::Down, 11, 11},   {Key::Home, 7, 0},   {Key::Other, 5, -1},     {Key::Left, 5, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core.KeyTarget(c.key, c.from, 4), c.to) << static_cast<int>(c.key) << " from " << c.from;
  }
  Items none({}, 40);
  EXPECT_EQ(CoreOver(none).KeyTarget(Key::Home, -1, 4), -1);
}

TEST(ListCoreTest, APageIsTheItemsShownWholeFromTheTopLessOne) {
  struct Case {
    const char* name;
    std::vector<int> heights;
    int room;
    int top;
    int page;
  };
  const std::vector<Case> cases = {
      {"four rows shown", std::vector<int>(12, 10), 40, 0, 3},
      {"scrolled, four rows shown", std::vector<int>(12, 10), 40, 8, 3},
      {"a row cut at the bottom is not shown whole", std::vector<int>(12, 10), 45, 0, 3},
      {"fewer items than rows", {10, 10}, 40, 0, 1},
      {"one tall item: still a page of one", {50, 10, 10}, 40, 0, 1},
      {"heights of their own", {10, 10, 10, 10, 30, 10}, 40, 0, 3},
      {"heights of their own, scrolled", {10, 10, 10, 10, 30, 10}, 40, 3, 1},
      {"no room", {10, 10}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    Items items(c.heights, c.room);
    ListCore core = CoreOver(items);
    core.SetTopItem(c.top);
    EXPECT_EQ(core.PageSize(), c.page) << c.name;
    EXPECT_EQ(core.KeyTarget(Key::PageDown, c.top), std::min(core.ItemCount() - 1, c.top + c.page)) << c.name;
  }
  Items items(std::vector<int>(12, 10), 40);
  ListCore core = CoreOver(items);
  core.SetTopItem(5);
  EXPECT_EQ(core.PageSize(0, 25), 1);  // a list not shown yet: from its first item, in its room
  EXPECT_EQ(core.PageSize(0, 70), 6);
}

TEST(ListCoreTest, ItemsAreKeptInOrderAndClearedWithTheSelectionAndScroll) {
  Items items(std::vector<int>(6, 10), 20);
  ListCore core(items);
  for (const char* text : {"a", "b", "c", "d", "e", "f"}) core.AddItem(text);
  EXPECT_EQ(core.ItemCount(), 6);
  EXPECT_EQ(core.ItemText(0), "a");
  EXPECT_EQ(core.ItemText(5), "f");
  EXPECT_EQ(core.ItemText(6), "");
  EXPECT_EQ(core.ItemText(-1), "");
  core.SetSelected(4);
  core.SetTopItem(3);
  core.Clear();
  EXPECT_EQ(core.ItemCount(), 0);
  EXPECT_EQ(core.Selected(), -1);
  EXPECT_EQ(core.TopItem(), 0);
  EXPECT_EQ(core.ItemText(0), "");
}

// The bar stands on its side of the list's area, the classic bar's width
// (or the area's, when narrower), only while the items overflow; the items
// take the rest.
TEST(ListCoreTest, TheScrollBarStandsOnItsSideOfTheListArea) {
  struct Case {
    const char* name;
    int count;
    Rect area;
    ScrollBarSide side;
    Rect bar;
    Rect itemsArea;
  };
  const std::vector<Case> cases = {
      {"all fit: no bar", 3, {1, 1, 100, 40}, ScrollBarSide::Right, {}, {1, 1, 100, 40}},
      {"right", 5, {1, 1, 100, 40}, ScrollBarSide::Right, {85, 1, 16, 40}, {1, 1, 84, 40}},
      {"left", 5, {0, 0, 100, 40}, ScrollBarSide::Left, {0, 0, 16, 40}, {16, 0, 84, 40}},
      {"narrower than a bar", 5, {0, 0, 10, 40}, ScrollBarSide::Right, {0, 0, 10, 40}, {0, 0, 0, 40}},
      {"an area turned inside out holds nothing",
       5,
       {1, 1, -2, -2},
       ScrollBarSide::Right,
       {1, 1, 0, 0},
       {1, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    Items items(std::vector<int>(static_cast<std::size_t>(c.count), 10), c.area);
    ListCore core = CoreOver(items);
    core.SetScrollBarSide(c.side);
    EXPECT_EQ(core.ScrollBarArea(), c.bar) << c.name;
    EXPECT_EQ(core.ItemsArea(), c.itemsArea) << c.name;
  }
}

// Twenty 10-pixel items in 100 pixels: 16-pixel arrows, a 68-pixel track and
// a 34-pixel thumb for the ten items of a page.
TEST(ListCoreTest, TheScrollBarsArrowsTrackAndThumb) {
  Items items(std::vector<int>(20, 10), 100);
  ListCore core = CoreOver(items);
  EXPECT_EQ(core.ScrollBarPage(), 10);
  core.PressScrollBar({5, 95}, 0);
  EXPECT_EQ(core.PressedPart(), classic::ScrollBarPart::DownArrow);
  EXPECT_EQ(core.TopItem(), 1);
  EXPECT_TRUE(core.EndPress());
  EXPECT_EQ(core.PressedPart(), classic::ScrollBarPart::None);
  core.PressScrollBar({5, 80}, 0);  // the track below the thumb: a page, as far as it goes
  EXPECT_EQ(core.PressedPart(), classic::ScrollBarPart::PageDown);
  EXPECT_EQ(core.TopItem(), 10);
  core.EndPress();

  core.PressScrollBar({5, 60}, 0);  // the thumb, now at 50 to 84
  EXPECT_TRUE(core.DraggingThumb());
  EXPECT_TRUE(core.DragThumbTo({5, 60 - 17}));  // half the travel up
  EXPECT_EQ(core.TopItem(), 5);
  EXPECT_FALSE(core.DragThumbTo({5, 60 - 17}));
  EXPECT_TRUE(core.DragThumbTo({5, -30}));  // up to the end, within reach above the bar
  EXPECT_EQ(core.TopItem(), 0);
  EXPECT_TRUE(core.EndPress());
  EXPECT_FALSE(core.DraggingThumb());
  EXPECT_FALSE(core.DragThumbTo({5, 500}));
  EXPECT_EQ(core.TopItem(), 0);

  core.PressScrollBar({5, 200}, 0);  // not on the bar
  EXPECT_EQ(core.PressedPart(), classic::ScrollBarPart::None);
  EXPECT_FALSE(core.EndPress());
  EXPECT_TRUE(core.Wheel(-2));
  EXPECT_EQ(core.TopItem(), 6);
}

// A held press on the fake clock: twenty 10-pixel items in a 100-pixel room,
// the bar 16 wide: arrows at 0-15 and 84-99, a thumb of 34 pixels between.
class HeldPressTest : public ::testing::Test {
 protected:
  HeldPressTest() : items(std::vector<int>(20, 10), 100), core(CoreOver(items)) {}
  // The time comes: whether the list stepped, and the selection's next item.
  std::pair<bool, int> At(std::uint32_t time) {
    const ListCore::Tick tick = core.TickAt(time);
    return {tick.scrolled, tick.select};
  }

  Items items;
  ListCore core;
};

TEST_F(HeldPressTest, AHeldArrowStepsAtOnceThenAfterTheDelayThenEachIntervalWhileThePointerIsOnIt) {
  constexpr std::uint32_t t0 = 5000, delay = ListCore::kRepeatDelayMs, every = ListCore::kRepeatIntervalMs;
  core.PressScrollBar({5, 95}, t0);
  EXPECT_EQ(core.TopItem(), 1);  // at once
  EXPECT_EQ(core.NextTickDue(), t0 + delay);
  struct Step {
    const char* what;
    Point pointer;
    std::uint32_t time;
    int top;
  };
  const Point onArrow{5, 95}, beside{40, 95};
  const std::vector<Step> steps = {
      {"before the delay", onArrow, t0 + delay - 1, 1},
      {"the delay", onArrow, t0 + delay, 2},
      {"before the interval", onArrow, t0 + delay + every - 1, 2},
      {"delay + 1 interval", onArrow, t0 + delay + every, 3},
      {"delay + 2 intervals", onArrow, t0 + delay + 2 * every, 4},
      {"off the arrow: no step", beside, t0 + delay + 3 * every, 4},
      {"still off", beside, t0 + delay + 4 * every, 4},
      {"back on the arrow: steps again", onArrow, t0 + delay + 5 * every, 5},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    core.MovePointer(step.pointer);
    At(step.time);
    EXPECT_EQ(core.TopItem(), step.top);
  }
  EXPECT_TRUE(core.EndPress());
  EXPECT_FALSE(core.NextTickDue());  // released: no timer
  EXPECT_EQ(At(t0 + 10000), (std::pair<bool, int>{false, -1}));
  EXPECT_EQ(core.TopItem(), 5);
}

TEST_F(HeldPressTest, TheHeldTrackPagesTowardsThePointerUntilTheThumbReachesIt) {
  core.PressScrollBar({5, 80}, 0);  // below the thumb (16 to 49): a page at once
  EXPECT_EQ(core.PressedPart(), classic::ScrollBarPart::PageDown);
  EXPECT_EQ(core.TopItem(), 10);  // the thumb now at 50 to 83, over the pointer
  EXPECT_EQ(At(ListCore::kRepeatDelayMs), (std::pair<bool, int>{false, -1}));
  EXPECT_EQ(core.TopItem(), 10);
  core.EndPress();

  // Forty items: a page is a quarter of them, so the thumb takes a few pages to get there.
  Items more(std::vector<int>(40, 10), 100);
  ListCore longer = CoreOver(more);
  const Point pointer{5, 60};
  longer.PressScrollBar(pointer, 0);
  EXPECT_EQ(longer.TopItem(), 10);
  auto thumbUnderPointer = [&] {
    const Rect thumb = classic::LayoutScrollBar(longer.ScrollBarArea(), 40, 10, longer.TopItem()).thumb;
    return thumb.Contains(pointer);
  };
  EXPECT_FALSE(thumbUnderPointer());
  EXPECT_TRUE(longer.TickAt(ListCore::kRepeatDelayMs).scrolled);
  EXPECT_EQ(longer.TopItem(), 20);
  EXPECT_TRUE(thumbUnderPointer());
  EXPECT_FALSE(longer.TickAt(ListCore::kRepeatDelayMs + ListCore::kRepeatIntervalMs).scrolled);
  longer.MovePointer({5, 20});  // above the thumb now: a page down does not turn into a page up
  EXPECT_FALSE(longer.TickAt(ListCore::kRepeatDelayMs + 2 * ListCore::kRepeatIntervalMs).scrolled);
  EXPECT_EQ(longer.TopItem(), 20);
}

// The bar is 100 pixels high and 16 wide: the drag reaches eight widths to
// either side and two above and below.
TEST_F(HeldPressTest, ADraggedThumbSnapsBackFarFromTheBarAndResumesWhenThePointerComesBack) {
  core.SetTopItem(4);
  core.PressScrollBar({5, 30}, 0);   // the thumb
  EXPECT_FALSE(core.NextTickDue());  // the thumb follows the pointer: no timer
  // Where the thumb goes for a height, dragged straight along the bar.
  auto along = [this](int y) {
    ListCore reference = CoreOver(items);
    reference.SetTopItem(4);
    reference.PressScrollBar({5, 30}, 0);
    reference.MovePointer({5, y});
    return reference.TopItem();
  };
  ASSERT_NE(along(64), 4);
  ASSERT_NE(along(47), 4);
  const int reach = ListCore::kThumbSnapWidths * 16, endReach = ListCore::kThumbSnapEndWidths * 16;
  ASSERT_EQ(along(100 + endReach - 1), along(99));  // dragged down the whole way
  ASSERT_NE(along(-endReach), 4);
  struct Step {
    const char* what;
    Point pointer;
    bool follows;  // else back where the drag began
  };
  const std::vector<Step> steps = {
      {"down", {5, 64}, true},
      {"to the right, within reach", {16 + reach - 1, 64}, true},
      {"to the right, beyond", {16 + reach, 64}, false},
      {"moving there: still back", {16 + reach + 50, 90}, false},
      {"back within reach", {16 + reach - 1, 90}, true},
      {"to the left, within reach", {-reach, 47}, true},
      {"to the left, beyond", {-reach - 1, 47}, false},
      {"back on the bar", {8, 47}, true},
      {"below, within reach", {8, 100 + endReach - 1}, true},
      {"below, beyond", {8, 100 + endReach}, false},
      {"beyond below and to the side", {16 + reach, 100 + endReach + 40}, false},
      {"above, within reach", {8, -endReach}, true},
      {"above, beyond", {8, -endReach - 1}, false},
      {"above, beyond, within reach to the side", {-reach, -endReach - 30}, false},
      {"back beside the bar", {-reach, 47}, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    core.MovePointer(step.pointer);
    EXPECT_EQ(core.TopItem(), step.follows ? along(step.pointer.y) : 4);
  }
  EXPECT_TRUE(core.EndPress());
  core.MovePointer({500, 47});
  EXPECT_EQ(core.TopItem(), along(47));  // released: stays where it was left
}

TEST_F(HeldPressTest, ASelectionDraggedOutsideTheRowsGoesOnByItselfSoonerTheFarther) {
  core.SetSelected(3);
  struct Step {
    const char* what;
    int y;  // from the top of the room; kTick: only the time passes
    std::uint32_t time;
    int select;  // what the drag or the tick answers
  };
  constexpr int kTick = 1 << 20;
  const std::vector<Step> steps = {
      {"inside the rows", 50, 0, -1},
      {"just below: an item at once", 100, 10, 4},
      {"moving below adds nothing", 105, 20, -1},
      {"before the interval", kTick, 109, -1},
      {"100 ms later", kTick, 110, 5},
      {"16 px below: every 50 ms from the next", 115, 120, -1},
      {"the interval already set", kTick, 209, -1},
      {"ends", kTick, 210, 6},
      {"50 ms on", kTick, 260, 7},
      {"far below: every 20 ms at most", 100 + 300, 265, -1},
      {"the interval already set", kTick, 310, 8},
      {"20 ms on", kTick, 330, 9},
      {"back inside: stops", 40, 335, -1},
      {"no tick inside", kTick, 450, -1},
      {"above: an item at once", -1, 460, 8},
      {"100 ms later", kTick, 560, 7},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    int answer = step.y == kTick ? At(step.time).second : core.DragSelection(step.y, step.time);
    EXPECT_EQ(answer, step.select);
    if (answer >= 0) core.SetSelected(answer);  // as the widget does
  }
  EXPECT_TRUE(core.NextTickDue());
  EXPECT_FALSE(core.EndPress());  // no part of the bar was held
  EXPECT_FALSE(core.NextTickDue());
}

TEST_F(HeldPressTest, TheDraggedSelectionStopsAtTheEndsAndStartsFromTheTopItemWithoutOne) {
  core.SetTopItem(2);
  EXPECT_EQ(core.DragSelection(-30, 0), 2);  // none selected: the top item
  core.SetSelected(0);
  EXPECT_EQ(At(1000).second, 0);  // at the first item: stays
  core.SetSelected(19);
  EXPECT_EQ(core.DragSelection(150, 1000), 19);  // a new direction: at once, at the last item
  ListCore empty(items);
  EXPECT_EQ(empty.DragSelection(150, 0), -1);
}

// A thumb keeps the classic bar's least length however many items it
// stands for, and still runs the whole track: 100 pixels, two 16-pixel arrows.
TEST(ClassicScrollBarTest, TheThumbKeepsItsLeastLengthAndRunsTheWholeTrack) {
  const Rect bar{0, 0, 16, 100};
  const struct {
    int total, page, position;
    Rect thumb;
  } cases[] = {
      {20, 10, 0, {0, 16, 16, 34}},  // in proportion: 68 * 10 / 20
      {1000, 10, 0, {0, 16, 16, classic::kMinimumThumb}},
      {1000, 10, 990, {0, 84 - classic::kMinimumThumb, 16, classic::kMinimumThumb}},
      {100000, 1, 50000, {0, 16 + (68 - classic::kMinimumThumb) / 2, 16, classic::kMinimumThumb}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(classic::LayoutScrollBar(bar, c.total, c.page, c.position).thumb, c.thumb) << c.total;
  }
  EXPECT_EQ(classic::kMinimumThumb, 6);
}

}  // namespace
}  // namespace toolkit
