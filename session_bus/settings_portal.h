// SPDX-License-Identifier: MIT
// The desktop's wish for contrast from its settings portal
// (org.freedesktop.portal.Settings, the appearance setting "contrast": 1 for
// high contrast), asked once and then followed through SettingChanged, on a
// connection the caller serves from its event loop. Nothing here waits.
#pragma once

#include <functional>

#include "session_bus/connection.h"

namespace session_bus {

enum class PortalContrast {
  Unanswered,  // no portal, no such setting, an error or no answer in time
  Normal,
  High,
};

class SettingsPortal {
 public:
  // Watches the setting's changes and asks for it (ReadOne; Read where the
  // portal is older than ReadOne). onContrast hears the answer, then each
  // change, from connection.Process(); the connection must outlive this.
  SettingsPortal(Connection& connection, std::function<void(PortalContrast)> onContrast);
  SettingsPortal(const SettingsPortal&) = delete;
  SettingsPortal& operator=(const SettingsPortal&) = delete;

  // The contrast a value of the setting says: a uint32, inside as many
  // variants as the reply wraps it in (ReadOne one, Read two). Unanswered for
  // anything else.
  static PortalContrast ContrastOf(Message& value);

 private:
  void Ask(const char* member);

  Connection& connection_;
  std::function<void(PortalContrast)> onContrast_;
};

}  // namespace session_bus
