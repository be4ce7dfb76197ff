// SPDX-License-Identifier: MIT
// The note through session_bus/ (sd-bus loaded only now, at the first call):
// GetCapabilities first, since a service that reads markup in the body would
// take a day file's "<a href=...>" for a link; then Notify.
#include "orlimet_days/desktop_notification.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "encoding/markup_text.h"
#include "session_bus/connection.h"

namespace orlimet_days {

namespace {

constexpr session_bus::Milliseconds kCallLimit{5000};

session_bus::MethodAddress NotificationsMethod(const char* member) {
  return {"org.freedesktop.Notifications", "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
          member};
}

std::string WhyNot(const session_bus::CallResult& result) {
  return "cannot send the note: no notification service answers on the session bus (" + result.errorName +
         (result.errorText.empty() ? std::string() : ": " + result.errorText) + ")";
}

}  // namespace

bool SendDesktopNotification(const std::string& summary, const std::string& body, std::string& problem) {
  std::string error;
  const std::unique_ptr<session_bus::Connection> bus = session_bus::Connection::OpenSession(&error);
  if (!bus) {
    problem = "cannot send the note: " + (error.empty() ? std::string("no session bus") : error);
    return false;
  }
  session_bus::Message ask = bus->NewMethodCall(NotificationsMethod("GetCapabilities"));
  session_bus::CallResult capabilities = bus->Call(ask, kCallLimit);
  std::vector<std::string> names;
  if (!capabilities.Ok() || !capabilities.reply.ReadStrings(names)) {
    problem = WhyNot(capabilities);
    return false;
  }
  const bool readsMarkup = std::find(names.begin(), names.end(), "body-markup") != names.end();

  session_bus::Message note = bus->NewMethodCall(NotificationsMethod("Notify"));
  note.AppendString("Orlimet").AppendUint32(0).AppendString(ORLIMET_APPLICATION_ID).AppendString(summary);
  note.AppendString(readsMarkup ? encoding::EscapeMarkup(body) : body).AppendStrings({});
  // The desktop entry names the program the note comes from.
  note.Open('a', "{sv}")
      .Open('e', "sv")
      .AppendString("desktop-entry")
      .Open('v', "s")
      .AppendString(ORLIMET_APPLICATION_ID);
  note.Close().Close().Close().AppendInt32(-1);
  if (note.Failed()) {
    problem = "the note could not be written";
    return false;
  }
  const session_bus::CallResult sent = bus->Call(note, kCallLimit);
  if (!sent.Ok()) {
    problem = WhyNot(sent);
    return false;
  }
  return true;
}

}  // namespace orlimet_days
