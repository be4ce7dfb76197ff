// SPDX-License-Identifier: MIT
// One desktop notification, sent through the notification service of the
// user's session (org.freedesktop.Notifications on the session bus).
#pragma once

#include <string>

namespace orlimet_days {

// Sends the note (UTF-8 texts; the body's markup characters are escaped
// where the service reads markup) and waits for the service's answer; false,
// with why in problem, when there is no session bus or no service answers.
bool SendDesktopNotification(const std::string& summary, const std::string& body, std::string& problem);

}  // namespace orlimet_days
