// SPDX-License-Identifier: MIT
// The seat's pointer and keyboard, turned into the input of the form whose
// surface has them. A press keeps its serial while the button is held, for
// the compositor's move; should the release the move took still come, the
// form has heard its stand-in and it is dropped.
#include <unistd.h>

#include "toolkit/desktop/wayland/wayland_desktop_state.h"

namespace toolkit {

namespace {

using State = WaylandDesktop::State;

// --- pointer ---
Point PointOf(wl_fixed_t x, wl_fixed_t y) {
  return PointInSurface(x, y);
}

// The serial is stored before ApplyCursor runs, because the protocol accepts a pointer image only
// with the serial of the latest enter. The enter also carries the first position, so the form
// hears it as a move without waiting for a motion event.
void PointerEnter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x,
                  wl_fixed_t y) {
  auto* state = static_cast<State*>(data);
  state->pointerSurface = surface;
  state->enterSerial = serial;
  state->pointerAt = PointOf(x, y);
  state->ApplyCursor();
  state->Deliver(state->FormOf(surface), [&](Form& form) { form.InputPointerMove(state->pointerAt); });
}

// A press outside the window never reaches a Wayland program, so an open
// list closes when the pointer leaves the window instead (with a button
// held the pointer stays the window's until the release: a drag goes on).
void PointerLeave(void* data, wl_pointer*, std::uint32_t, wl_surface* surface) {
  auto* state = static_cast<State*>(data);
  state->pointerSurface = nullptr;
  // A serial stays in the map from press to release, so a non-empty map means that some button is
  // down. The form is found from the event's own surface, as pointerSurface is already cleared.
  const bool buttonHeld = !state->heldPressSerials.empty();
  state->Deliver(state->FormOf(surface), [buttonHeld](Form& form) {
    form.InputPointerLeftWindow();
    if (!buttonHeld) form.InputPopupTakenAway();
  });
}

// Motion, button and axis events name no surface: they belong to the one last entered, so
// pointerSurface decides which form hears them.
void PointerMotion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
  auto* state = static_cast<State*>(data);
  state->pointerAt = PointOf(x, y);
  state->Deliver(state->FormOf(state->pointerSurface),
                 [&](Form& form) { form.InputPointerMove(state->pointerAt); });
}

// The event has no position either, so press and release both use pointerAt from the last enter or
// motion. A code that maps to no MouseButton returns before it can touch the held serials or the
// click count.
void PointerButton(void* data, wl_pointer*, std::uint32_t serial, std::uint32_t time, std::uint32_t code,
                   std::uint32_t pressed) {
  auto* state = static_cast<State*>(data);
  const MouseButton button = MouseButtonFromEvdev(code);
  if (button == MouseButton::None) return;
  Form* form = state->FormOf(state->pointerSurface);
  if (pressed == WL_POINTER_BUTTON_STATE_PRESSED) {
    state->moveRelease.Pressed();
    // Stored before the form hears the press, so that a move begun while it handles the press
    // finds the serial.
    state->heldPressSerials[button] = serial;
    const int count = state->clicks.Press(button, state->pointerAt, time);
    state->Deliver(form, [&](Form& target) { target.InputMouseDown(button, state->pointerAt, count); });
    return;
  }
  // Erased before the drop is tested: a release the form is not to hear must still end the hold,
  // or PointerLeave would go on taking the button as down.
  state->heldPressSerials.erase(button);
  if (state->moveRelease.Drops(button)) return;
  state->Deliver(form, [&](Form& target) { target.InputMouseUp(button, state->pointerAt); });
}

// A scroll can come in pieces too small for a notch; wheel answers 0 for these and the form hears
// nothing. The value is 24.8 fixed point: a raw 2560 becomes 10.0.
void PointerAxis(void* data, wl_pointer*, std::uint32_t, std::uint32_t axis, wl_fixed_t value) {
  auto* state = static_cast<State*>(data);
  if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL) return;
  const int notches = state->wheel.Value(wl_fixed_to_double(value));
  if (notches == 0) return;
  state->Deliver(state->FormOf(state->pointerSurface),
                 [&](Form& form) { form.InputWheel(state->pointerAt, notches); });
}

// Events are acted on as they come, not gathered up to the frame. The empty handlers must stay:
// libwayland aborts the program when an event arrives whose listener entry is null.
void PointerFrame(void*, wl_pointer*) {}
void PointerAxisSource(void*, wl_pointer*, std::uint32_t) {}
void PointerAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
// Only notes the steps: the protocol sends the matching axis event after this one in the same
// frame, and PointerAxis then delivers the notches.
void PointerAxisDiscrete(void* data, wl_pointer*, std::uint32_t axis, std::int32_t steps) {
  if (axis == WL_POINTER_AXIS_VERTICAL_SCROLL) static_cast<State*>(data)->wheel.Steps(steps);
}
void PointerAxisValue120(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

const wl_pointer_listener kPointerListener{
    &PointerEnter, &PointerLeave,      &PointerMotion,   &PointerButton,       &PointerAxis,
    &PointerFrame, &PointerAxisSource, &PointerAxisStop, &PointerAxisDiscrete, &PointerAxisValue120};

// --- keyboard ---
void KeyboardKeymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size) {
  if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
    // The event hands its descriptor over to the receiver, so a keymap that is not read must still
    // be closed, or each one would leak a descriptor.
    close(fd);
    return;
  }
  static_cast<State*>(data)->keys.SetKeymap(fd, size);
}

// The array of keys already down is ignored, so a key held while the keyboard arrives is not taken
// as a fresh press.
void KeyboardEnter(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array*) {
  auto* state = static_cast<State*>(data);
  state->keyboardSurface = surface;
}

void KeyboardLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface) {
  auto* state = static_cast<State*>(data);
  // No release follows once the keyboard has left, so a key still held would otherwise repeat
  // without end.
  state->keys.StopRepeat();
  state->keyboardSurface = nullptr;
  state->Deliver(state->FormOf(surface), [](Form& form) { form.InputPopupTakenAway(); });
}

void KeyboardKey(void* data, wl_keyboard*, std::uint32_t, std::uint32_t time, std::uint32_t key,
                 std::uint32_t pressed) {
  auto* state = static_cast<State*>(data);
  auto stroke = pressed == WL_KEYBOARD_KEY_STATE_PRESSED ? state->keys.Press(key) : state->keys.Release(key);
  // A key that yields no stroke ends here; otherwise the stroke gets the event's own time before
  // it is delivered.
  if (!stroke) return;
  stroke->time = time;
  state->DeliverStroke(*stroke);
}

void KeyboardModifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed,
                       std::uint32_t latched, std::uint32_t locked, std::uint32_t group) {
  static_cast<State*>(data)->keys.SetModifiers(depressed, latched, locked, group);
}

// The rate is in keys per second and the delay in milliseconds: 25 and 600 mean a first repeat
// after 600 ms, then one every 40 ms. By the protocol a rate of 0 turns repeating off.
void KeyboardRepeat(void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay) {
  static_cast<State*>(data)->keys.SetRepeat(rate, delay);
}

const wl_keyboard_listener kKeyboardListener{&KeyboardKeymap, &KeyboardEnter,     &KeyboardLeave,
                                             &KeyboardKey,    &KeyboardModifiers, &KeyboardRepeat};

void SeatName(void*, wl_seat*, const char*) {}

}  // namespace

const wl_seat_listener State::kSeatListener{&State::Capabilities, &SeatName};

// Each event gives the whole set, not a change, so it is compared with the objects held: a
// repeated set does nothing. With pointer as 1 and keyboard as 2, a 3 makes both, and a later 2
// releases the pointer and keeps the keyboard.
void State::Capabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
  auto* state = static_cast<State*>(data);
  const bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
  const bool keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
  if (pointer && state->pointer == nullptr) {
    state->pointer = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(state->pointer, &kPointerListener, state);
  } else if (!pointer && state->pointer != nullptr) {
    wl_pointer_release(state->pointer);
    state->pointer = nullptr;
    // A released pointer sends no leave, so its surface is forgotten here.
    state->pointerSurface = nullptr;
  }
  if (keyboard && state->keyboard == nullptr) {
    state->keyboard = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(state->keyboard, &kKeyboardListener, state);
  } else if (!keyboard && state->keyboard != nullptr) {
    wl_keyboard_release(state->keyboard);
    state->keyboard = nullptr;
    state->keyboardSurface = nullptr;
    // As in KeyboardLeave: no release can come from a keyboard that is gone.
    state->keys.StopRepeat();
  }
}

}  // namespace toolkit
