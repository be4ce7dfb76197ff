// What a scrolling list of items is, apart from its look: its item texts,
// the first item shown, the selected item, the keys that move the selection
// and the page they move by, the wheel, and the scroll bar's place, arrows,
// track and thumb with its drag. The list box and the drop-down selector's
// open list are both built on it. It keeps no pixels and draws nothing; its
// widget says how high each item is and where the list's area lies.
#pragma once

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

  bool ScrollBarNeeded() const { return ItemsHeightFrom(0) > ItemsRoom(); }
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

  // A press on the scroll bar: an arrow scrolls an item, the track a page,
  // the thumb starts a drag.
  void PressScrollBar(Point point);
  bool DraggingThumb() const { return draggingThumb_; }
  bool DragThumbTo(Point point);  // answers whether the list moved
  classic::ScrollBarPart PressedPart() const { return pressedPart_; }
  bool EndPress();  // answers whether a part of the bar was held

 private:
  const ListItems& items_;
  std::vector<std::string> texts_;
  ScrollBarSide side_ = ScrollBarSide::Right;
  int top_ = 0;
  int selected_ = -1;
  classic::ScrollBarPart pressedPart_ = classic::ScrollBarPart::None;
  bool draggingThumb_ = false;
  int thumbGrabOffset_ = 0;

  classic::ScrollBarLayout BarLayout() const;
};

}  // namespace toolkit
