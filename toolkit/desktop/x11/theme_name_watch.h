// SPDX-License-Identifier: MIT
// The desktop's theme name from XSETTINGS (Net/ThemeName), read when first
// asked for (never at start) and again whenever the settings' owner changes
// its settings or goes away.
#pragma once

#include <functional>
#include <string>

#include "toolkit/desktop/x11/connection.h"

namespace toolkit::x11 {

class ThemeNameWatch {
 public:
  // onName hears the name now, then at each change ("" while no settings
  // owner has one).
  ThemeNameWatch(Connection& connection, std::function<void(const std::string&)> onName);
  // True when the event was one of the settings owner's (then handled).
  bool Handle(const XEvent& event);

 private:
  // Finds the owner, listens to it and reads its settings.
  void Read();

  Connection& connection_;
  std::function<void(const std::string&)> onName_;
  Atom selection_ = 0;
  Atom property_ = 0;
  Window owner_ = 0;
};

}  // namespace toolkit::x11
