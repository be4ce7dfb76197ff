// SPDX-License-Identifier: MIT
#include "session_bus/accessibility_status.h"

#include <cstdlib>
#include <utility>

namespace session_bus {

namespace {

// Caches whether accessibility is on, fed by two signal watches and a GetAll call on the session
// bus. The constructor sets the watches and then calls Ask; replies and accepted signals pass
// through ReadStatus into the two flags, and Told passes the news on. owner_ decides whose
// property signals count, while asked_ and answeredAsk_ tell a current reply from a stale one.
// Replies and signals arrive only while Process runs.
constexpr const char* kBusDaemon = "org.freedesktop.DBus";
constexpr const char* kStatusName = "org.a11y.Bus";
constexpr const char* kStatusPath = "/org/a11y/bus";
constexpr const char* kStatusInterface = "org.a11y.Status";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";

std::string NamedAddress() {
  const char* named = std::getenv("AT_SPI_BUS_ADDRESS");
  return named != nullptr ? named : "";
}

}  // namespace

AccessibilityStatus::AccessibilityStatus(std::unique_ptr<Connection> session, std::function<void()> onChange,
                                         Milliseconds limit)
    : session_(std::move(session)),
      onChange_(std::move(onChange)),
      limit_(limit),
      namedAddress_(NamedAddress()) {
  if (!session_) return;
  // Watched before the question goes, so that no change falls between them.
  session_->Watch(std::string("type='signal',sender='") + kBusDaemon + "',interface='" + kBusDaemon +
                      "',member='NameOwnerChanged',arg0='" + kStatusName + "'",
                  [this](Message& signal) { OwnerChanged(signal); });
  // The sender is checked here: a signal sent to us by name skips any rule.
  session_->Watch(std::string("type='signal',path='") + kStatusPath + "',interface='" + kProperties +
                      "',member='PropertiesChanged',arg0='" + kStatusInterface + "'",
                  [this](Message& signal) { PropertiesChanged(signal); });
  Ask();
}

// Without an owner's answer, a named address counts only once the latest question is settled.
// After the first question asked_ is 1 and answeredAsk_ 0, giving false; a failed reply makes both
// 1, giving true. With no session both stay 0, so the named address alone decides.
bool AccessibilityStatus::Enabled() const {
  if (answered_) return isEnabled_ || screenReaderEnabled_;
  return !namedAddress_.empty() && asked_ == answeredAsk_;
}

// To the well-known name, which the bus may start on demand; the reply's
// sender is the owner from then on.
void AccessibilityStatus::Ask() {
  if (!session_) return;
  // If question 1 is still open when a new owner makes Ask send question 2, reply 1 finds asked_
  // at 2 and is dropped.
  const std::uint64_t ask = ++asked_;
  Message call = session_->NewMethodCall({kStatusName, kStatusPath, kProperties, "GetAll"});
  call.AppendString(kStatusInterface);
  const bool sent = session_->CallAsync(call, limit_, [this, ask](const CallResult& result) {
    if (ask != asked_) return;  // the owner changed meanwhile
    answeredAsk_ = ask;
    Message reply = result.reply;
    if (result.Ok()) {
      owner_ = reply.Sender();
      // ReadStatus writes only the properties it finds, so a flag missing from the reply must
      // already be false.
      isEnabled_ = screenReaderEnabled_ = false;
      answered_ = ReadStatus(reply);
    }
    Told();
  });
  // No reply will follow, so the question is settled here; left open, it would keep a named
  // address from counting in Enabled().
  if (!sent) answeredAsk_ = ask;
}

void AccessibilityStatus::OwnerChanged(Message& signal) {
  std::string name;
  std::string previous;
  std::string owner;
  if (signal.Sender() != kBusDaemon || !signal.ReadString(name) || !signal.ReadString(previous) ||
      !signal.ReadString(owner) || name != kStatusName)
    return;
  owner_ = owner;
  answered_ = false;
  isEnabled_ = screenReaderEnabled_ = false;
  if (!owner_.empty()) Ask();
  Told();
}

void AccessibilityStatus::PropertiesChanged(Message& signal) {
  std::string interface;
  if (owner_.empty() || signal.Sender() != owner_ || !signal.ReadString(interface) ||
      interface != kStatusInterface)
    return;
  // A flag the signal does not mention keeps its value.
  if (ReadStatus(signal)) Told();
}

// Reads the booleans it knows, steps over any other property.
bool AccessibilityStatus::ReadStatus(Message& properties) {
  if (!properties.Enter('a', "{sv}")) return false;
  while (properties.Enter('e', "sv")) {
    std::string name;
    std::string contents;
    if (!properties.ReadString(name)) return false;
    bool value = false;
    if (properties.PeekType(&contents) == 'v' && contents == "b") {
      if (!properties.Enter('v', "b") || !properties.ReadBool(value) || !properties.Exit()) return false;
      if (name == "IsEnabled") isEnabled_ = value;
      if (name == "ScreenReaderEnabled") screenReaderEnabled_ = value;
    } else if (!properties.Skip("v")) {
      return false;
    }
    if (!properties.Exit()) return false;
  }
  return properties.Exit();
}

void AccessibilityStatus::Told() {
  if (onChange_) onChange_();
}

void AccessibilityStatus::AskAddress(std::function<void(const std::string& address)> onAddress) {
  // Here onAddress runs before AskAddress returns; after a successful send it runs later, from
  // Process.
  if (!namedAddress_.empty() || !session_) {
    onAddress(namedAddress_);
    return;
  }
  Message call = session_->NewMethodCall({kStatusName, kStatusPath, kStatusName, "GetAddress"});
  const bool sent = session_->CallAsync(call, limit_, [onAddress](const CallResult& result) {
    std::string address;
    Message reply = result.reply;
    if (!result.Ok() || !reply.ReadString(address)) address.clear();
    onAddress(address);
  });
  if (!sent) onAddress("");
}

void AccessibilityStatus::Process() {
  // The connection is destroyed only after its Process has returned, so none of its handlers is
  // still running. A pointer taken earlier from Session() dangles from then on.
  if (session_ && !session_->Process()) session_.reset();
}

}  // namespace session_bus
