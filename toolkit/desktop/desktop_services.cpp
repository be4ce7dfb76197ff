// SPDX-License-Identifier: MIT
// The one centring rule of every window the program places itself.
#include "toolkit/desktop/desktop_services.h"

namespace toolkit {

namespace {

int HalfRoundedDown(int value) {
  return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

}  // namespace

Point CentredOrigin(Size screen, Size window) {
  return {HalfRoundedDown(screen.width - window.width), HalfRoundedDown(screen.height - window.height)};
}

}  // namespace toolkit
