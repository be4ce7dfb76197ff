// SPDX-License-Identifier: MIT
// The drop-down selector's items, geometry and behaviour: the closed face
// (sunken edge, button, the current item drawn by the program) and the open
// list, a pop-up layer the form paints over the composed picture. The open
// list's hot item and scrolling live in its list core; what the list must
// show is recorded here and drawn when it is painted.
#include "toolkit/widgets/drop_down_selector.h"

#include <algorithm>

#include "encoding/cp1251.h"
#include "toolkit/controls/form.h"
#include "toolkit/widgets/list_timer.h"

namespace toolkit {

namespace {

constexpr int kMaxDroppedItems = 8;

// Each opening: (n + 1) x h + 2, n the item count raised to 1 and lowered to 8.
int DroppedHeightFor(const DropDownSelector& selector) {
  int n = std::clamp(selector.ItemCount(), 1, kMaxDroppedItems);
  return (n + 1) * selector.ClosedHeight() + 2;
}

}  // namespace

DropDownSelector::DropDownSelector() {
  SetTransparent(true);
}

// --- items ---

void DropDownSelector::Clear() {
  core_.Clear();
  current_ = -1;
  SyncHeight();
  if (open_) RecordWholeList();
  Invalidate();
}

void DropDownSelector::AddItem(std::string text) {
  core_.AddItem(std::move(text));
  if (current_ < 0 && ItemCount() == 1) current_ = 0;
  SyncHeight();
  if (open_) RecordWholeList();
  Invalidate();
}

void DropDownSelector::SetCurrentIndex(int index) {
  current_ = index >= 0 && index < ItemCount() ? index : -1;
  SyncHeight();
  if (open_) {
    core_.SetSelected(current_);
    RecordWholeList();
  }
  Invalidate();
}

// --- geometry ---

int DropDownSelector::ItemHeight(int index) const {
  int height = onMeasureItem ? onMeasureItem(const_cast<DropDownSelector&>(*this), index)
                             : classic::FontOf(*this)->CellHeight();
  return std::max(1, height);
}

int DropDownSelector::ClosedHeight() const {
  return ItemHeight(-1) + 2 * classic::kEdgeWidth;
}

// The measure handler may be wired after the control was placed, so the
// closed height is brought up to date whenever the content or the font changes.
void DropDownSelector::SyncHeight() {
  Rect bounds = Bounds();
  int height = ClosedHeight();
  if (bounds.height != height) Control::SetBounds({bounds.x, bounds.y, bounds.width, height});
}

void DropDownSelector::FontChanged() {
  SyncHeight();
}

void DropDownSelector::SetBounds(Rect bounds) {
  Control::SetBounds({bounds.x, bounds.y, bounds.width, ClosedHeight()});
}

Rect DropDownSelector::ButtonRect() const {
  int edge = classic::kEdgeWidth;
  int width = std::min(classic::kScrollBarWidth, std::max(0, Bounds().width - 2 * edge));
  return {Bounds().width - edge - width, edge, width, ClosedHeight() - 2 * edge};
}

Rect DropDownSelector::FieldRect() const {
  int edge = classic::kEdgeWidth;
  return Rect::FromEdges(edge, edge, std::max(edge, ButtonRect().x), ClosedHeight() - edge);
}

// Below the face, as wide as it; above it when the window has no room below.
Rect DropDownSelector::ListRect() const {
  int closed = ClosedHeight();
  int height = std::max(0, droppedHeight_ - closed);
  Rect below{0, closed, Bounds().width, height};
  const Form* form = OwnerForm();
  if (form != nullptr) {
    int top = BoundsInWindow().y;
    if (top + closed + height > form->ClientSize().height && top - height >= 0) {
      return {0, -height, Bounds().width, height};
    }
  }
  return below;
}

Rect DropDownSelector::ListBoundsInWindow() const {
  Rect list = ListRect();
  Point origin = ToWindow({list.x, list.y});
  return {origin.x, origin.y, list.width, list.height};
}

// The list's own coordinates: inside a one-pixel frame.
Rect DropDownSelector::ListArea() const {
  const Rect list = ListRect();
  return {1, 1, list.width - 2, list.height - 2};
}

bool DropDownSelector::ListScrollBarShown() const {
  return core_.ScrollBarNeeded();
}

Rect DropDownSelector::ItemRect(int index) const {
  return ItemRect(index, ItemsArea());
}

Rect DropDownSelector::ItemRect(int index, Rect itemsArea) const {
  return {itemsArea.x, itemsArea.y + core_.ItemOffset(index), itemsArea.width, ItemHeight(index)};
}

// An item of the open list under a point in the list's coordinates, or -1.
int DropDownSelector::ItemAt(Point point) const {
  Rect area = ItemsArea();
  if (!area.Contains(point)) return -1;
  return core_.ItemAt(point.y - area.y);
}

// A page of the list as it drops down (closed: as it would drop now).
int DropDownSelector::PageSize() const {
  const int room = DroppedHeightFor(*this) - ClosedHeight() - 2;
  return core_.PageSize(open_ ? core_.TopItem() : 0, room);
}

// --- opening and closing ---

void DropDownSelector::Open() {
  if (open_) return;
  droppedHeight_ = DroppedHeightFor(*this);
  open_ = true;
  core_.SetSelected(current_);
  core_.SetTopItem(0);
  if (current_ >= 0) core_.SetTopItem(core_.TopToShow(current_));
  if (Form* form = OwnerForm()) form->OpenPopup(*this);
  RecordWholeList();
  Invalidate();
}

void DropDownSelector::Close() {
  CloseList(-1);
}

// Every closing raises onClose at once; a pick that changes the current
// item posts onChange, which therefore runs after onClose.
void DropDownSelector::CloseList(int pickedIndex) {
  if (!open_) return;
  open_ = false;
  leftHeld_ = false;
  core_.EndPress();
  SyncListTimer(*this, core_.NextTickDue());
  listImage_ = Picture();
  listWhole_ = false;
  listSteps_.clear();
  Form* form = OwnerForm();
  if (form != nullptr) {
    if (form->MouseCapture() == this) form->ReleaseMouse();
    if (form->PopupOwner() == this) form->ClosePopup();
  }
  bool changed = pickedIndex >= 0 && pickedIndex < ItemCount() && pickedIndex != current_;
  if (changed) current_ = pickedIndex;
  Invalidate();
  if (onClose) onClose(*this);
  if (changed) PostChange();
}

void DropDownSelector::ChangeCurrentByUser(int index) {
  if (index < 0 || index >= ItemCount() || index == current_) return;
  current_ = index;
  Invalidate();
  PostChange();
}

// A user's change reaches the program after the running event is handled.
void DropDownSelector::PostChange() {
  Form* form = OwnerForm();
  if (form == nullptr) {
    if (onChange) onChange(*this);
    return;
  }
  form->Post([this] {
    if (onChange) onChange(*this);
  });
}

// The list's focus moves: the old item loses it, then the new one gets it,
// in the classic desktop's order; the whole list is drawn again when the move
// scrolls it.
void DropDownSelector::SetHot(int index) {
  if (index < 0 || index >= ItemCount() || index == HotItem()) return;
  int old = HotItem();
  core_.SetSelected(index);
  int top = core_.TopToShow(index);
  int drawnWidth = listWhole_ ? listSize_.width : listImage_.Width();  // none: nothing to update
  if (top != TopItem() || drawnWidth == 0) {
    core_.SetTopItem(top);
    RecordWholeList();
  } else {
    RecordListStep(old, kDrawFocus, kStateSelected);
    RecordListStep(old, kDrawSelect, 0);
    RecordListStep(index, kDrawSelect, kStateSelected);
    RecordListStep(index, kDrawFocus, kStateSelected | kStateFocus);
  }
  Invalidate();
}

// The keys move the current item with the list's focus, as on the closed
// face: the face follows at once and each change is posted. The pointer
// moves only the list's focus.
void DropDownSelector::MoveByKeyboard(int index) {
  SetHot(index);
  ChangeCurrentByUser(index);
}

void DropDownSelector::RedrawList() {
  RecordWholeList();
  Invalidate();
}

// The next item after `from` whose text starts with the character, cycling;
// letters match either case.
int DropDownSelector::NextStartingWith(std::uint32_t character, int from) const {
  int n = ItemCount();
  if (n == 0) return -1;
  std::uint32_t wanted = encoding::LowerCaseLetter(character);
  int start = from < 0 ? -1 : from;
  for (int step = 1; step <= n; ++step) {
    int i = ((start + step) % n + n) % n;
    const std::string& text = ItemText(i);
    if (text.empty()) continue;
    if (encoding::LowerCaseLetter(encoding::Cp1251ToUnicode(static_cast<unsigned char>(text[0]))) == wanted)
      return i;
  }
  return -1;
}

// --- behaviour ---

void DropDownSelector::HandleEvent(const Event& event) {
  Control::HandleEvent(event);
  if (open_) {
    HandleOpenEvent(event);
  } else {
    HandleClosedEvent(event);
  }
  SyncListTimer(*this, core_.NextTickDue());
}

namespace {

bool IsToggleKey(const Event& event) {
  bool alt = (event.modifiers & kModifierAlt) != 0;
  return (event.key == Key::F4 && !alt) || ((event.key == Key::Down || event.key == Key::Up) && alt);
}

bool IsLeftPress(const Event& event) {
  return (event.kind == EventKind::MouseDown || event.kind == EventKind::DoubleClick) &&
         event.button == MouseButton::Left;
}

}  // namespace

void DropDownSelector::HandleClosedEvent(const Event& event) {
  if (IsLeftPress(event)) {
    if (!Rect{0, 0, Bounds().width, ClosedHeight()}.Contains(event.position)) return;
    if (Form* form = OwnerForm()) form->SetFocusTo(this);
    Open();
    leftHeld_ = open_;
    return;
  }
  if (event.kind == EventKind::KeyDown) {
    if (IsToggleKey(event)) {
      Open();
    } else if ((event.modifiers & kModifierAlt) == 0) {
      ChangeCurrentByUser(core_.KeyTarget(event.key, current_, PageSize()));
    }
    return;
  }
  if (event.kind == EventKind::Character && event.character >= 32) {
    ChangeCurrentByUser(NextStartingWith(event.character, current_));
  }
}

void DropDownSelector::HandleOpenEvent(const Event& event) {
  Rect list = ListRect();
  Point inList{event.position.x - list.x, event.position.y - list.y};
  switch (event.kind) {
    case EventKind::MouseDown:
    case EventKind::DoubleClick:
      if (!list.Contains(event.position)) {
        CloseList(-1);
      } else if (event.button == MouseButton::Left) {
        leftHeld_ = true;
        if (ScrollBarArea().Contains(inList)) {
          core_.PressScrollBar(inList, ListClockNow(*this), ListRepeatDelayMs(*this));
          RedrawList();
        } else {
          SetHot(ItemAt(inList));
        }
      }
      break;
    case EventKind::PointerMove:
      FollowPointer(event.position, inList);
      break;
    case EventKind::MouseUp:
      if (event.button == MouseButton::Left) ReleaseButton(inList);
      break;
    case EventKind::Timer: {
      const ListCore::Tick tick = core_.TickAt(ListClockNow(*this));
      if (tick.scrolled) RedrawList();
      if (tick.select >= 0) SetHot(tick.select);
      break;
    }
    case EventKind::Wheel:
      if (core_.Wheel(event.wheelNotches)) RedrawList();
      break;
    case EventKind::KeyDown:
      if (event.key == Key::Escape || IsToggleKey(event)) {
        CloseList(-1);
      } else if (event.key == Key::Enter) {
        CloseList(HotItem());
      } else if ((event.modifiers & kModifierAlt) == 0) {
        MoveByKeyboard(core_.KeyTarget(event.key, HotItem(), PageSize()));
      }
      break;
    case EventKind::Character:
      if (event.character >= 32) MoveByKeyboard(NextStartingWith(event.character, HotItem()));
      break;
    case EventKind::PointerLeave:
      break;
  }
}

// The thumb follows the pointer, a held arrow or track repeats only under
// it; else the hot item follows it, and while the left button is held above
// or below the list (not on the face) the hot item goes on by itself.
void DropDownSelector::FollowPointer(Point local, Point inList) {
  if (core_.PressedPart() != classic::ScrollBarPart::None) {
    if (core_.MovePointer(inList)) RedrawList();
    return;
  }
  if (!leftHeld_) {
    SetHot(ItemAt(inList));
    return;
  }
  const int room = core_.ItemsRoom();
  int y = inList.y - ListArea().y;
  const bool onFace = Rect{0, 0, Bounds().width, ClosedHeight()}.Contains(local);
  if (onFace && room > 0) y = std::clamp(y, 0, room - 1);
  const int target = core_.DragSelection(y, ListClockNow(*this));
  if (y >= 0 && y < room) {
    SetHot(ItemAt(inList));
  } else if (target >= 0) {
    SetHot(target);
  }
}

// Releasing the scroll bar shows it raised again; releasing over an item picks it.
void DropDownSelector::ReleaseButton(Point inList) {
  leftHeld_ = false;
  if (core_.EndPress()) {
    RedrawList();
  } else if (ItemAt(inList) >= 0) {
    CloseList(ItemAt(inList));
  }
}

void DropDownSelector::FocusChanged(FocusChange change) {
  if (change == FocusChange::Lost) CloseList(-1);
  Invalidate();
}

}  // namespace toolkit
