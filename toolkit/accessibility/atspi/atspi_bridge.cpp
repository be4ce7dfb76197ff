// SPDX-License-Identifier: MIT
// The way in: the session bus's word on accessibility, the accessibility
// bus's address, the registry's embedding, and the loop's waits.
#include "toolkit/accessibility/atspi/atspi_bridge.h"

#include <cstdlib>
#include <string>

#include "toolkit/accessibility/atspi/atspi_mapping.h"
#include "toolkit/controls/form.h"

namespace toolkit {

namespace {

using session_bus::CallResult;
using session_bus::Message;
using session_bus::Milliseconds;

// Long enough for the bus to start the accessibility bus and the registry
// on demand; the calls never hold the window up.
constexpr Milliseconds kCallLimit{5000};
constexpr int kAttempts = 3;

const session_bus::MethodAddress kA11yAddress{"org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"};

}  // namespace

AtspiBridge::AtspiBridge(Form& form, std::function<ScreenPlacement()> placement)
    : form_(form), placement_(std::move(placement)) {}

AtspiBridge::~AtspiBridge() {
  if (registered_) form_.SetAccessibilityObserver(nullptr);
  // The answer to a reader's last action (the close) gets out first.
  if (bus_) bus_->Flush(Milliseconds(100));
}

void AtspiBridge::FirstPictureShown() {
  if (started_) return;
  started_ = true;
  const char* off = std::getenv("NO_AT_BRIDGE");
  if (off != nullptr && std::string(off) == "1") return;
  // Asked over the socket itself: libsystemd is loaded only once the answer is yes.
  status_ = session_bus::AccessibilityStatus::Ask(kCallLimit);
}

// Tried again at a later wake when it failed, a few times at most.
void AtspiBridge::Register() {
  if (registering_ || registered_ || attempts_ >= kAttempts) return;
  ++attempts_;
  if (!session_) session_ = session_bus::Connection::OpenSession();
  if (!session_) return;
  registering_ = true;
  Message call = session_->NewMethodCall(kA11yAddress);
  const bool sent = session_->CallAsync(call, kCallLimit, [this](const CallResult& result) {
    std::string address;
    Message reply = result.reply;
    if (result.Ok() && reply.ReadString(address) && !address.empty()) {
      ConnectTo(address);
    } else {
      registering_ = false;
    }
  });
  if (!sent) registering_ = false;
}

void AtspiBridge::ConnectTo(const std::string& address) {
  bus_ = session_bus::Connection::OpenAddress(address);
  if (!bus_) {
    registering_ = false;
    return;
  }
  bus_->ServeObjects(atspi::kObjectPrefix, [this](Message& call) { return Answer(call); });
  bus_->ServeObjects(atspi::kCachePath, [this](Message& call) { return AnswerCache(call); });
  // Our name on that bus comes with its first answer.
  Message hello =
      bus_->NewMethodCall({"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId"});
  const bool sent = bus_->CallAsync(hello, kCallLimit, [this](const CallResult& result) {
    busName_ = bus_->UniqueName();
    if (!result.Ok() || busName_.empty()) {
      registering_ = false;
      return;
    }
    Embed();
  });
  if (!sent) registering_ = false;
}

void AtspiBridge::Embed() {
  Message call =
      bus_->NewMethodCall({"org.a11y.atspi.Registry", atspi::kRootPath, "org.a11y.atspi.Socket", "Embed"});
  AppendRootRef(call);
  const bool sent = bus_->CallAsync(call, kCallLimit, [this](const CallResult& result) {
    registering_ = false;
    if (!result.Ok()) return;
    Message reply = result.reply;
    std::string name;
    std::string path;
    if (reply.Enter('r', "so") && reply.ReadString(name) && reply.ReadObjectPath(path)) {
      desktopName_ = name;
      desktopPath_ = path;
    }
    registered_ = true;
    form_.SetAccessibilityObserver(this);
    Announce();
  });
  if (!sent) registering_ = false;
}

// A reader that was already listening learns where the keyboard is.
void AtspiBridge::Announce() {
  const AccessibleNode window = WindowNode(form_);
  if (form_.WindowActive()) {
    WindowActivated(window);
  }
  const AccessibleNode focused = FocusedNode(form_);
  if (focused.Valid()) FocusMoved(AccessibleNode(), focused);
}

void AtspiBridge::Register(DescriptorRegistry& registry) {
  registry.AddChanging([this](DescriptorWaits& waits) { AddWaits(waits); }, [this] { Dispatch(); });
}

void AtspiBridge::AddWaits(DescriptorWaits& waits) {
  auto lower = [&waits](int due) {
    if (due >= 0 && (waits.timeoutMilliseconds < 0 || due < waits.timeoutMilliseconds))
      waits.timeoutMilliseconds = due;
  };
  if (status_) {
    waits.descriptors.push_back({status_->Descriptor(), status_->PollEvents()});
    lower(status_->TimeoutMilliseconds());
  }
  for (session_bus::Connection* connection : {session_.get(), bus_.get()}) {
    if (connection == nullptr) continue;
    waits.descriptors.push_back({connection->Descriptor(), connection->PollEvents()});
    lower(connection->TimeoutMilliseconds());
  }
}

void AtspiBridge::Dispatch() {
  // A broken bus is let go; the window goes on without it.
  if (status_) {
    if (!status_->Process()) {
      status_.reset();
    } else if (status_->Enabled()) {
      Register();
    }
  }
  if (session_ && !session_->Process()) session_.reset();
  if (bus_ && !bus_->Process()) {
    if (registered_) form_.SetAccessibilityObserver(nullptr);
    registered_ = false;
    bus_.reset();
  }
  if (registered_) status_.reset();  // nothing more to hear from it
}

}  // namespace toolkit
