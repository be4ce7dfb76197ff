// SPDX-License-Identifier: MIT
// The question and the signal: both carry the value as a variant; Read, the
// portal's older method, wraps it in one more.
#include "session_bus/settings_portal.h"

#include <string>
#include <utility>

namespace session_bus {

namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPath = "/org/freedesktop/portal/desktop";
constexpr const char* kInterface = "org.freedesktop.portal.Settings";
constexpr const char* kNamespace = "org.freedesktop.appearance";
constexpr const char* kKey = "contrast";
// Long enough for the bus to start the portal on demand; nothing waits on it.
constexpr Milliseconds kCallLimit{5000};
// The most variants ContrastOf opens. A value wrapped in three leaves the reader in front of the
// third, where reading a uint32 fails.
constexpr int kVariantDepth = 2;

}  // namespace

SettingsPortal::SettingsPortal(Connection& connection, std::function<void(PortalContrast)> onContrast)
    : connection_(connection), onContrast_(std::move(onContrast)) {
  const std::string rule = std::string("type='signal',sender='") + kPortal + "',path='" + kPath +
                           "',interface='" + kInterface + "',member='SettingChanged',arg0='" + kNamespace +
                           "',arg1='" + kKey + "'";
  // The watch is set up before the question is sent, so a change made while the answer is under
  // way is not missed.
  connection_.Watch(rule, [this](Message& signal) {
    std::string space, key;
    // Signals can arrive past the rule, so the names are compared again. These two reads also move
    // the reader on to the variant that ContrastOf expects.
    if (signal.ReadString(space) && signal.ReadString(key) && space == kNamespace && key == kKey) {
      const PortalContrast contrast = ContrastOf(signal);
      // An unreadable value is dropped, and the last contrast reported stands.
      if (contrast != PortalContrast::Unanswered) onContrast_(contrast);
    }
  });
  Ask("ReadOne");
}

void SettingsPortal::Ask(const char* member) {
  Message call = connection_.NewMethodCall({kPortal, kPath, kInterface, member});
  call.AppendString(kNamespace).AppendString(kKey);
  const bool readOne = std::string(member) == "ReadOne";
  const bool sent =
      !call.Failed() && connection_.CallAsync(call, kCallLimit, [this, readOne](const CallResult& result) {
        // Only the first question falls back: for "Read" readOne is false, so a second
        // UnknownMethod ends as Unanswered.
        if (readOne && result.errorName == "org.freedesktop.DBus.Error.UnknownMethod") return Ask("Read");
        // Reading moves the message's position and so needs a non-const Message, while result is
        // const.
        Message reply = result.reply;
        onContrast_(result.Ok() ? ContrastOf(reply) : PortalContrast::Unanswered);
      });
  // CallAsync runs no handler when it returns false, so the outcome is reported here.
  if (!sent) onContrast_(PortalContrast::Unanswered);
}

PortalContrast SettingsPortal::ContrastOf(Message& value) {
  int entered = 0;
  std::string contents;
  while (value.PeekType(&contents) == 'v' && entered < kVariantDepth) {
    if (!value.Enter('v', contents.c_str())) return PortalContrast::Unanswered;
    ++entered;
  }
  std::uint32_t contrast = 0;
  // A bare uint32 outside a variant is refused too.
  if (entered == 0 || !value.ReadUint32(contrast)) return PortalContrast::Unanswered;
  // Every number but 1 counts as Normal, so both 0 and 2 do.
  return contrast == 1 ? PortalContrast::High : PortalContrast::Normal;
}

}  // namespace session_bus
