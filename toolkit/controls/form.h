// SPDX-License-Identifier: MIT
// The top-level window, with no real window behind it. Follow one input:
// - A desktop backend (toolkit/desktop/) turns each event of its desktop into
//   Input* calls below, in window coordinates, handed over through Receive.
//   Tests make the same calls.
// - The form picks the target: the control holding the mouse capture, else
//   the owner of the open pop-up, else the control under the pointer
//   (ControlAt); keys and characters go to the focused control.
// - messageFilter sees the event first and may keep it. Then, Tab aside (it
//   moves the focus, MoveFocus), the control's HandleEvent (control.h) changes
//   the control's state, runs the program's handler and invalidates; the
//   drawing waits for the composition.
// - What must wait until the running handler has returned (the close request,
//   the move, a selector's change) is posted; Receive drains the queue after
//   each event (DrainQueue), and once a close was requested the form takes
//   no more input.
// - Any invalidation schedules one composition of the whole window: the form,
//   then every visible control, parent before children, in creation order
//   (Compose). ScreenPicture lays the open pop-up, a selector's list, over a
//   copy of that picture, and the backend presents it to the screen at once.
//   A backend whose buffer has the picture's format has the form compose
//   straight into it instead (ComposeScreenInto), the pop-up included.
// In form.cpp, RoutePointer and InputKeyDown are the places to start reading.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/controls/control.h"
#include "toolkit/controls/form_host.h"
#include "toolkit/drawing/picture.h"

namespace toolkit {

enum class TabDirection { Forward, Backward };

class Form : public Control {
 public:
  explicit Form(Size clientSize);
  ~Form() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }  // Windows-1251
  Size ClientSize() const { return {Bounds().width, Bounds().height}; }

  // Sees every event that reaches the form or any control, first; answers
  // whether it handled it (then the control doesn't get it).
  std::function<bool(Control& target, const Event& event)> messageFilter;

  // --- one event of the desktop, as every backend hands it over: its input
  // calls run unless a close was requested already (a closing form takes
  // nothing more, not even the rest of a batch), then the posted queue runs.
  // Answers whether the form still takes input. ---
  bool Receive(const std::function<void()>& input);

  // --- input, in window coordinates: what Receive's callers and tests call;
  // each is refused once a close was requested ---
  // clickCount 2 (or more, even) makes the press a double-click.
  void InputMouseDown(MouseButton button, Point position, int clickCount = 1);
  void InputMouseUp(MouseButton button, Point position);
  void InputPointerMove(Point position);
  void InputPointerLeftWindow();
  // The window got the keyboard focus from the desktop (it is the active one)
  // or lost it to another window: then an open pop-up closes.
  void InputWindowActivated();
  void InputWindowDeactivated();
  // The desktop took the keyboard or the pointer from the window while it
  // may still be the active one (the keyboard's leave, a lost mouse
  // capture): an open pop-up closes without a pick all the same.
  void InputPopupTakenAway();
  // Until the desktop says otherwise the window counts as active, as a newly
  // shown window is.
  bool WindowActive() const { return active_; }
  void InputWheel(Point position, int notches);
  void InputKeyDown(Key key, unsigned modifiers = 0);
  void InputCharacter(std::uint32_t code);

  // Delivers an event to a control as input would: filter first, then the
  // control (position in the control's coordinates).
  void Deliver(Control& target, const Event& event);

  // The earliest-created visible, enabled control under the point (window
  // coordinates); the form itself when no child is there.
  Control& ControlAt(Point windowPoint);

  // --- focus ---
  Control* Focused() const { return focused_; }
  void SetFocusTo(Control* control);  // FocusChanged on both sides; repaints
  // Tab moves forward, Shift+Tab back, over visible, enabled, focus-taking
  // controls in creation order, wrapping.
  void MoveFocus(TabDirection direction);

  // --- mouse capture: the captured control gets every pointer event ---
  void CaptureMouse(Control& control) { capture_ = &control; }
  void ReleaseMouse() { capture_ = nullptr; }
  Control* MouseCapture() const { return capture_; }

  // --- pop-up layer: while a control has one open, it gets every pointer event
  // and paints its pop-up after the composition ---
  void OpenPopup(Control& owner);
  void ClosePopup();
  Control* PopupOwner() const { return popupOwner_; }

  // --- time: the host's clock, in milliseconds that wrap ---
  std::uint32_t Now() const;
  // How long a held key waits before it repeats, as the host says: a held
  // scroll-bar arrow waits as long before it repeats.
  std::uint32_t KeyRepeatDelayMs() const;
  // A control hears one Timer event (through the filter, as input) once the
  // clock reaches the time; it holds one timer at most, set again for more.
  // Timers run only while a control wants them: an idle window has none.
  void SetTimer(Control& control, std::uint32_t dueMs);
  void KillTimer(Control& control);
  bool HasTimer(const Control& control) const;
  // The earliest time a timer is due; none while no timer is set.
  std::optional<std::uint32_t> NextTimerDue() const;
  // Milliseconds from now until the earliest timer is due (0 when it is
  // already); none while no timer is set.
  std::optional<std::uint32_t> TimeToNextTimer() const;
  // Delivers every timer whose time came, the earliest first; a timer set
  // again while they run waits for the next call. Refused once a close was
  // requested, as any input.
  void InputTimers();

  // --- queue: runs first in first out, after the running handler returned ---
  void Post(std::function<void()> task);
  void PostClose();  // a close request; handling it ends the run loop
  // Tasks posted while it runs run in the same drain; an input a task makes
  // (a move's stand-in release) is part of it.
  void DrainQueue();
  bool CloseRequested() const { return closeRequested_; }

  // --- composition ---
  void InvalidateAll() {
    invalid_ = true;
    composedCurrent_ = false;
  }
  // A change waits to be composed and shown.
  bool NeedsComposition() const { return invalid_; }
  // Composes the whole window into the form's own picture when that is not
  // current: background colour, then every visible control, parent before
  // children, children in creation order.
  void ComposeIfNeeded();
  void Compose();
  // The form's own picture; empty until it is first composed.
  const Picture& ComposedPicture() const { return composed_; }
  // What the screen shows: the composed picture with the open pop-up over it.
  const Picture& ScreenPicture();
  // The same picture as ScreenPicture, composed whole (even when nothing
  // changed) straight into target, a picture of the window's size over a
  // backend's buffer; the form's own pictures are left as they are.
  void ComposeScreenInto(Picture& target);
  int CompositionCount() const { return compositionCount_; }

  // --- accessibility: the observer hears what changed after each drained
  // queue; none (the default) costs nothing ---
  void SetAccessibilityObserver(AccessibilityObserver* observer);
  // Compares now rather than at the next drain (after an action a reader asked for).
  void ReportAccessibilityChanges();
  // A backend offers every key to the observer first: true when a reader
  // took it, and the backend then delivers nothing of it.
  bool OfferKeyToReader(const DesktopKey& key);
  AccessibleRole PartRole(int part) const override;
  std::string PartName(int part) const override;  // the caption, as UTF-8
  unsigned PartStates(int part) const override;

 private:
  friend class Control;
  friend class ScopedFormHost;
  FormHost& Host() const;
  // Gives the control (and a subtree built before it joined) this form and
  // the next places in the window's creation order.
  void Enrol(Control& control);
  bool PassesFilter(Control& target, const Event& event);
  void RoutePointer(EventKind kind, MouseButton button, Point windowPoint, int wheelNotches = 0);
  void UpdateHover(Control* now);
  void ComposeInto(Picture& target);
  void ComposeControl(Control& control, Canvas& parentCanvas);
  void PaintPopupLayer(Picture& target);

  std::string caption_;
  Control* focused_ = nullptr;
  Control* capture_ = nullptr;
  Control* hovered_ = nullptr;
  Control* popupOwner_ = nullptr;
  std::deque<std::function<void()>> queue_;
  std::vector<std::pair<Control*, std::uint32_t>> timers_;  // the control and when it is due
  bool closeRequested_ = false;
  bool draining_ = false;
  FormHost* host_ = nullptr;  // none: the system's clock, the classic delay
  bool invalid_ = true;
  bool composedCurrent_ = false;  // composed_ shows the window as it is
  int compositionCount_ = 0;
  int nextCreationIndex_ = 1;
  Picture composed_;
  Picture screen_;
  CursorShape cursorShown_ = CursorShape::Arrow;
  bool swallowTabCharacter_ = false;  // the Tab that moved the focus types nothing
  bool active_ = true;
  std::unique_ptr<AccessibilityMonitor> accessibility_;
};

}  // namespace toolkit
