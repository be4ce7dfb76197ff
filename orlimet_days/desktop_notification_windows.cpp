// SPDX-License-Identifier: MIT
// Windows has no session bus to carry the note.
#include "orlimet_days/desktop_notification.h"

namespace orlimet_days {

bool SendDesktopNotification(const std::string&, const std::string&, std::string& problem) {
  problem = "desktop notifications need a D-Bus session, which Windows does not have";
  return false;
}

}  // namespace orlimet_days
