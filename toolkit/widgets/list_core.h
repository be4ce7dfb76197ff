// SPDX-License-Identifier: MIT
// What a scrolling list of items is, apart from its look: its item texts,
// the first item shown, the selected item, the keys that move the selection
// and the page they move by, the wheel, and the scroll bar's place, arrows,
// track and thumb with its drag, and what a held press does as time goes on
// (held arrows and track repeat, a selection dragged outside the rows
// scrolls on its own), on the desktop's clock the widget passes in. The list
// box and the drop-down selector's open list are both built on it. It keeps
// no pixels and draws nothing; its widget says how high each item is and
// where the list's area lies, and asks for a timer while NextTickDue says.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/controls/event.h"
#include "toolkit/drawing/geometry.h"
#include "toolkit/widgets/classic_look.h"

namespace toolkit {

enum class ScrollBarSide { Right, Left };

// What a list core asks of the widget it serves.
class ListItems {
 public:
  virtual int ItemHeight(int index) const = 0;  // at least 1
  // Every item's height where all are alike (the list box's rows), else 0:
  // the sums over all items then take no walk.
  virtual int UniformItemHeight() const { return 0; }
  // The area the items and the scroll bar share (inside any frame), in the
  // coordinates of the points the core is given.
  virtual Rect ListArea() const = 0;

 protected:
  ~ListItems() = default;
};

class ListCore {
 public:
  explicit ListCore(const ListItems& items) : items_(items) {}

  // --- items, in the order added (Windows-1251 texts) ---
  void Clear();  // no items, none selected, at the top
  void AddItem(std::string text) { texts_.push_back(std::move(text)); }
  int ItemCount() const { return static_cast<int>(texts_.size()); }
  const std::string& ItemText(int index) const;  // "" outside the range

  // The selected item: the list box's current item, the open list's hot
  // item. The widget checks the index; -1 means none.
  int Selected() const { return selected_; }
  void SetSelected(int index) { selected_ = index; }

  int TopItem() const { return top_; }
  bool SetTopItem(int top);  // clamped to the items; answers whether it moved
  int MaxTop() const;        // the last item stays reachable at the top
  // The first item to show so that `index` is shown whole, scrolling as little as possible.
  int TopToShow(int index) const;

  // --- the list's area: the items beside the scroll bar, which stands on
  // one side of it, as wide as the classic look's bar (or the area) ---
  void SetScrollBarSide(ScrollBarSide side) { side_ = side; }
  ScrollBarSide GetScrollBarSide() const { return side_; }
  int ItemsRoom() const;       // the height the items scroll in
  Rect ScrollBarArea() const;  // empty while the items all fit
  Rect ItemsArea() const;      // the list's area beside the bar

  // Items shown whole from `first` in `room` pixels, at least one while there is one.
  int FullyVisibleFrom(int first, int room) const;
  int FullyVisibleFrom(int first) const { return FullyVisibleFrom(first, ItemsRoom()); }
  int ItemsHeightFrom(int first) const;
  int ItemOffset(int index) const;  // the item's top, counted from the top of the room
  int ItemAt(int y) const;          // y from the top of the room; -1 past the last item

  bool ScrollBarNeeded() const;  // the items overflow the room
  int ScrollBarPage() const { return ItemCount() - MaxTop(); }

  // A page for the keys: the items shown whole from the top item, less one
  // (at least one); or those from `first` in `room` pixels, for a list
  // not shown yet.
  int PageSize() const { return PageSize(top_, ItemsRoom()); }
  int PageSize(int first, int room) const;
  // Where a key moves the selection from `from` (-1: none yet), a page
  // being PageSize(); -1 when the key moves nothing.
  int KeyTarget(Key key, int from) const { return KeyTarget(key, from, PageSize()); }
  int KeyTarget(Key key, int from, int page) const;
  // Three items a notch; answers whether the list moved.
  bool Wheel(int notches);

  // --- a press held on the list, timed as the classic controls are ---
  static constexpr std::uint32_t kRepeatDelayMs = 400;  // a held arrow or track: the first repeat, by default
  static constexpr std::uint32_t kRepeatIntervalMs = 50;  // and each one after it
  static constexpr std::uint32_t kAutoScrollMs = 100;     // a drag just outside the rows: an item each
  static constexpr std::uint32_t kFastestAutoScrollMs = 20;
  static constexpr int kAutoScrollStepPixels = 16;  // farther by this much: items come faster
  static constexpr int kThumbSnapWidths = 8;        // bar widths to the side a drag may go
  static constexpr int kThumbSnapEndWidths = 2;     // and above or below the bar

  // A press on the scroll bar at a time: an arrow scrolls an item and the
  // track a page at once, and again while they are held (the first repeat
  // after the delay, the keyboard's, then one each interval, only while the
  // pointer is on the part: the track stops once the thumb reaches the
  // pointer); the thumb starts a drag.
  void PressScrollBar(Point point, std::uint32_t nowMs, std::uint32_t repeatDelayMs = kRepeatDelayMs);
  // The pointer moved while a part of the bar is held: the thumb follows
  // it, and goes back to where the drag began while the pointer is farther
  // than kThumbSnapWidths bar widths to the side of the bar, or
  // kThumbSnapEndWidths above or below it (coming back resumes the drag).
  // Answers whether the list moved.
  bool MovePointer(Point point);
  bool DraggingThumb() const { return draggingThumb_; }
  bool DragThumbTo(Point point);  // answers whether the list moved
  classic::ScrollBarPart PressedPart() const { return pressedPart_; }
  // A selection dragged with the button held, the pointer `y` pixels from
  // the top of the room. Outside the rows the selection moves on its own an
  // item at a time, the first at once, then one each kAutoScrollMs (shorter
  // the farther the pointer is); answers the item to select now, -1 for
  // none (inside the rows the widget selects what is under the pointer).
  int DragSelection(int y, std::uint32_t nowMs);
  // When the held press wants the time next; none while nothing is held
  // that repeats, so an idle list asks for no timer.
  std::optional<std::uint32_t> NextTickDue() const;
  struct Tick {
    bool scrolled = false;  // a held arrow or track stepped
    int select = -1;        // the dragged selection's next item, or -1
  };
  // The time came (or passed): what the held press does now.
  Tick TickAt(std::uint32_t nowMs);
  bool EndPress();  // answers whether a part of the bar was held; every repeat stops

 private:
  const ListItems& items_;
  std::vector<std::string> texts_;
  ScrollBarSide side_ = ScrollBarSide::Right;
  int top_ = 0;
  int selected_ = -1;
  classic::ScrollBarPart pressedPart_ = classic::ScrollBarPart::None;
  bool draggingThumb_ = false;
  int thumbGrabOffset_ = 0;
  int dragStartTop_ = 0;
  Point pointer_{};              // where the pointer is while the bar is held
  std::uint32_t repeatDue_ = 0;  // a held arrow's or track's next step
  int autoScrollDirection_ = 0;  // -1 up, 1 down, 0 inside the rows or not dragging
  int autoScrollDistance_ = 0;   // pixels outside the rows
  std::uint32_t autoScrollDue_ = 0;

  classic::ScrollBarLayout BarLayout() const;
  bool Repeats() const;
  bool PointerOnPressedPart() const;
  int AutoScrollTarget() const;
  std::uint32_t AutoScrollInterval() const;
};

}  // namespace toolkit
