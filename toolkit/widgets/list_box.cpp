// SPDX-License-Identifier: MIT
// The list box: lines of text, single selection, tab stops, integral height,
// and a vertical scroll bar shown only while the rows overflow; the list core
// does the scrolling. Behaviour (mouse, keys, scrolling) changes state; Paint
// only reads it. The program's mouse handlers run first and consume nothing;
// the list's own reaction follows.
#include "toolkit/widgets/list_box.h"

#include <algorithm>

#include "toolkit/controls/form.h"
#include "toolkit/widgets/list_timer.h"

namespace toolkit {

ListBox::ListBox() {
  SetTransparent(true);
}

// --- content ---

void ListBox::Clear() {
  core_.Clear();
  Invalidate();
}

void ListBox::AddItem(std::string text) {
  core_.AddItem(std::move(text));
  Invalidate();
}

void ListBox::SetCurrentIndex(int index) {
  core_.SetSelected(index >= 0 && index < ItemCount() ? index : -1);
  if (CurrentIndex() >= 0) ScrollIntoView(CurrentIndex());
  Invalidate();
}

void ListBox::SetTopItem(int index) {
  if (core_.SetTopItem(index)) Invalidate();
}

void ListBox::SetTabStops(std::vector<int> dialogUnits) {
  tabStops_ = std::move(dialogUnits);
  Invalidate();
}

void ListBox::SetScrollBarSide(ScrollBarSide side) {
  core_.SetScrollBarSide(side);
  Invalidate();
}

// --- geometry ---

int ListBox::RowHeight() const {
  return std::max(1, classic::FontOf(*this)->CellHeight());
}

// Integral height: whole rows of the current font, never more than was asked.
void ListBox::ApplyIntegralHeight(Rect bounds) {
  const int row = RowHeight();
  Control::SetBounds({bounds.x, bounds.y, bounds.width, std::max(0, requestedHeight_) / row * row});
  core_.SetTopItem(core_.TopItem());  // fewer rows may show later items
}

void ListBox::SetBounds(Rect bounds) {
  requestedHeight_ = bounds.height;
  ApplyIntegralHeight(bounds);
}

void ListBox::FontChanged() {
  ApplyIntegralHeight(Bounds());
}

int ListBox::VisibleRows() const {
  return Bounds().height / RowHeight();
}

bool ListBox::ScrollBarShown() const {
  return core_.ScrollBarNeeded();
}

// The item the pointer selects: below the last item means the last item.
int ListBox::ItemForPointer(int y) const {
  if (ItemCount() == 0) return -1;
  int index = core_.ItemAt(std::max(0, y));
  return index < 0 ? ItemCount() - 1 : index;
}

void ListBox::ScrollIntoView(int index) {
  if (index >= 0) SetTopItem(core_.TopToShow(index));
}

void ListBox::MoveSelectionTo(int index) {
  if (ItemCount() == 0) return;
  index = std::clamp(index, 0, ItemCount() - 1);
  ScrollIntoView(index);
  if (index != CurrentIndex()) {
    core_.SetSelected(index);
    Invalidate();
  }
}

// --- behaviour ---

void ListBox::HandleEvent(const Event& event) {
  Control::HandleEvent(event);  // the program's handlers first; they consume nothing
  bool left = event.button == MouseButton::Left;
  switch (event.kind) {
    case EventKind::MouseDown:
    case EventKind::DoubleClick:
      if (!left) break;
      if (ScrollBarArea().Contains(event.position)) {
        PressScrollBar(event.position);
      } else if (TextArea().Contains(event.position)) {
        if (Form* form = OwnerForm()) {
          form->SetFocusTo(this);
          form->CaptureMouse(*this);
        }
        selecting_ = true;
        MoveSelectionTo(ItemForPointer(event.position.y));
      }
      break;
    case EventKind::PointerMove:
      FollowPointer(event.position);
      break;
    case EventKind::MouseUp:
      if (left) EndPress();
      break;
    case EventKind::Wheel:
      if (core_.Wheel(event.wheelNotches)) Invalidate();
      break;
    case EventKind::KeyDown:
      HandleKey(event);
      break;
    case EventKind::Timer:
      Tick();
      break;
    case EventKind::PointerLeave:
    case EventKind::Character:
      break;
  }
  SyncListTimer(*this, core_.NextTickDue());
}

void ListBox::PressScrollBar(Point local) {
  core_.PressScrollBar(local, ListClockNow(*this), ListRepeatDelayMs(*this));
  if (core_.PressedPart() != classic::ScrollBarPart::None) {
    if (Form* form = OwnerForm()) form->CaptureMouse(*this);
  }
  Invalidate();
}

// While the left button is held: the thumb follows the pointer, a held
// arrow or track repeats only under it, or the selection follows it, and
// above or below the list goes on an item at a time by itself.
void ListBox::FollowPointer(Point local) {
  if (core_.PressedPart() != classic::ScrollBarPart::None) {
    const classic::ScrollBarPart shown = core_.PressedPart();
    if (core_.MovePointer(local) || core_.PressedPart() != shown) Invalidate();
    return;
  }
  if (!selecting_ || ItemCount() == 0) return;
  const int target = core_.DragSelection(local.y, ListClockNow(*this));
  if (local.y >= 0 && local.y < Bounds().height) {
    MoveSelectionTo(ItemForPointer(local.y));
  } else if (target >= 0) {
    MoveSelectionTo(target);
  }
}

void ListBox::Tick() {
  const ListCore::Tick tick = core_.TickAt(ListClockNow(*this));
  if (tick.scrolled) Invalidate();
  if (tick.select >= 0) MoveSelectionTo(tick.select);
}

void ListBox::EndPress() {
  bool barHeld = core_.EndPress();
  bool wasPressed = selecting_ || barHeld;
  selecting_ = false;
  Form* form = OwnerForm();
  if (form != nullptr && form->MouseCapture() == this) form->ReleaseMouse();
  SyncListTimer(*this, core_.NextTickDue());
  if (wasPressed) Invalidate();
}

// Keys with Alt are the desktop's and the drop-down lists' (Alt+Down opens
// one), not the list's.
void ListBox::HandleKey(const Event& event) {
  if ((event.modifiers & kModifierAlt) != 0) return;
  int target = core_.KeyTarget(event.key, CurrentIndex());
  if (target >= 0) MoveSelectionTo(target);
}

void ListBox::FocusChanged(FocusChange change) {
  if (change == FocusChange::Lost) EndPress();
  Invalidate();
}

void ListBox::SetSelectionColors(Color fill, Color text) {
  if (fill == selectionFill_ && text == selectionText_) return;
  selectionFill_ = fill;
  selectionText_ = text;
  Invalidate();
}

// --- painting ---

// Dialog units to pixels, rounded to nearest, from the text area's left edge.
std::vector<int> ListBox::TabStopPixels() const {
  int average = classic::FontOf(*this)->AverageCharWidth();
  std::vector<int> pixels;
  pixels.reserve(tabStops_.size());
  for (int units : tabStops_) pixels.push_back((units * average + 2) / 4);
  return pixels;
}

void ListBox::Paint(Canvas& canvas) {
  if (!Transparent()) canvas.FillRect({0, 0, Bounds().width, Bounds().height}, Background());
  PaintRows(canvas);
  Rect bar = ScrollBarArea();
  if (!bar.Empty()) {
    classic::DrawScrollBar(canvas, bar, ItemCount(), core_.ScrollBarPage(), TopItem(), core_.PressedPart());
  }
  if (onPaint) onPaint(*this, canvas);
}

// Rows have no background of their own; the selected one is marked in the
// highlight colours across the text area, and carries the focus rectangle
// while the list has the focus in the active window. Text starts one pixel in; the stops count
// from the text area's edge.
void ListBox::PaintRows(Canvas& canvas) {
  Rect area = TextArea();
  Canvas rows = canvas;
  rows.SetClip(canvas.ClipBounds().Intersect(area));
  rows.SetFont(classic::FontOf(*this));
  rows.SetBackgroundMode(BackgroundMode::Transparent);
  std::vector<int> stops = TabStopPixels();
  for (int& stop : stops) stop -= 1;
  int row = RowHeight();
  int top = TopItem();
  int last = std::min(ItemCount(), top + VisibleRows());
  const Form* form = OwnerForm();
  const bool showFocus = HasFocus() && form != nullptr && form->WindowActive();
  for (int index = top; index < last; ++index) {
    Rect rowRect{area.x, area.y + (index - top) * row, area.width, row};
    bool selected = index == CurrentIndex();
    if (selected) rows.FillRect(rowRect, selectionFill_);
    rows.SetTextColor(selected ? selectionText_ : TextColor());
    Rect textRect{rowRect.x + 1, rowRect.y, rowRect.width - 1, rowRect.height};
    rows.DrawText(ItemText(index), textRect, kTextSingleLine | kTextExpandTabs | kTextNoPrefix, stops);
    if (selected && showFocus) classic::DrawFocusRect(rows, rowRect);
  }
}

}  // namespace toolkit
