// SPDX-License-Identifier: MIT
// The control tree: adoption into the window's creation order, geometry
// between a control's own and window coordinates, the state setters that
// schedule a repaint, and the default painting and event handling of the
// plain control kinds (panel, hot area, overlay).
#include "toolkit/controls/control.h"

#include "toolkit/controls/form.h"

namespace toolkit {

Control::~Control() = default;

void Control::Adopt(std::unique_ptr<Control> child, Rect bounds) {
  Control& adopted = *child;
  adopted.parent_ = this;
  children_.push_back(std::move(child));
  if (form_ != nullptr) form_->Enrol(adopted);  // else indices are given when this subtree joins a form
  // Through the virtual setter, so a control that sizes itself (whole rows,
  // a measured field) does so from the start.
  adopted.SetBounds(bounds);
  Invalidate();
}

void Control::SetBounds(Rect bounds) {
  if (bounds == bounds_) return;
  bounds_ = bounds;
  Invalidate();
}

Rect Control::BoundsInWindow() const {
  Point origin = ToWindow({0, 0});
  return {origin.x, origin.y, bounds_.width, bounds_.height};
}

// The form's own bounds are its client area at (0, 0) of the window.
Point Control::ToWindow(Point local) const {
  for (const Control* c = this; c != nullptr && c->parent_ != nullptr; c = c->parent_) {
    local.x += c->bounds_.x;
    local.y += c->bounds_.y;
  }
  return local;
}

Point Control::FromWindow(Point window) const {
  Point origin = ToWindow({0, 0});
  return {window.x - origin.x, window.y - origin.y};
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;  // showing a shown control repaints nothing
  visible_ = visible;
  Invalidate();
}

bool Control::VisibleInWindow() const {
  for (const Control* c = this; c != nullptr; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Invalidate();
}

void Control::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  Invalidate();
}

void Control::SetBackground(Color color) {
  if (color == background_) return;
  background_ = color;
  Invalidate();
}

void Control::SetTextColor(Color color) {
  if (color == textColor_) return;
  textColor_ = color;
  Invalidate();
}

void Control::SetFont(std::shared_ptr<const Font> font) {
  font_ = std::move(font);
  FontChanged();
  Invalidate();
}

bool Control::HasFocus() const {
  return form_ != nullptr && form_->Focused() == this;
}

void Control::SetFocus() {
  if (form_ != nullptr) form_->SetFocusTo(this);
}

void Control::Invalidate() {
  if (form_ != nullptr) form_->InvalidateAll();
}

void Control::Paint(Canvas& canvas) {
  if (!transparent_) canvas.FillRect({0, 0, bounds_.width, bounds_.height}, background_);
  if (onPaint) onPaint(*this, canvas);
}

void Control::HandleEvent(const Event& event) {
  switch (event.kind) {
    case EventKind::MouseDown:
      RunHandler(onMouseDown, event);
      break;
    case EventKind::MouseUp:
      RunHandler(onMouseUp, event);
      break;
    case EventKind::PointerMove:
      RunHandler(onPointerMove, event);
      break;
    case EventKind::PointerLeave:
      RunHandler(onPointerLeave, event);
      break;
    case EventKind::Wheel:
      RunHandler(onWheel, event);
      break;
    case EventKind::DoubleClick:
    case EventKind::KeyDown:
    case EventKind::Character:
    case EventKind::Timer:
      break;  // no program handler serves these on a plain control
  }
}

// What lies under a hot area stays visible: not even a paint handler runs.
void HotArea::Paint(Canvas& /*canvas*/) {}

void HotArea::HandleEvent(const Event& event) {
  Control::HandleEvent(event);
  if (event.kind == EventKind::MouseDown && event.button == MouseButton::Left && onClick) {
    clickedAt_ = std::chrono::steady_clock::now();
    clicked_ = true;
    onClick(*this);
  }
}

}  // namespace toolkit
