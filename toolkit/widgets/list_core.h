// What a scrolling list of items is, apart from its look: the first item
// shown, the selected item, the keys that move the selection, the wheel, and
// the scroll bar's arrows, track and thumb with its drag. The list box and
// the drop-down selector's open list are both built on it. It keeps no
// pixels and draws nothing; its widget says how many items there are, how
// high each one is and how much room they scroll in.
#pragma once

#include "toolkit/controls/event.h"
#include "toolkit/drawing/geometry.h"
#include "toolkit/widgets/classic_look.h"

namespace toolkit {

// What a list core asks of the widget it serves.
class ListItems {
 public:
  virtual int ItemCount() const = 0;
  virtual int ItemHeight(int index) const = 0;  // at least 1
  // Every item's height where all are alike (the list box's rows), else 0:
  // the sums over all items then take no walk.
  virtual int UniformItemHeight() const { return 0; }
  virtual int ItemsRoom() const = 0;  // the height the items scroll in
  // In the coordinates of the points the core is given; empty while not shown.
  virtual Rect ScrollBarArea() const = 0;

 protected:
  ~ListItems() = default;
};

class ListCore {
 public:
  explicit ListCore(const ListItems& items) : items_(items) {}

  // The selected item: the list box's current item, the open list's hot
  // item. The widget checks the index; -1 means none.
  int Selected() const { return selected_; }
  void SetSelected(int index) { selected_ = index; }

  int TopItem() const { return top_; }
  bool SetTopItem(int top);  // clamped to the items; answers whether it moved
  int MaxTop() const;        // the last item stays reachable at the top
  // The first item to show so that `index` is shown whole, scrolling as little as possible.
  int TopToShow(int index) const;

  // Items shown whole from `first` in `room` pixels, at least one while there is one.
  int FullyVisibleFrom(int first, int room) const;
  int FullyVisibleFrom(int first) const { return FullyVisibleFrom(first, items_.ItemsRoom()); }
  int ItemsHeightFrom(int first) const;
  int ItemOffset(int index) const;  // the item's top, counted from the top of the room
  int ItemAt(int y) const;          // y from the top of the room; -1 past the last item

  bool ScrollBarNeeded() const { return ItemsHeightFrom(0) > items_.ItemsRoom(); }
  int ScrollBarPage() const { return items_.ItemCount() - MaxTop(); }

  // Where a key moves the selection from `from` (-1: none yet) with
  // `page` items a page; -1 when the key moves nothing.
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
  int top_ = 0;
  int selected_ = -1;
  classic::ScrollBarPart pressedPart_ = classic::ScrollBarPart::None;
  bool draggingThumb_ = false;
  int thumbGrabOffset_ = 0;

  classic::ScrollBarLayout BarLayout() const;
};

}  // namespace toolkit
