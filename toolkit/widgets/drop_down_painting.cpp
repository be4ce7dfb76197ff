// SPDX-License-Identifier: MIT
// What the drop-down selector shows: the closed face, drawn by the program
// at each composition, and the open list, which keeps a picture of its own
// as the classic desktop's list keeps its window. Behaviour records the requests
// the list must make of the program (a whole drawing on opening and on
// scrolling: every item "entire", then a focus change on the hot item; and
// when the hot item moves, the four requests for the old and the new item,
// in the classic desktop's order); painting sends them, in that order, into the
// picture, and shows it.
#include "toolkit/widgets/drop_down_selector.h"

namespace toolkit {

void DropDownSelector::Paint(Canvas& canvas) {
  int closed = ClosedHeight();
  Rect field = FieldRect();
  if (!Transparent()) canvas.FillRect(field, Background());
  classic::DrawSunkenEdge(canvas, {0, 0, Bounds().width, closed});
  classic::DrawArrowButton(canvas, ButtonRect(), classic::ArrowDirection::Down,
                           open_ ? classic::ButtonLook::Pressed : classic::ButtonLook::Raised);
  // The face: no brush, the selector's text colour on a transparent background.
  Canvas face = canvas;
  face.SetClip(canvas.ClipBounds().Intersect(field));
  face.SetBrush(std::nullopt);
  face.SetTextColor(TextColor());
  face.SetBackgroundMode(BackgroundMode::Transparent);
  face.SetFont(classic::FontOf(*this));
  unsigned state = kStateComboBoxEdit | (HasFocus() && !open_ ? kStateSelected | kStateFocus : 0u);
  DrawItemRequest request{face, field, current_, kDrawEntire, state};
  if (onDrawItem) onDrawItem(*this, request);
  if (onPaint) onPaint(*this, canvas);
}

// --- the open list's requests, recorded ---

// Every item is at least a pixel high, so one farther down than the room
// has pixels is not shown, and the walk to it stays within the room.
bool DropDownSelector::ItemShown(int index) const {
  if (index < TopItem() || index >= ItemCount()) return false;
  const Rect area = ItemsArea();
  if (index - TopItem() >= area.height) return false;
  return ItemRect(index, area).y < area.Bottom();
}

void DropDownSelector::RecordListStep(int index, unsigned action, unsigned state) {
  if (ItemShown(index)) listSteps_.push_back({index, action, state});
}

// Starts the list's picture afresh; what was recorded before is drawn over anyway.
void DropDownSelector::RecordWholeList() {
  Rect list = ListRect();
  listSize_ = {list.width, list.height};
  listWhole_ = true;
  listSteps_.clear();
  const int hot = HotItem();
  // Down the list from its top, every item that starts inside the items' area.
  const Rect area = ItemsArea();
  for (int i = TopItem(), y = area.y; i < ItemCount() && y < area.Bottom(); y += ItemHeight(i), ++i) {
    listSteps_.push_back({i, kDrawEntire, i == hot ? kStateSelected | kStateFocus : 0u});
  }
  RecordListStep(hot, kDrawFocus, kStateSelected | kStateFocus);
}

// --- the open list, painted ---

// A list whose size changed since its last whole drawing (its selector
// moved or resized while open) is drawn whole again.
void DropDownSelector::PaintPopup(Canvas& canvas) {
  if (!open_) return;
  Rect list = ListRect();
  if (!(listSize_ == Size{list.width, list.height})) RecordWholeList();
  PaintRecordedList();
  canvas.SetClip(canvas.ClipBounds().Intersect(list));
  canvas.DrawPicture(listImage_, {list.x, list.y});
}

// The frame and the scroll bar lie outside the items' clip, so they go first.
void DropDownSelector::PaintRecordedList() {
  if (listWhole_) {
    listImage_ = Picture(listSize_.width, listSize_.height, Background());
    Canvas frame(listImage_);
    classic::DrawFrame(frame, listImage_.Bounds(), system_colors::kWindowText);
    Rect bar = ScrollBarArea();
    if (!bar.Empty()) {
      classic::DrawScrollBar(frame, bar, ItemCount(), core_.ScrollBarPage(), TopItem(), core_.PressedPart());
    }
  }
  const Rect area = ItemsArea();
  for (const ListDrawStep& step : listSteps_) {
    Canvas canvas = PreparedListCanvas(area);
    DrawItemRequest request{canvas, ItemRect(step.itemIndex, area), step.itemIndex, step.action, step.state};
    if (onDrawItem) onDrawItem(*this, request);
  }
  listWhole_ = false;
  listSteps_.clear();
}

// The window colour as brush and opaque text background, black text.
Canvas DropDownSelector::PreparedListCanvas(Rect itemsArea) {
  Canvas canvas(listImage_);
  canvas.SetClip(itemsArea);
  canvas.SetBrush(Background());
  canvas.SetTextColor(system_colors::kWindowText);
  canvas.SetBackgroundMode(BackgroundMode::Opaque);
  canvas.SetTextBackground(Background());
  canvas.SetFont(classic::FontOf(*this));
  return canvas;
}

}  // namespace toolkit
