// SPDX-License-Identifier: MIT
// What reaches a control: mouse, wheel, keys and typed characters, in the
// receiving control's own coordinates.
#pragma once

#include <cstdint>

#include "toolkit/drawing/geometry.h"

namespace toolkit {

enum class EventKind {
  MouseDown,     // a button pressed (never the second press of a double-click)
  MouseUp,       // a button released
  DoubleClick,   // the second press of a double-click
  PointerMove,   // the pointer moved over the control (or while it holds the capture)
  PointerLeave,  // the pointer left the control, reported once
  Wheel,         // wheelNotches: positive away from the user (scroll up)
  KeyDown,       // key with modifiers
  Character,     // what a key types: character (Esc is 27, Enter 13, Tab 9)
  Timer,         // the time the control asked for came (Form::SetTimer)
};

enum class MouseButton { None, Left, Right, Middle };

enum Modifier : unsigned { kModifierShift = 1u << 0, kModifierCtrl = 1u << 1, kModifierAlt = 1u << 2 };

enum class Key { Other, Tab, Enter, Escape, Up, Down, Left, Right, Home, End, PageUp, PageDown, F4, Space };

struct Event {
  EventKind kind = EventKind::PointerMove;
  MouseButton button = MouseButton::None;
  Point position{};
  int wheelNotches = 0;
  Key key = Key::Other;
  unsigned modifiers = 0;
  std::uint32_t character = 0;
};

}  // namespace toolkit
