#include "toolkit/desktop/wayland/wayland_input.h"

#include <linux/input-event-codes.h>

#include <cmath>

namespace toolkit {

MouseButton MouseButtonFromEvdev(std::uint32_t code) {
  switch (code) {
    case BTN_LEFT:
      return MouseButton::Left;
    case BTN_RIGHT:
      return MouseButton::Right;
    case BTN_MIDDLE:
      return MouseButton::Middle;
    default:
      return MouseButton::None;
  }
}

int WheelGatherer::Value(double units) {
  if (pendingSteps_ != 0) {
    int notches = -pendingSteps_;  // the compositor's positive is towards the user
    pendingSteps_ = 0;
    gathered_ = 0;
    return notches;
  }
  gathered_ += units;
  double whole = std::trunc(gathered_ / kUnitsPerNotch);
  gathered_ -= whole * kUnitsPerNotch;
  return -static_cast<int>(whole);
}

}  // namespace toolkit
