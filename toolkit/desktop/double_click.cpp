// SPDX-License-Identifier: MIT
#include "toolkit/desktop/double_click.h"

#include <cstdlib>

namespace toolkit {

int ClickCounter::Press(MouseButton button, Point position, std::uint32_t timeMs) {
  // Unsigned subtraction survives the clock's wrap: from 0xFFFFFF00 to 0x10 is 0x110, or 272 ms.
  const bool second = armed_ && button == button_ && timeMs - timeMs_ <= intervalMs_ &&
                      std::abs(position.x - position_.x) <= kHalfRectangle &&
                      std::abs(position.y - position_.y) <= kHalfRectangle;
  if (second) {
    armed_ = false;
    return 2;
  }
  // A press that fails any test becomes the new first press.
  armed_ = true;
  button_ = button;
  position_ = position;
  timeMs_ = timeMs;
  return 1;
}

}  // namespace toolkit
