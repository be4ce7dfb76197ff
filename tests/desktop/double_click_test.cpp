// SPDX-License-Identifier: MIT
// The double-click rule every backend shares: presses in turn, each with the
// count it must give; the rectangle's edges and the time's.
#include "toolkit/desktop/double_click.h"

#include <gtest/gtest.h>

#include <vector>

namespace toolkit {
namespace {

// Both limits are inclusive: 500 ms and 2 px along either axis still make a double click, 501 ms
// or 3 px do not. Time is a 32-bit count that may wrap: from 0xFFFFFF00 to 0x80 is 0x180, or 384
// ms, so that pair counts as 2. A step back from 10000 to 9000 gives 1.
TEST(ClickCounterTest, DoubleClicksByTimeDistanceAndButton) {
  struct Press {
    MouseButton button;
    Point at;
    std::uint32_t timeMs;
    // 1 for a first press, 2 for the one that completes a double click; a third quick press is 1
    // again.
    int count;
  };
  const struct {
    const char* what;
    std::vector<Press> presses;
  } cases[] = {
      {"same place at once",
       {{MouseButton::Left, {100, 100}, 10000, 1}, {MouseButton::Left, {100, 100}, 10100, 2}}},
      {"500 ms later", {{MouseButton::Left, {10, 10}, 1000, 1}, {MouseButton::Left, {10, 10}, 1500, 2}}},
      {"501 ms later", {{MouseButton::Left, {10, 10}, 1000, 1}, {MouseButton::Left, {10, 10}, 1501, 1}}},
      {"2 px right and up", {{MouseButton::Left, {10, 10}, 0, 1}, {MouseButton::Left, {12, 8}, 100, 2}}},
      {"2 px left and down", {{MouseButton::Left, {10, 10}, 0, 1}, {MouseButton::Left, {8, 12}, 100, 2}}},
      {"3 px right", {{MouseButton::Left, {10, 10}, 0, 1}, {MouseButton::Left, {13, 10}, 100, 1}}},
      {"3 px left", {{MouseButton::Left, {10, 10}, 0, 1}, {MouseButton::Left, {7, 10}, 100, 1}}},
      {"3 px down", {{MouseButton::Left, {10, 10}, 0, 1}, {MouseButton::Left, {10, 13}, 100, 1}}},
      {"3 px up", {{MouseButton::Left, {10, 10}, 0, 1}, {MouseButton::Left, {10, 7}, 100, 1}}},
      {"4 px right", {{MouseButton::Left, {10, 10}, 0, 1}, {MouseButton::Left, {14, 10}, 100, 1}}},
      {"another button", {{MouseButton::Left, {10, 10}, 0, 1}, {MouseButton::Right, {10, 10}, 100, 1}}},
      {"right twice", {{MouseButton::Right, {0, 0}, 10000, 1}, {MouseButton::Right, {1, 1}, 10200, 2}}},
      {"the third press starts again",
       {{MouseButton::Left, {1, 1}, 0, 1},
        {MouseButton::Left, {1, 1}, 100, 2},
        {MouseButton::Left, {1, 1}, 200, 1},
        {MouseButton::Left, {1, 1}, 300, 2}}},
      {"a late press is a new first",
       {{MouseButton::Left, {1, 1}, 0, 1},
        {MouseButton::Left, {1, 1}, 900, 1},
        {MouseButton::Left, {1, 1}, 1000, 2}}},
      {"the clock wraps",
       {{MouseButton::Middle, {5, 5}, 0xFFFFFF00u, 1}, {MouseButton::Middle, {5, 5}, 0x80, 2}}},
      {"the clock went back", {{MouseButton::Left, {5, 5}, 10000, 1}, {MouseButton::Left, {5, 5}, 9000, 1}}},
  };
  for (const auto& c : cases) {
    // A new counter for each case, because it remembers the last press and one case could
    // otherwise pair with the next.
    ClickCounter counter;
    for (const Press& press : c.presses) {
      EXPECT_EQ(counter.Press(press.button, press.at, press.timeMs), press.count)
          << c.what << " at " << press.timeMs;
    }
  }
}

// The interval given is inclusive too: 1201 is 201 ms after 1000 and starts again, while 1401 is
// exactly 200 ms after 1201 and completes the pair.
TEST(ClickCounterTest, TheDesktopsOwnTimeReplacesTheDefault) {
  ClickCounter counter(200);
  EXPECT_EQ(counter.Press(MouseButton::Left, {10, 10}, 1000), 1);
  EXPECT_EQ(counter.Press(MouseButton::Left, {10, 10}, 1201), 1);  // past 200 ms: a first press again
  EXPECT_EQ(counter.Press(MouseButton::Left, {10, 10}, 1401), 2);  // 200 ms after it
  counter.SetInterval(900);
  // Only 599 ms after the press before and so within the new 900, but that press completed a
  // double click and cannot begin another.
  EXPECT_EQ(counter.Press(MouseButton::Left, {10, 10}, 2000), 1);
  // Exactly 900 ms later, which the default 500 would have refused.
  EXPECT_EQ(counter.Press(MouseButton::Left, {10, 10}, 2900), 2);
}

}  // namespace
}  // namespace toolkit
