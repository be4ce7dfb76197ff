// The double-click rule, for the backends whose desktop counts no clicks.
#pragma once

#include <cstdint>

#include "toolkit/controls/event.h"
#include "toolkit/drawing/geometry.h"

namespace toolkit {

// Counts presses into clicks: the second press of the same button within
// 500 ms and 4 pixels of the first is a double-click (count 2); the press
// after a double-click starts again at 1. Times are the desktop's
// milliseconds, which wrap.
class ClickCounter {
 public:
  static constexpr std::uint32_t kIntervalMs = 500;
  static constexpr int kDistance = 4;

  int Press(MouseButton button, Point position, std::uint32_t timeMs);
  void Reset() { armed_ = false; }

 private:
  bool armed_ = false;  // the last press was a first one
  MouseButton button_ = MouseButton::None;
  Point position_{};
  std::uint32_t timeMs_ = 0;
};

}  // namespace toolkit
