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

Point ScreenPlace(Point place, Size window, Size screen, int factor) {
  if (factor <= 1) return place;
  const Point centredInPicture = CentredOrigin({screen.width / factor, screen.height / factor}, window);
  const Point centred = CentredOrigin(screen, {window.width * factor, window.height * factor});
  return {centred.x + (place.x - centredInPicture.x) * factor,
          centred.y + (place.y - centredInPicture.y) * factor};
}

}  // namespace toolkit
