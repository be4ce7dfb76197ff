// SPDX-License-Identifier: MIT
// The control tree: every control has a parent, a place in creation order,
// bounds relative to its parent, visibility, transparency, colours, font and
// cursor. A control's own behaviour lives in HandleEvent; painting only reads
// state. Program handlers are plain functions that get the control.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/controls/accessibility.h"
#include "toolkit/controls/event.h"
#include "toolkit/drawing/canvas.h"
#include "toolkit/drawing/font.h"
#include "toolkit/drawing/geometry.h"

namespace toolkit {

class Form;

enum class CursorShape { Arrow, Hand };

// What a control hears when the keyboard focus arrives or leaves.
enum class FocusChange { Gained, Lost };

class Control {
 public:
  Control() = default;
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Creates a child at bounds (in this control's coordinates), last in creation order.
  template <class T, class... Args>
  T& AddChild(Rect bounds, Args&&... args) {
    auto child = std::make_unique<T>(std::forward<Args>(args)...);
    T& created = *child;
    Adopt(std::move(child), bounds);
    return created;
  }

  Control* Parent() const { return parent_; }
  Form* OwnerForm() const { return form_; }
  const std::vector<std::unique_ptr<Control>>& Children() const { return children_; }
  int CreationIndex() const { return creationIndex_; }  // window-wide, 0 for the form

  Rect Bounds() const { return bounds_; }
  virtual void SetBounds(Rect bounds);
  Rect BoundsInWindow() const;
  Point ToWindow(Point local) const;
  Point FromWindow(Point window) const;

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool VisibleInWindow() const;  // this and every ancestor visible
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  Color Background() const { return background_; }
  void SetBackground(Color color);
  Color TextColor() const { return textColor_; }
  void SetTextColor(Color color);
  const std::shared_ptr<const Font>& GetFont() const { return font_; }
  void SetFont(std::shared_ptr<const Font> font);
  CursorShape Cursor() const { return cursor_; }
  void SetCursor(CursorShape cursor) { cursor_ = cursor; }

  virtual bool TakesFocus() const { return false; }
  virtual bool TakesPointer() const { return true; }
  bool HasFocus() const;
  void SetFocus();  // through the form

  // Schedules one full composition of the window.
  void Invalidate();

  // Program handlers; each runs after the form's message filter let the event through.
  std::function<void(Control&, Canvas&)> onPaint;
  std::function<void(Control&, const Event&)> onMouseDown;
  std::function<void(Control&, const Event&)> onMouseUp;
  std::function<void(Control&, const Event&)> onPointerMove;
  std::function<void(Control&, const Event&)> onPointerLeave;
  std::function<void(Control&, const Event&)> onWheel;

  // --- for the toolkit ---
  // Paints the control (not its children) onto a canvas in its own
  // coordinates. The default fills the background unless transparent, then
  // runs onPaint.
  virtual void Paint(Canvas& canvas);
  // The control's own reaction to an event that the filter let through; the
  // default runs the matching program handler.
  virtual void HandleEvent(const Event& event);
  // The keyboard focus arrived or left; the form's Focused() already names the new holder.
  virtual void FocusChanged(FocusChange /*change*/) {}
  // After SetFont: a control whose geometry follows its font updates it here.
  virtual void FontChanged() {}
  // A control that has opened a pop-up layer (the open list of a selector)
  // paints it here, in its own coordinates, after the window's composition.
  virtual void PaintPopup(Canvas& /*canvas*/) {}
  // Closes the pop-up without a choice, as when the window loses the focus.
  virtual void DismissPopup() {}

  // --- accessibility (accessibility.h) ---
  // The program names what it shows (UTF-8) and gives a role to what the
  // kind of control doesn't say, a hot area being a button or a link.
  void SetAccessibleRole(AccessibleRole role) { accessibleRole_ = role; }
  void SetAccessibleName(std::string name) { accessibleName_ = std::move(name); }
  const std::string& AccessibleName() const { return accessibleName_; }
  // What the control says of itself (kWholeControl) and of its parts; a
  // part of role None does not exist. The defaults: the program's role and
  // name, no parts, no actions.
  virtual AccessibleRole PartRole(int part) const;
  virtual std::string PartName(int part) const;
  virtual std::string PartValue(int /*part*/) const { return {}; }
  virtual unsigned PartStates(int part) const;
  virtual Rect PartBounds(int part) const;  // window coordinates
  virtual int PartChildCount(int /*part*/) const { return 0; }
  virtual int PartChild(int /*part*/, int /*index*/) const { return kNoPart; }
  virtual int PartParent(int /*part*/) const { return kWholeControl; }
  virtual int SelectedPart(int /*part*/) const { return kNoPart; }
  virtual bool SelectPart(int /*part*/, int /*childIndex*/) { return false; }
  virtual std::vector<std::string> PartActions(int /*part*/) const { return {}; }
  virtual bool DoPartAction(int /*part*/, int /*action*/) { return false; }
  // The part that holds the keyboard focus while the control has it.
  virtual int FocusedPart() const { return kWholeControl; }

 protected:
  void RunHandler(const std::function<void(Control&, const Event&)>& handler, const Event& event) {
    if (handler) handler(*this, event);
  }

 private:
  friend class Form;
  void Adopt(std::unique_ptr<Control> child, Rect bounds);

  Control* parent_ = nullptr;
  Form* form_ = nullptr;
  std::vector<std::unique_ptr<Control>> children_;
  int creationIndex_ = 0;
  Rect bounds_{};
  bool visible_ = true;
  bool enabled_ = true;
  bool transparent_ = false;
  Color background_{255, 255, 255};
  Color textColor_{0, 0, 0};
  std::shared_ptr<const Font> font_;
  CursorShape cursor_ = CursorShape::Arrow;
  AccessibleRole accessibleRole_ = AccessibleRole::None;
  std::string accessibleName_;
};

// Shows only what its paint handler draws; takes pointer events.
class Panel : public Control {
 public:
  Panel() { SetTransparent(true); }
};

// Paints nothing at all; reports a click (a left press), every pointer move
// over it and the pointer leaving it, once.
class HotArea : public Control {
 public:
  HotArea() { SetTransparent(true); }
  std::function<void(Control&)> onClick;
  void Paint(Canvas& canvas) override;
  void HandleEvent(const Event& event) override;
  // Its one action, for a reader, is the click. A reader's click within a
  // second of the last click (a reader's or the pointer's) is that click
  // again: a reader that repeats it, or clicks with the pointer and then by
  // the action when the pointer seemed to fail (Orca), starts the link's
  // page handler once.
  std::vector<std::string> PartActions(int part) const override;
  bool DoPartAction(int part, int action) override;

 private:
  std::chrono::steady_clock::time_point clickedAt_{};
  bool clicked_ = false;
};

// Text that its parent's picture already shows, for a reader: paints
// nothing, takes neither the pointer nor the focus.
class PictureText : public Control {
 public:
  PictureText() {
    SetTransparent(true);
    SetAccessibleRole(AccessibleRole::Label);
  }
  bool TakesPointer() const override { return false; }
};

// Paints only what its paint handler draws; hidden at start.
class Overlay : public Control {
 public:
  Overlay() {
    SetTransparent(true);
    SetVisible(false);
  }
};

}  // namespace toolkit
