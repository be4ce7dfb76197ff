// SPDX-License-Identifier: MIT
// The double-click rule every backend shares, so a click counts alike on
// every desktop: the classic desktop's rectangle and time.
#pragma once

#include <cstdint>

#include "toolkit/controls/event.h"
#include "toolkit/drawing/geometry.h"

namespace toolkit {

// Counts presses into clicks: the second press of the same button within the
// double-click time and within the 4 x 4 pixel rectangle centred on the first
// (2 pixels either way) is a double-click (count 2); the press after a
// double-click starts again at 1. Times are the desktop's milliseconds,
// which wrap.
class ClickCounter {
 public:
  static constexpr std::uint32_t kDefaultIntervalMs = 500;  // where the desktop names no time of its own
  static constexpr int kHalfRectangle = 2;

  explicit ClickCounter(std::uint32_t intervalMs = kDefaultIntervalMs) : intervalMs_(intervalMs) {}
  void SetInterval(std::uint32_t intervalMs) { intervalMs_ = intervalMs; }

  int Press(MouseButton button, Point position, std::uint32_t timeMs);

 private:
  std::uint32_t intervalMs_;
  bool armed_ = false;  // the last press was a first one
  MouseButton button_ = MouseButton::None;
  Point position_{};
  std::uint32_t timeMs_ = 0;
};

}  // namespace toolkit
