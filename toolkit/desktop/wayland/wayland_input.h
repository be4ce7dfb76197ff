// SPDX-License-Identifier: MIT
// What the compositor's pointer events mean to a form, as pure functions:
// evdev button codes and wheel notches. Key symbols are translated as on
// X11 (toolkit/desktop/key_symbols.h), and so are double-clicks, which the
// compositor does not count (toolkit/desktop/double_click.h).
#pragma once

#include <cstdint>

#include "toolkit/controls/event.h"
#include "toolkit/drawing/geometry.h"

namespace toolkit {

// The whole picture pixel a pointer position lies in, from the compositor's
// 24.8 fixed-point surface coordinates (wl_fixed_t): rounded down, so a
// negative fraction is outside the surface.
Point PointInSurface(std::int32_t fixedX, std::int32_t fixedY);

// BTN_LEFT, BTN_RIGHT, BTN_MIDDLE; every other button is None.
MouseButton MouseButtonFromEvdev(std::uint32_t code);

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
