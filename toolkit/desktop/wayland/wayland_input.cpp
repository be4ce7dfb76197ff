// SPDX-License-Identifier: MIT
#include "toolkit/desktop/wayland/wayland_input.h"

#include <linux/input-event-codes.h>

#include <cmath>

namespace toolkit {

Point PointInSurface(std::int32_t fixedX, std::int32_t fixedY) {
  constexpr std::int32_t kOne = 256;  // wl_fixed_t: 24.8
  // Integer division truncates towards zero, so a negative value with a remainder is lowered by
  // one: -1 gives 0 and then -1, while -256 divides evenly and stays -1.
  auto whole = [](std::int32_t value) {
    const std::int32_t truncated = value / kOne;
    return (value < 0 && truncated * kOne != value) ? truncated - 1 : truncated;
  };
  return {whole(fixedX), whole(fixedY)};
}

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
  // Whole steps take precedence over this event's smooth amount, and the gathered rest is dropped
  // so one turn is not counted twice.
  if (pendingSteps_ != 0) {
    int notches = -pendingSteps_;  // the compositor's positive is towards the user
    pendingSteps_ = 0;
    gathered_ = 0;
    return notches;
  }
  gathered_ += units;
  double whole = std::trunc(gathered_ / kUnitsPerNotch);
  // The remainder stays for the next event: 20 units answer -1 and keep 5, and 10 more then answer
  // -1 again.
  gathered_ -= whole * kUnitsPerNotch;
  return -static_cast<int>(whole);
}

}  // namespace toolkit
