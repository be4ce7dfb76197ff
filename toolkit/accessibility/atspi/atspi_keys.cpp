// SPDX-License-Identifier: MIT
#include "toolkit/accessibility/atspi/atspi_keys.h"

namespace toolkit::atspi {

using session_bus::CallResult;
using session_bus::Message;

namespace {

const session_bus::MethodAddress kDeviceEventController{
    "org.a11y.atspi.Registry", "/org/a11y/atspi/registry/deviceeventcontroller",
    "org.a11y.atspi.DeviceEventController", "NotifyListenersSync"};

// AtspiEventType: a key pressed, a key released.
constexpr std::uint32_t kKeyPressed = 0;
constexpr std::uint32_t kKeyReleased = 1;

// What the text says to a reader: a printable character (not a control one).
bool IsText(const std::string& text) {
  return !text.empty() && static_cast<unsigned char>(text[0]) >= 0x20 && text != "\x7f";
}

}  // namespace

Message KeyOffer(session_bus::Connection& bus, const DesktopKey& key) {
  Message call = bus.NewMethodCall(kDeviceEventController);
  // The registry reads the key code and the modifiers as 16-bit numbers,
  // whatever its introspection data says (uiuuisb): it refuses those.
  call.Open('r', "uinnisb")
      .AppendUint32(key.kind == DesktopKey::Kind::Press ? kKeyPressed : kKeyReleased)
      .AppendInt32(static_cast<std::int32_t>(key.keysym))
      .AppendInt16(static_cast<std::int16_t>(key.hardwareCode))
      .AppendInt16(static_cast<std::int16_t>(key.modifiers))
      .AppendInt32(static_cast<std::int32_t>(key.time))
      .AppendString(key.text)
      .AppendBool(IsText(key.text))
      .Close();
  return call;
}

bool RegistryKeys::Consumed(session_bus::Connection& bus, const DesktopKey& key) {
  if (&bus != bus_) {  // a new connection starts afresh
    bus_ = &bus;
    quiet_ = false;
    probing_ = false;
  }
  if (quiet_) {
    Probe(bus, key);
    return false;
  }
  Message call = KeyOffer(bus, key);
  // Readers' questions that come meanwhile (Orca asks what has the focus
  // while it runs a command) are answered as the call waits.
  CallResult result = bus.Call(call, kKeyAnswerLimit);
  bool consumed = false;
  if (!result.Ok() || !result.reply.ReadBool(consumed)) {
    quiet_ = true;
    return false;
  }
  return consumed;
}

// The key goes to the listeners late, the form has it already; the answer
// only says the registry is back.
void RegistryKeys::Probe(session_bus::Connection& bus, const DesktopKey& key) {
  if (probing_) return;
  Message call = KeyOffer(bus, key);
  probing_ = bus.CallAsync(call, session_bus::Milliseconds(5000), [this](const CallResult& result) {
    probing_ = false;
    if (result.Ok()) quiet_ = false;
  });
}

}  // namespace toolkit::atspi
