// SPDX-License-Identifier: MIT
// The top-level window without a real window behind it: the one way in for
// a desktop's events, input routing through the message filter, hover and
// cursor tracking, focus and the Tab cycle, the posted queue, and the
// composition of the whole window into one picture.
#include "toolkit/controls/form.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "encoding/cp1251.h"

namespace toolkit {

namespace {

// The host of a form that none was given: the system's steady clock, the
// classic key-repeat delay, no desktop to show changes on.
class StandaloneHost final : public FormHost {
 public:
  std::uint32_t NowMs() override {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
  std::uint32_t KeyRepeatDelayMs() override { return 400; }
  void CursorChanged(CursorShape) override {}
  void PopupChanged(bool) override {}
};

bool IsHit(const Control& control, Point windowPoint) {
  return control.Visible() && control.Enabled() && control.TakesPointer() &&
         control.BoundsInWindow().Contains(windowPoint);
}

// The deepest control under the point, taking at each level the
// earliest-created child that holds it: creation order, not paint order.
Control& DeepestAt(Control& control, Point windowPoint) {
  for (const auto& child : control.Children()) {
    if (IsHit(*child, windowPoint)) return DeepestAt(*child, windowPoint);
  }
  return control;
}

void CollectFocusable(const Control& control, std::vector<Control*>& out) {
  for (const auto& child : control.Children()) {
    if (child->TakesFocus() && child->Enabled() && child->VisibleInWindow()) out.push_back(child.get());
    CollectFocusable(*child, out);
  }
}

}  // namespace

// The own picture is made at the first composition into it: a backend that
// composes into its own buffer never needs it.
Form::Form(Size clientSize) {
  form_ = this;
  bounds_ = {0, 0, clientSize.width, clientSize.height};
}

// The controls go with the tree; nothing may reach the form while they do.
Form::~Form() {
  focused_ = capture_ = hovered_ = popupOwner_ = nullptr;
  timers_.clear();
  messageFilter = nullptr;
}

void Form::Enrol(Control& control) {
  control.form_ = this;
  control.creationIndex_ = nextCreationIndex_++;
  for (const auto& child : control.children_) Enrol(*child);
}

// --- host ---

ScopedFormHost::ScopedFormHost(Form& form, FormHost& host) : form_(form), previous_(form.host_) {
  form.host_ = &host;
}

ScopedFormHost::~ScopedFormHost() {
  form_.host_ = previous_;
}

FormHost& Form::Host() const {
  static StandaloneHost standalone;
  return host_ != nullptr ? *host_ : standalone;
}

// --- input ---

bool Form::Receive(const std::function<void()>& input) {
  if (closeRequested_) return false;
  input();
  DrainQueue();
  return !closeRequested_;
}

bool Form::PassesFilter(Control& target, const Event& event) {
  return !(messageFilter && messageFilter(target, event));
}

void Form::Deliver(Control& target, const Event& event) {
  if (PassesFilter(target, event)) target.HandleEvent(event);
}

Control& Form::ControlAt(Point windowPoint) {
  return DeepestAt(*this, windowPoint);
}

void Form::RoutePointer(EventKind kind, MouseButton button, Point windowPoint, int wheelNotches) {
  if (closeRequested_) return;
  swallowTabCharacter_ = false;
  Control* target = capture_ != nullptr      ? capture_
                    : popupOwner_ != nullptr ? popupOwner_
                                             : &ControlAt(windowPoint);
  UpdateHover(target);
  Event event;
  event.kind = kind;
  event.button = button;
  event.position = target->FromWindow(windowPoint);
  event.wheelNotches = wheelNotches;
  Deliver(*target, event);
}

// The control the pointer was on hears once that it left, before the new one
// hears anything; the cursor follows the control under the pointer.
void Form::UpdateHover(Control* now) {
  if (now != hovered_) {
    Control* left = hovered_;
    hovered_ = now;
    if (left != nullptr) {
      Event leave;
      leave.kind = EventKind::PointerLeave;
      Deliver(*left, leave);
    }
  }
  if (now != nullptr && now->Cursor() != cursorShown_) {
    cursorShown_ = now->Cursor();
    Host().CursorChanged(cursorShown_);
  }
}

void Form::InputMouseDown(MouseButton button, Point position, int clickCount) {
  bool doubleClick = clickCount >= 2 && clickCount % 2 == 0;
  RoutePointer(doubleClick ? EventKind::DoubleClick : EventKind::MouseDown, button, position);
}

void Form::InputMouseUp(MouseButton button, Point position) {
  RoutePointer(EventKind::MouseUp, button, position);
}

void Form::InputPointerMove(Point position) {
  RoutePointer(EventKind::PointerMove, MouseButton::None, position);
}

void Form::InputPointerLeftWindow() {
  if (closeRequested_) return;
  UpdateHover(nullptr);
}

void Form::InputWindowActivated() {
  if (active_ || closeRequested_) return;
  active_ = true;
  InvalidateAll();  // the focused control shows its focus again
}

void Form::InputPopupTakenAway() {
  if (popupOwner_ != nullptr && !closeRequested_) popupOwner_->DismissPopup();
}

void Form::InputWindowDeactivated() {
  InputPopupTakenAway();
  if (!active_ || closeRequested_) return;
  active_ = false;
  InvalidateAll();
}

void Form::InputWheel(Point position, int notches) {
  RoutePointer(EventKind::Wheel, MouseButton::None, position, notches);
}

void Form::InputKeyDown(Key key, unsigned modifiers) {
  if (closeRequested_) return;
  swallowTabCharacter_ = false;
  Control& target = focused_ != nullptr ? *focused_ : *this;
  Event event;
  event.kind = EventKind::KeyDown;
  event.key = key;
  event.modifiers = modifiers;
  if (!PassesFilter(target, event)) return;
  if (key == Key::Tab && (modifiers & (kModifierCtrl | kModifierAlt)) == 0) {
    MoveFocus((modifiers & kModifierShift) != 0 ? TabDirection::Backward : TabDirection::Forward);
    swallowTabCharacter_ = true;
    return;
  }
  target.HandleEvent(event);
}

void Form::InputCharacter(std::uint32_t code) {
  if (closeRequested_) return;
  bool swallow = swallowTabCharacter_ && code == '\t';
  swallowTabCharacter_ = false;
  if (swallow) return;
  Event event;
  event.kind = EventKind::Character;
  event.character = code;
  Deliver(focused_ != nullptr ? *focused_ : *this, event);
}

// --- focus ---

// The losing side may move the focus on (a selector closing its list hands
// it to another control); then that move stands and this one is over.
void Form::SetFocusTo(Control* control) {
  if (control == focused_) return;
  Control* old = focused_;
  focused_ = control;
  InvalidateAll();
  if (old != nullptr) old->FocusChanged(FocusChange::Lost);
  if (focused_ != control) return;
  if (control != nullptr) control->FocusChanged(FocusChange::Gained);
}

void Form::MoveFocus(TabDirection direction) {
  std::vector<Control*> cycle;
  CollectFocusable(*this, cycle);
  if (cycle.empty()) return;
  std::sort(cycle.begin(), cycle.end(),
            [](const Control* a, const Control* b) { return a->CreationIndex() < b->CreationIndex(); });
  // From the place of the focused control in creation order, even when it
  // has itself left the cycle (hidden or disabled); with no focus, Tab takes
  // the first control and Shift+Tab the last.
  const bool backward = direction == TabDirection::Backward;
  int current = focused_ != nullptr ? focused_->CreationIndex() : (backward ? nextCreationIndex_ : 0);
  Control* next = nullptr;
  if (backward) {
    auto it = std::find_if(cycle.rbegin(), cycle.rend(),
                           [&](const Control* c) { return c->CreationIndex() < current; });
    next = it != cycle.rend() ? *it : cycle.back();
  } else {
    auto it = std::find_if(cycle.begin(), cycle.end(),
                           [&](const Control* c) { return c->CreationIndex() > current; });
    next = it != cycle.end() ? *it : cycle.front();
  }
  SetFocusTo(next);
}

// --- pop-up layer ---

void Form::OpenPopup(Control& owner) {
  const bool opened = popupOwner_ == nullptr;
  popupOwner_ = &owner;
  InvalidateAll();
  if (opened) Host().PopupChanged(true);
}

void Form::ClosePopup() {
  if (popupOwner_ == nullptr) return;
  popupOwner_ = nullptr;
  InvalidateAll();
  Host().PopupChanged(false);
}

// --- time ---

namespace {

// Whether `a` comes before `b` on a clock that wraps: within half its range.
bool Before(std::uint32_t a, std::uint32_t b) {
  return static_cast<std::int32_t>(a - b) < 0;
}

}  // namespace

std::uint32_t Form::Now() const {
  return Host().NowMs();
}

std::uint32_t Form::KeyRepeatDelayMs() const {
  return Host().KeyRepeatDelayMs();
}

void Form::SetTimer(Control& control, std::uint32_t dueMs) {
  for (auto& timer : timers_) {
    if (timer.first == &control) {
      timer.second = dueMs;
      return;
    }
  }
  timers_.emplace_back(&control, dueMs);
}

void Form::KillTimer(Control& control) {
  timers_.erase(
      std::remove_if(timers_.begin(), timers_.end(), [&](const auto& t) { return t.first == &control; }),
      timers_.end());
}

bool Form::HasTimer(const Control& control) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const auto& t) { return t.first == &control; });
}

std::optional<std::uint32_t> Form::NextTimerDue() const {
  std::optional<std::uint32_t> earliest;
  for (const auto& timer : timers_) {
    if (!earliest || Before(timer.second, *earliest)) earliest = timer.second;
  }
  return earliest;
}

std::optional<std::uint32_t> Form::TimeToNextTimer() const {
  const std::optional<std::uint32_t> due = NextTimerDue();
  if (!due) return std::nullopt;
  const std::uint32_t now = Now();
  return Before(now, *due) ? *due - now : 0;
}

void Form::InputTimers() {
  if (timers_.empty() || closeRequested_) return;
  const std::uint32_t now = Now();
  std::vector<std::pair<Control*, std::uint32_t>> due;
  for (const auto& timer : timers_) {
    if (!Before(now, timer.second)) due.push_back(timer);
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const auto& a, const auto& b) { return Before(a.second, b.second); });
  for (const auto& entry : due) {
    // Named, not bound: C++17 lets no lambda capture a structured binding.
    Control* control = entry.first;
    const std::uint32_t dueMs = entry.second;
    // Once for the time it was set for: a control that set itself again (or
    // was stopped) by an earlier delivery keeps what was chosen.
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const auto& t) { return t.first == control; });
    if (it == timers_.end() || it->second != dueMs) continue;
    timers_.erase(it);
    Event event;
    event.kind = EventKind::Timer;
    Deliver(*control, event);
  }
}

// --- queue ---

void Form::Post(std::function<void()> task) {
  queue_.push_back(std::move(task));
}

void Form::PostClose() {
  Post([this] { closeRequested_ = true; });
}

// Tasks posted while draining run in the same drain, after the earlier ones;
// a drain asked for from inside one (an input a task makes, handed over
// through Receive) is that same drain.
void Form::DrainQueue() {
  if (draining_) return;
  draining_ = true;
  while (!queue_.empty()) {
    std::function<void()> task = std::move(queue_.front());
    queue_.pop_front();
    if (task) task();
  }
  draining_ = false;
  if (accessibility_) accessibility_->Update();
}

// --- accessibility ---

void Form::SetAccessibilityObserver(AccessibilityObserver* observer) {
  accessibility_.reset();
  if (observer == nullptr) return;
  accessibility_ = std::make_unique<AccessibilityMonitor>(*this, *observer);
  accessibility_->Update();  // what it sees now is the start
}

void Form::ReportAccessibilityChanges() {
  if (accessibility_) accessibility_->Update();
}

bool Form::OfferKeyToReader(const DesktopKey& key) {
  return accessibility_ && accessibility_->KeyConsumed(key);
}

AccessibleRole Form::PartRole(int part) const {
  return part == kWholeControl ? AccessibleRole::Frame : AccessibleRole::None;
}

std::string Form::PartName(int part) const {
  return part == kWholeControl ? encoding::Cp1251ToUtf8(caption_) : std::string();
}

unsigned Form::PartStates(int part) const {
  unsigned states = Control::PartStates(part);
  if (part == kWholeControl && active_) states |= kAccessibleActive;
  return states;
}

// --- composition ---

void Form::ComposeIfNeeded() {
  if (!composedCurrent_) Compose();
}

void Form::Compose() {
  Size size = ClientSize();
  if (!(composed_.Dimensions() == size)) composed_ = Picture(size.width, size.height);
  ComposeInto(composed_);
  composedCurrent_ = true;
}

void Form::ComposeInto(Picture& target) {
  Canvas canvas(target);
  // A transparent form is covered whole by what its children paint: its
  // ground would only be painted over.
  if (!Transparent()) canvas.FillRect(target.Bounds(), Background());
  if (onPaint) onPaint(*this, canvas);
  for (const auto& child : Children()) {
    if (child->Visible()) ComposeControl(*child, canvas);
  }
  // Painting only reads state, so what it might invalidate is already drawn.
  invalid_ = false;
  ++compositionCount_;
}

void Form::ComposeControl(Control& control, Canvas& parentCanvas) {
  Canvas canvas = parentCanvas.ForChild(control.Bounds());
  control.Paint(canvas);
  for (const auto& child : control.Children()) {
    if (child->Visible()) ComposeControl(*child, canvas);
  }
}

void Form::PaintPopupLayer(Picture& target) {
  Point origin = popupOwner_->ToWindow({0, 0});
  Canvas canvas(target, origin, target.Bounds().Offset(-origin.x, -origin.y));
  popupOwner_->PaintPopup(canvas);
}

const Picture& Form::ScreenPicture() {
  ComposeIfNeeded();
  if (popupOwner_ == nullptr) return composed_;
  screen_ = composed_;
  PaintPopupLayer(screen_);
  return screen_;
}

void Form::ComposeScreenInto(Picture& target) {
  ComposeInto(target);
  if (popupOwner_ != nullptr) PaintPopupLayer(target);
}

}  // namespace toolkit
