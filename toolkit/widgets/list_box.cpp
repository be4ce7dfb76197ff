// The list box: lines, single selection, tab stops, integral height, and a
// vertical scroll bar shown only while the rows overflow. Behaviour (mouse,
// keys, scrolling) changes state; Paint only reads it. The program's mouse
// handlers run first and consume nothing; the list's own reaction follows.
#include "toolkit/widgets/list_box.h"

#include <algorithm>

#include "toolkit/controls/form.h"

namespace toolkit {

namespace {

constexpr int kWheelRowsPerNotch = 3;
const std::string kNoLine;

}  // namespace

ListBox::ListBox() {
  SetTransparent(true);
}

// --- content ---

void ListBox::Clear() {
  lines_.clear();
  selection_ = -1;
  top_ = 0;
  Invalidate();
}

void ListBox::AddLine(std::string text) {
  lines_.push_back(std::move(text));
  Invalidate();
}

const std::string& ListBox::Line(int index) const {
  return index >= 0 && index < Count() ? lines_[static_cast<std::size_t>(index)] : kNoLine;
}

void ListBox::SetSelection(int index) {
  selection_ = index >= 0 && index < Count() ? index : -1;
  if (selection_ >= 0) ScrollIntoView(selection_);
  Invalidate();
}

void ListBox::SetTopIndex(int index) {
  int top = std::clamp(index, 0, MaxTop());
  if (top == top_) return;
  top_ = top;
  Invalidate();
}

void ListBox::SetTabStops(std::vector<int> dialogUnits) {
  tabStops_ = std::move(dialogUnits);
  Invalidate();
}

void ListBox::SetScrollBarSide(ScrollBarSide side) {
  scrollBarSide_ = side;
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
  top_ = std::clamp(top_, 0, MaxTop());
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
  return Count() > VisibleRows();
}

int ListBox::MaxTop() const {
  return std::max(0, Count() - VisibleRows());
}

Rect ListBox::ScrollBarArea() const {
  if (!ScrollBarShown()) return {};
  int width = std::min(classic::kScrollBarWidth, Bounds().width);
  int x = scrollBarSide_ == ScrollBarSide::Left ? 0 : Bounds().width - width;
  return {x, 0, width, Bounds().height};
}

Rect ListBox::TextArea() const {
  Rect all{0, 0, Bounds().width, Bounds().height};
  Rect bar = ScrollBarArea();
  if (bar.Empty()) return all;
  if (scrollBarSide_ == ScrollBarSide::Left)
    return Rect::FromEdges(bar.Right(), 0, all.Right(), all.Bottom());
  return Rect::FromEdges(0, 0, bar.x, all.Bottom());
}

int ListBox::RowAt(Point local) const {
  if (!TextArea().Contains(local)) return -1;
  int index = top_ + local.y / RowHeight();
  return index < Count() ? index : -1;
}

// Pointer rows for the selection: below the last line means the last line.
int ListBox::RowForPointer(int y) const {
  if (Count() == 0) return -1;
  int index = top_ + std::max(0, y) / RowHeight();
  return std::min(index, Count() - 1);
}

void ListBox::ScrollIntoView(int index) {
  if (index < 0) return;
  int visible = std::max(1, VisibleRows());
  if (index < top_) {
    SetTopIndex(index);
  } else if (index >= top_ + visible) {
    SetTopIndex(index - visible + 1);
  }
}

void ListBox::MoveSelectionTo(int index) {
  if (Count() == 0) return;
  index = std::clamp(index, 0, Count() - 1);
  ScrollIntoView(index);
  if (index != selection_) {
    selection_ = index;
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
        MoveSelectionTo(RowForPointer(event.position.y));
      }
      break;
    case EventKind::PointerMove:
      FollowPointer(event.position);
      break;
    case EventKind::MouseUp:
      if (left) EndPress();
      break;
    case EventKind::Wheel:
      SetTopIndex(top_ - kWheelRowsPerNotch * event.wheelNotches);
      break;
    case EventKind::KeyDown:
      HandleKey(event);
      break;
    case EventKind::PointerLeave:
    case EventKind::Character:
      break;
  }
}

void ListBox::PressScrollBar(Point local) {
  classic::ScrollBarLayout layout = classic::LayoutScrollBar(ScrollBarArea(), Count(), VisibleRows(), top_);
  pressedPart_ = classic::HitScrollBar(layout, local);
  int page = std::max(1, VisibleRows());
  if (pressedPart_ == classic::ScrollBarPart::Thumb) {
    draggingThumb_ = true;
    thumbGrabOffset_ = local.y - layout.thumb.y;
  } else {
    SetTopIndex(classic::ScrolledPosition(pressedPart_, top_, page));
  }
  if (pressedPart_ != classic::ScrollBarPart::None) {
    if (Form* form = OwnerForm()) form->CaptureMouse(*this);
  }
  Invalidate();
}

// While the left button is held: the thumb follows the pointer, or the
// selection does, one row further for each move above or below the list.
void ListBox::FollowPointer(Point local) {
  if (draggingThumb_) {
    classic::ScrollBarLayout layout = classic::LayoutScrollBar(ScrollBarArea(), Count(), VisibleRows(), top_);
    SetTopIndex(classic::PositionForThumb(layout, Count(), VisibleRows(), local.y - thumbGrabOffset_));
    return;
  }
  if (!selecting_ || Count() == 0) return;
  if (local.y < 0) {
    MoveSelectionTo(selection_ < 0 ? top_ : selection_ - 1);
  } else if (local.y >= Bounds().height) {
    MoveSelectionTo(selection_ < 0 ? top_ : selection_ + 1);
  } else {
    MoveSelectionTo(RowForPointer(local.y));
  }
}

void ListBox::EndPress() {
  bool wasPressed = selecting_ || draggingThumb_ || pressedPart_ != classic::ScrollBarPart::None;
  selecting_ = false;
  draggingThumb_ = false;
  pressedPart_ = classic::ScrollBarPart::None;
  Form* form = OwnerForm();
  if (form != nullptr && form->MouseCapture() == this) form->ReleaseMouse();
  if (wasPressed) Invalidate();
}

void ListBox::HandleKey(const Event& event) {
  if (Count() == 0) return;
  int page = std::max(1, VisibleRows() - 1);
  int from = selection_;
  switch (event.key) {
    case Key::Up:
      MoveSelectionTo(from < 0 ? 0 : from - 1);
      break;
    case Key::Down:
      MoveSelectionTo(from < 0 ? 0 : from + 1);
      break;
    case Key::PageUp:
      MoveSelectionTo(from < 0 ? 0 : from - page);
      break;
    case Key::PageDown:
      MoveSelectionTo(from < 0 ? 0 : from + page);
      break;
    case Key::Home:
      MoveSelectionTo(0);
      break;
    case Key::End:
      MoveSelectionTo(Count() - 1);
      break;
    default:
      break;
  }
}

void ListBox::FocusChanged(FocusChange change) {
  if (change == FocusChange::Lost) EndPress();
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
  if (!bar.Empty()) classic::DrawScrollBar(canvas, bar, Count(), VisibleRows(), top_, pressedPart_);
  if (onPaint) onPaint(*this, canvas);
}

// Rows have no background of their own; the selected one is marked in the
// highlight colours across the text area, and carries the focus rectangle
// while the list has the focus. Text starts one pixel in; the stops count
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
  int last = std::min(Count(), top_ + VisibleRows());
  for (int index = top_; index < last; ++index) {
    Rect rowRect{area.x, area.y + (index - top_) * row, area.width, row};
    bool selected = index == selection_;
    if (selected) rows.FillRect(rowRect, system_colors::kHighlight);
    rows.SetTextColor(selected ? system_colors::kHighlightText : TextColor());
    Rect textRect{rowRect.x + 1, rowRect.y, rowRect.width - 1, rowRect.height};
    rows.DrawText(Line(index), textRect, kTextSingleLine | kTextExpandTabs | kTextNoPrefix, stops);
    if (selected && HasFocus()) classic::DrawFocusRect(rows, rowRect);
  }
}

}  // namespace toolkit
