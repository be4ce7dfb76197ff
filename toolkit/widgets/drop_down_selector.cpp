// The drop-down selector: the closed face (sunken edge, button, the current
// item drawn by the program) and the open list, a pop-up layer the form
// paints over the composed picture.
//
// The open list keeps its own picture, drawn request by request as the
// classic desktop's list would draw its window: a full drawing on opening and on
// scrolling (every item "entire", then a focus change on the item holding
// the focus), and, when the focus moves, just the four requests for the old
// and the new item, in the classic desktop's order. The pop-up shows that picture.
#include "toolkit/widgets/drop_down_selector.h"

#include <algorithm>

#include "toolkit/controls/form.h"

namespace toolkit {

namespace {

constexpr int kMaxDroppedItems = 8;
constexpr int kWheelItemsPerNotch = 3;
const std::string kNoItem;

// Each opening: (n + 1) x h + 2, n the item count raised to 1 and lowered to 8.
int DroppedHeightFor(const DropDownSelector& selector) {
  int n = std::clamp(selector.ItemCount(), 1, kMaxDroppedItems);
  return (n + 1) * selector.ClosedHeight() + 2;
}

// The lower-case form of a letter the item texts can hold: the Latin and
// the Cyrillic letters of Windows-1251, as the classic desktop's search ignores case.
std::uint32_t FoldCase(std::uint32_t c) {
  if (c >= 'A' && c <= 'Z') return c + ('a' - 'A');
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;  // the Russian alphabet
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;  // Io, Ukrainian, Belarusian, Serbian...
  if (c == 0x490) return 0x491;                   // Ukrainian Ghe with upturn
  return c;
}

}  // namespace

DropDownSelector::DropDownSelector() {
  SetTransparent(true);
}

// --- items ---

void DropDownSelector::Clear() {
  items_.clear();
  current_ = -1;
  hot_ = -1;
  top_ = 0;
  SyncHeight();
  if (open_) RenderList();
  Invalidate();
}

void DropDownSelector::AddItem(std::string text) {
  items_.push_back(std::move(text));
  if (current_ < 0 && items_.size() == 1) current_ = 0;
  SyncHeight();
  if (open_) RenderList();
  Invalidate();
}

const std::string& DropDownSelector::ItemText(int index) const {
  return index >= 0 && index < ItemCount() ? items_[static_cast<std::size_t>(index)] : kNoItem;
}

void DropDownSelector::SetCurrentIndex(int index) {
  current_ = index >= 0 && index < ItemCount() ? index : -1;
  SyncHeight();
  if (open_) {
    hot_ = current_;
    RenderList();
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
Rect DropDownSelector::ListScrollBarArea() const {
  if (!ListScrollBarShown()) return {};
  Rect list = ListRect();
  int width = std::min(classic::kScrollBarWidth, std::max(0, list.width - 2));
  return {list.width - 1 - width, 1, width, std::max(0, list.height - 2)};
}

Rect DropDownSelector::ItemsArea() const {
  Rect list = ListRect();
  Rect inner{1, 1, std::max(0, list.width - 2), std::max(0, list.height - 2)};
  Rect bar = ListScrollBarArea();
  return bar.Empty() ? inner : Rect::FromEdges(inner.x, inner.y, bar.x, inner.Bottom());
}

int DropDownSelector::ItemsHeightFrom(int first) const {
  int total = 0;
  for (int i = std::max(0, first); i < ItemCount(); ++i) total += ItemHeight(i);
  return total;
}

bool DropDownSelector::ListScrollBarShown() const {
  Rect list = ListRect();
  return ItemsHeightFrom(0) > list.height - 2;
}

int DropDownSelector::FullyVisibleFrom(int first) const {
  int room = ItemsArea().height, used = 0, count = 0;
  for (int i = first; i < ItemCount(); ++i) {
    used += ItemHeight(i);
    if (used > room && count > 0) break;
    ++count;
  }
  return count;
}

int DropDownSelector::MaxTop() const {
  int room = ItemsArea().height, used = 0;
  for (int i = ItemCount() - 1; i >= 0; --i) {
    used += ItemHeight(i);
    if (used > room) return std::min(ItemCount() - 1, i + 1);
  }
  return 0;
}

Rect DropDownSelector::ItemRect(int index) const {
  Rect area = ItemsArea();
  int y = area.y;
  for (int i = top_; i < index; ++i) y += ItemHeight(i);
  return {area.x, y, area.width, ItemHeight(index)};
}

// An item of the open list under a point in the list's coordinates, or -1.
int DropDownSelector::ItemAt(Point point) const {
  Rect area = ItemsArea();
  if (!area.Contains(point)) return -1;
  int y = area.y;
  for (int i = top_; i < ItemCount(); ++i) {
    y += ItemHeight(i);
    if (point.y < y) return i;
  }
  return -1;
}

// A page of the list as it drops down: the items that fit, less one.
int DropDownSelector::PageSize() const {
  int room = DroppedHeightFor(*this) - ClosedHeight() - 2;
  int used = 0, count = 0;
  for (int i = open_ ? top_ : 0; i < ItemCount(); ++i) {
    used += ItemHeight(i);
    if (used > room) break;
    ++count;
  }
  return std::max(1, count - 1);
}

// --- opening and closing ---

void DropDownSelector::Open() {
  if (open_) return;
  droppedHeight_ = DroppedHeightFor(*this);
  open_ = true;
  hot_ = current_;
  top_ = 0;
  if (hot_ >= 0) {
    while (top_ < hot_ && top_ < MaxTop() && top_ + FullyVisibleFrom(top_) <= hot_) ++top_;
  }
  if (Form* form = OwnerForm()) form->OpenPopup(*this);
  RenderList();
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
  draggingThumb_ = false;
  pressedPart_ = classic::ScrollBarPart::None;
  listImage_ = Picture();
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
// or the whole list is drawn again when the move scrolls it.
void DropDownSelector::SetHot(int index) {
  if (index < 0 || index >= ItemCount() || index == hot_) return;
  int old = hot_;
  hot_ = index;
  int top = top_;
  if (index < top) {
    top = index;
  } else {
    while (top < index && top + FullyVisibleFrom(top) <= index) ++top;
  }
  top = std::clamp(top, 0, MaxTop());
  if (top != top_ || listImage_.Width() == 0) {
    top_ = top;
    RenderList();
  } else {
    if (old >= top_) {
      Canvas first = PreparedListCanvas();
      DrawListItem(first, old, kDrawFocus, kStateSelected);
      Canvas second = PreparedListCanvas();
      DrawListItem(second, old, kDrawSelect, 0);
    }
    Canvas third = PreparedListCanvas();
    DrawListItem(third, index, kDrawSelect, kStateSelected);
    Canvas fourth = PreparedListCanvas();
    DrawListItem(fourth, index, kDrawFocus, kStateSelected | kStateFocus);
  }
  Invalidate();
}

void DropDownSelector::SetTop(int top) {
  top = std::clamp(top, 0, MaxTop());
  if (top == top_) return;
  top_ = top;
  RenderList();
  Invalidate();
}

// The next item after `from` whose text starts with the character, cycling;
// letters match either case.
int DropDownSelector::NextStartingWith(std::uint32_t character, int from) const {
  int n = ItemCount();
  if (n == 0) return -1;
  std::uint32_t wanted = FoldCase(character);
  int start = from < 0 ? -1 : from;
  for (int step = 1; step <= n; ++step) {
    int i = ((start + step) % n + n) % n;
    const std::string& text = items_[static_cast<std::size_t>(i)];
    if (text.empty()) continue;
    if (FoldCase(Cp1251ToUnicode(static_cast<unsigned char>(text[0]))) == wanted) return i;
  }
  return -1;
}

int DropDownSelector::KeyTarget(Key key, int from) const {
  int n = ItemCount();
  if (n == 0) return -1;
  int page = PageSize();
  switch (key) {
    case Key::Up:
      return from < 0 ? 0 : std::max(0, from - 1);
    case Key::Down:
      return from < 0 ? 0 : std::min(n - 1, from + 1);
    case Key::PageUp:
      return from < 0 ? 0 : std::max(0, from - page);
    case Key::PageDown:
      return from < 0 ? 0 : std::min(n - 1, from + page);
    case Key::Home:
      return 0;
    case Key::End:
      return n - 1;
    default:
      return -1;
  }
}

// --- behaviour ---

void DropDownSelector::HandleEvent(const Event& event) {
  Control::HandleEvent(event);
  if (open_) {
    HandleOpenEvent(event);
  } else {
    HandleClosedEvent(event);
  }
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
    return;
  }
  if (event.kind == EventKind::KeyDown) {
    if (IsToggleKey(event)) {
      Open();
    } else if ((event.modifiers & kModifierAlt) == 0) {
      ChangeCurrentByUser(KeyTarget(event.key, current_));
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
        if (ListScrollBarArea().Contains(inList)) {
          PressScrollBar(inList);
        } else {
          SetHot(ItemAt(inList));
        }
      }
      break;
    case EventKind::PointerMove:
      if (draggingThumb_) {
        int page = ItemCount() - MaxTop();
        classic::ScrollBarLayout layout =
            classic::LayoutScrollBar(ListScrollBarArea(), ItemCount(), page, top_);
        SetTop(classic::PositionForThumb(layout, ItemCount(), page, inList.y - thumbGrabOffset_));
      } else if (pressedPart_ == classic::ScrollBarPart::None) {
        SetHot(ItemAt(inList));
      }
      break;
    case EventKind::MouseUp:
      if (event.button != MouseButton::Left) break;
      if (draggingThumb_ || pressedPart_ != classic::ScrollBarPart::None) {
        draggingThumb_ = false;
        pressedPart_ = classic::ScrollBarPart::None;
        RenderList();
        Invalidate();
      } else if (ItemAt(inList) >= 0) {
        CloseList(ItemAt(inList));
      }
      break;
    case EventKind::Wheel:
      SetTop(top_ - kWheelItemsPerNotch * event.wheelNotches);
      break;
    case EventKind::KeyDown:
      if (event.key == Key::Escape || IsToggleKey(event)) {
        CloseList(-1);
      } else if (event.key == Key::Enter) {
        CloseList(hot_);
      } else if ((event.modifiers & kModifierAlt) == 0) {
        SetHot(KeyTarget(event.key, hot_));
      }
      break;
    case EventKind::Character:
      if (event.character >= 32) SetHot(NextStartingWith(event.character, hot_));
      break;
    case EventKind::PointerLeave:
      break;
  }
}

void DropDownSelector::PressScrollBar(Point inList) {
  int page = ItemCount() - MaxTop();
  classic::ScrollBarLayout layout = classic::LayoutScrollBar(ListScrollBarArea(), ItemCount(), page, top_);
  pressedPart_ = classic::HitScrollBar(layout, inList);
  if (pressedPart_ == classic::ScrollBarPart::Thumb) {
    draggingThumb_ = true;
    thumbGrabOffset_ = inList.y - layout.thumb.y;
  } else {
    SetTop(classic::ScrolledPosition(pressedPart_, top_, page));
  }
  RenderList();
  Invalidate();
}

void DropDownSelector::FocusChanged(FocusChange change) {
  if (change == FocusChange::Lost) CloseList(-1);
  Invalidate();
}

// --- painting ---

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

void DropDownSelector::PaintPopup(Canvas& canvas) {
  if (!open_) return;
  Rect list = ListRect();
  if (!(listImage_.Dimensions() == Size{list.width, list.height})) RenderList();
  canvas.SetClip(canvas.ClipBounds().Intersect(list));
  canvas.DrawPicture(listImage_, {list.x, list.y});
}

// The window colour as brush and opaque text background, black text.
Canvas DropDownSelector::PreparedListCanvas() {
  Canvas canvas(listImage_);
  canvas.SetClip(ItemsArea());
  canvas.SetBrush(Background());
  canvas.SetTextColor(system_colors::kWindowText);
  canvas.SetBackgroundMode(BackgroundMode::Opaque);
  canvas.SetTextBackground(Background());
  canvas.SetFont(classic::FontOf(*this));
  return canvas;
}

void DropDownSelector::DrawListItem(Canvas& canvas, int index, unsigned action, unsigned state) {
  if (index < top_ || index >= ItemCount()) return;
  Rect rect = ItemRect(index);
  if (rect.y >= ItemsArea().Bottom()) return;
  DrawItemRequest request{canvas, rect, index, action, state};
  if (onDrawItem) onDrawItem(*this, request);
}

void DropDownSelector::RenderList() {
  Rect list = ListRect();
  listImage_ = Picture(list.width, list.height, Background());
  Canvas frame(listImage_);
  classic::DrawFrame(frame, listImage_.Bounds(), system_colors::kWindowText);
  Rect area = ItemsArea();
  for (int i = top_, y = area.y; i < ItemCount() && y < area.Bottom(); y += ItemHeight(i), ++i) {
    Canvas canvas = PreparedListCanvas();
    DrawListItem(canvas, i, kDrawEntire, i == hot_ ? kStateSelected | kStateFocus : 0u);
  }
  if (hot_ >= 0) {
    Canvas canvas = PreparedListCanvas();
    DrawListItem(canvas, hot_, kDrawFocus, kStateSelected | kStateFocus);
  }
  Rect bar = ListScrollBarArea();
  if (!bar.Empty()) {
    classic::DrawScrollBar(frame, bar, ItemCount(), ItemCount() - MaxTop(), top_, pressedPart_);
  }
}

}  // namespace toolkit
