// SPDX-License-Identifier: MIT
// The list core: its items, scrolling by item, keys, the wheel and the
// scroll bar, for items of any height.
#include "toolkit/widgets/list_core.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr int kWheelItemsPerNotch = 3;
// Lives as long as the program, so ItemText can hand back a reference even for an index outside
// the range.
const std::string kNoItem;

}  // namespace

void ListCore::Clear() {
  texts_.clear();
  selected_ = -1;
  top_ = 0;
}

const std::string& ListCore::ItemText(int index) const {
  return index >= 0 && index < ItemCount() ? texts_[static_cast<std::size_t>(index)] : kNoItem;
}

// A frame taller than its control would make the area's height negative; the room is then 0, and
// the sums below can rely on that.
int ListCore::ItemsRoom() const {
  return std::max(0, items_.ListArea().height);
}

// Whether the bar is needed depends on heights alone, so the width it takes from the items can't
// change the answer.
Rect ListCore::ScrollBarArea() const {
  if (!ScrollBarNeeded()) return {};
  const Rect area = items_.ListArea();
  const int areaWidth = std::max(0, area.width);
  const int width = std::min(classic::kScrollBarWidth, areaWidth);
  const int x = side_ == ScrollBarSide::Left ? area.x : area.x + areaWidth - width;
  return {x, area.y, width, ItemsRoom()};
}

Rect ListCore::ItemsArea() const {
  const Rect area = items_.ListArea();
  const Rect all{area.x, area.y, std::max(0, area.width), ItemsRoom()};
  const Rect bar = ScrollBarArea();
  if (bar.Empty()) return all;
  if (side_ == ScrollBarSide::Left) return Rect::FromEdges(bar.Right(), all.y, all.Right(), all.Bottom());
  return Rect::FromEdges(all.x, all.y, bar.x, all.Bottom());
}

// One item less than fits, so a page move keeps an item in common: five shown whole give a page of
// 4. With one or none it is still 1, so the page keys always move.
int ListCore::PageSize(int first, int room) const {
  return std::max(1, FullyVisibleFrom(first, room) - 1);
}

bool ListCore::SetTopItem(int top) {
  top = std::clamp(top, 0, MaxTop());
  if (top == top_) return false;
  top_ = top;
  return true;
}

// Counts back from the end. Ten items of 16 pixels in a room of 50: three fit whole, so the last
// top is 7. If not even one fits, count - 1 keeps the last item reachable.
int ListCore::MaxTop() const {
  int count = ItemCount(), room = ItemsRoom(), used = 0;
  if (const int height = items_.UniformItemHeight(); height > 0 && room >= 0) {
    return count * height <= room ? 0 : std::min(count - 1, count - room / height);
  }
  for (int i = count - 1; i >= 0; --i) {
    used += items_.ItemHeight(i);
    // Item i is the first that no longer fits, so the top is the one after it; heights 10, 20, 30
    // in a room of 55 give 1.
    if (used > room) return std::min(count - 1, i + 1);
  }
  return 0;
}

// Below the items shown whole, the item comes to the bottom: the first item
// from which it still fits whole, found by walking up from it as far as the
// room goes.
int ListCore::TopToShow(int index) const {
  // With rows of 16, a room of 48 and top 0, showing item 5 walks up from 5 to 3, where 48 pixels
  // are used. An item already shown whole leaves the top alone, apart from the final clamp.
  int top = top_;
  if (index < top) {
    top = index;
  } else if (top + FullyVisibleFrom(top) <= index) {
    const int room = ItemsRoom();
    top = index;
    for (int used = items_.ItemHeight(index); top > 0;) {
      used += items_.ItemHeight(top - 1);
      if (used > room) break;
      --top;
    }
  }
  return std::clamp(top, 0, MaxTop());
}

int ListCore::FullyVisibleFrom(int first, int room) const {
  int used = 0, count = 0;
  for (int i = first; i < ItemCount(); ++i) {
    used += items_.ItemHeight(i);
    // The count check lets the first item through even when it is taller than the room, so callers
    // get at least 1 while an item exists.
    if (used > room && count > 0) break;
    ++count;
  }
  return count;
}

// Summed only as far as the room, so a long list costs no more than a short one.
bool ListCore::ScrollBarNeeded() const {
  const int room = ItemsRoom();
  if (const int height = items_.UniformItemHeight()) {
    // Multiplied in 64 bits, so a very long list can't overflow the product.
    return static_cast<std::int64_t>(ItemCount()) * height > room;
  }
  int used = 0;
  for (int i = 0; i < ItemCount(); ++i) {
    used += items_.ItemHeight(i);
    if (used > room) return true;
  }
  return false;
}

int ListCore::ItemsHeightFrom(int first) const {
  first = std::max(0, first);
  if (const int height = items_.UniformItemHeight()) return std::max(0, ItemCount() - first) * height;
  int total = 0;
  for (int i = first; i < ItemCount(); ++i) total += items_.ItemHeight(i);
  return total;
}

// An index at or above the top item gives 0, not a negative offset.
int ListCore::ItemOffset(int index) const {
  if (const int height = items_.UniformItemHeight()) return std::max(0, index - top_) * height;
  int y = 0;
  for (int i = top_; i < index; ++i) y += items_.ItemHeight(i);
  return y;
}

// A negative y finds the top item, and a y below the room can find an item not shown, so the
// widget must check the pointer first.
int ListCore::ItemAt(int y) const {
  int bottom = 0;
  for (int i = top_; i < ItemCount(); ++i) {
    bottom += items_.ItemHeight(i);
    if (y < bottom) return i;
  }
  return -1;
}

// With nothing selected, every key here but End goes to the first item. At either end the answer
// can equal `from`, so the caller compares before redrawing.
int ListCore::KeyTarget(Key key, int from, int page) const {
  int count = ItemCount();
  if (count == 0) return -1;
  switch (key) {
    case Key::Up:
      return from < 0 ? 0 : std::max(0, from - 1);
    case Key::Down:
      return from < 0 ? 0 : std::min(count - 1, from + 1);
    case Key::PageUp:
      return from < 0 ? 0 : std::max(0, from - page);
    case Key::PageDown:
      return from < 0 ? 0 : std::min(count - 1, from + page);
    case Key::Home:
      return 0;
    case Key::End:
      return count - 1;
    default:
      return -1;
  }
}

bool ListCore::Wheel(int notches) {
  // Positive notches scroll towards the start: from top 10, two notches give 4.
  return SetTopItem(top_ - kWheelItemsPerNotch * notches);
}

classic::ScrollBarLayout ListCore::BarLayout() const {
  return classic::LayoutScrollBar(ScrollBarArea(), ItemCount(), ScrollBarPage(), top_);
}

void ListCore::PressScrollBar(Point point, std::uint32_t nowMs, std::uint32_t repeatDelayMs) {
  classic::ScrollBarLayout layout = BarLayout();
  pressedPart_ = classic::HitScrollBar(layout, point);
  pointer_ = point;
  if (pressedPart_ == classic::ScrollBarPart::Thumb) {
    draggingThumb_ = true;
    // Keeps the thumb from jumping to the pointer: pressed at 40 with its top at 32, the offset is
    // 8, and a move to 50 puts its top at 42.
    thumbGrabOffset_ = point.y - layout.thumb.y;
    dragStartTop_ = top_;
  } else {
    SetTopItem(classic::ScrolledPosition(pressedPart_, top_, ScrollBarPage()));
    repeatDue_ = nowMs + repeatDelayMs;
  }
}

bool ListCore::MovePointer(Point point) {
  // Stored even when no thumb is dragged, because TickAt tests this point before repeating an
  // arrow or the track.
  pointer_ = point;
  return DragThumbTo(point);
}

bool ListCore::DragThumbTo(Point point) {
  if (!draggingThumb_) return false;
  const Rect bar = ScrollBarArea();
  const int reach = kThumbSnapWidths * bar.width, endReach = kThumbSnapEndWidths * bar.width;
  if (point.x < bar.x - reach || point.x >= bar.Right() + reach || point.y < bar.y - endReach ||
      point.y >= bar.Bottom() + endReach) {
    // The drag stays on, so a later move back within reach follows the pointer again.
    return SetTopItem(dragStartTop_);
  }
  int top = classic::PositionForThumb(BarLayout(), ItemCount(), ScrollBarPage(), point.y - thumbGrabOffset_);
  return SetTopItem(top);
}

// The arrows and the track repeat; the thumb follows the pointer instead.
bool ListCore::Repeats() const {
  return pressedPart_ != classic::ScrollBarPart::None && pressedPart_ != classic::ScrollBarPart::Thumb;
}

// Hit against the bar as it is now, so the track finds the thumb that came
// under the pointer.
bool ListCore::PointerOnPressedPart() const {
  return classic::HitScrollBar(BarLayout(), pointer_) == pressedPart_;
}

int ListCore::AutoScrollTarget() const {
  if (ItemCount() == 0) return -1;
  if (selected_ < 0) return top_;
  return std::clamp(selected_ + autoScrollDirection_, 0, ItemCount() - 1);
}

std::uint32_t ListCore::AutoScrollInterval() const {
  // 1 pixel outside gives 100 ms, 20 pixels 50 ms, and from 64 pixels on the 20 ms floor holds.
  const std::uint32_t steps = 1 + static_cast<std::uint32_t>(autoScrollDistance_ / kAutoScrollStepPixels);
  return std::max(kFastestAutoScrollMs, kAutoScrollMs / steps);
}

int ListCore::DragSelection(int y, std::uint32_t nowMs) {
  const int room = ItemsRoom();
  const int direction = y < 0 ? -1 : y >= room ? 1 : 0;
  const bool sameSide = autoScrollDirection_ == direction;
  autoScrollDirection_ = direction;
  if (direction == 0) return -1;
  // Updated before the early return, so moving farther out on the same side changes the pace from
  // the next tick. The first pixel outside counts as 1 on both sides.
  autoScrollDistance_ = direction < 0 ? -y : y - room + 1;
  if (sameSide) return -1;  // on its own from here: one item each interval
  autoScrollDue_ = nowMs + AutoScrollInterval();
  return AutoScrollTarget();
}

std::optional<std::uint32_t> ListCore::NextTickDue() const {
  if (Repeats()) return repeatDue_;
  if (autoScrollDirection_ != 0) return autoScrollDue_;
  return std::nullopt;
}

namespace {

bool Reached(std::uint32_t nowMs, std::uint32_t dueMs) {
  // The signed difference stays right when the 32-bit clock wraps, as long as the two times are
  // less than 2^31 ms apart.
  return static_cast<std::int32_t>(nowMs - dueMs) >= 0;
}

}  // namespace

// The next step comes an interval after this one, however late this one
// came: a busy moment is no burst of steps.
ListCore::Tick ListCore::TickAt(std::uint32_t nowMs) {
  Tick tick;
  if (Repeats()) {
    if (!Reached(nowMs, repeatDue_)) return tick;
    // Set even when the pointer is off the part, so the hold goes on and scrolls again once the
    // pointer returns.
    repeatDue_ = nowMs + kRepeatIntervalMs;
    if (PointerOnPressedPart()) {
      tick.scrolled = SetTopItem(classic::ScrolledPosition(pressedPart_, top_, ScrollBarPage()));
    }
  } else if (autoScrollDirection_ != 0) {
    if (!Reached(nowMs, autoScrollDue_)) return tick;
    autoScrollDue_ = nowMs + AutoScrollInterval();
    // Only names the item; the widget must select it, or the next tick would name the same one
    // again.
    tick.select = AutoScrollTarget();
  }
  return tick;
}

bool ListCore::EndPress() {
  // Read before the fields are reset. A selection drag isn't counted, so the widget tracks that
  // itself.
  bool held = draggingThumb_ || pressedPart_ != classic::ScrollBarPart::None;
  draggingThumb_ = false;
  pressedPart_ = classic::ScrollBarPart::None;
  autoScrollDirection_ = 0;
  return held;
}

}  // namespace toolkit
