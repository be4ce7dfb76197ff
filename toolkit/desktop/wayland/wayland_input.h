// What the compositor's input events mean to a form, as pure functions:
// evdev button codes, key symbols to keys and typed characters, the
// double-click rule (the compositor counts no clicks) and wheel notches.
#pragma once

#include <cstdint>

#include "toolkit/controls/event.h"
#include "toolkit/drawing/geometry.h"

namespace toolkit {

// BTN_LEFT, BTN_RIGHT, BTN_MIDDLE; every other button is None.
MouseButton MouseButtonFromEvdev(std::uint32_t code);

Key KeyFromKeysym(std::uint32_t keysym);

// What a key press types, from its symbol and the character the keymap gives
// it (0 for none): Esc 27, Enter 13, Tab 9 and Backspace 8 of the control
// characters; printable characters of the Windows-1251 code page as they
// are; nothing with Ctrl or Alt held.
std::uint32_t CharacterFromKey(std::uint32_t keysym, std::uint32_t character, unsigned modifiers);

// The platform rule: a second press of the same button within 500 ms and
// 4 pixels of the first is a double-click (count 2); the press after a
// double-click starts again at 1.
class ClickCounter {
 public:
  static constexpr std::uint32_t kIntervalMs = 500;
  static constexpr int kDistance = 4;

  int Press(MouseButton button, Point position, std::uint32_t timeMs);

 private:
  bool armed_ = false;  // the last press was a first one
  MouseButton button_ = MouseButton::None;
  Point position_{};
  std::uint32_t timeMs_ = 0;
};

// Wheel notches, positive away from the user, from the compositor's vertical
// axis: whole steps where it reports them (a mouse wheel), otherwise the
// smooth amount gathered until it makes whole notches of kUnitsPerNotch.
class WheelGatherer {
 public:
  static constexpr double kUnitsPerNotch = 15.0;

  void Steps(std::int32_t discrete) { pendingSteps_ += discrete; }
  // The axis value of the same frame; answers the notches to report now.
  int Value(double units);

 private:
  std::int32_t pendingSteps_ = 0;
  double gathered_ = 0;
};

}  // namespace toolkit
