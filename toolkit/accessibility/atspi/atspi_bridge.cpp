// SPDX-License-Identifier: MIT
// The way in and out: the session bus's word on accessibility, the
// accessibility bus's address, the registry's embedding, leaving and coming
// back, the bound on what waits to be written, and the loop's waits.
#include "toolkit/accessibility/atspi/atspi_bridge.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "toolkit/accessibility/atspi/atspi_mapping.h"
#include "toolkit/controls/form.h"

namespace toolkit {

namespace {

using Clock = std::chrono::steady_clock;
using session_bus::CallResult;
using session_bus::Message;
using session_bus::Milliseconds;

// Long enough for the bus to start the accessibility bus and the registry
// on demand; the calls never hold the window up.
constexpr Milliseconds kCallLimit{5000};
// Events waiting for a bus that does not read: past the first figure the
// window stops telling and catches up later; past the second (one burst of
// input can add a few hundred before the loop looks) an event is dropped.
// An event is a few hundred bytes.
constexpr std::uint64_t kPauseAt = 256;
constexpr std::uint64_t kDropAt = 1024;
// The wait before another try after a failure: doubled each time, at most
// half a minute, so a bus that is gone costs a connect now and then.
constexpr Milliseconds kFirstRetry{250};
constexpr Milliseconds kLongestRetry{30000};

constexpr const char* kRegistry = "org.a11y.atspi.Registry";

Milliseconds RetryInterval(int failures) {
  Milliseconds interval = kFirstRetry;
  for (int i = 1; i < failures && interval < kLongestRetry; ++i) interval *= 2;
  return std::min(interval, kLongestRetry);
}

}  // namespace

AtspiBridge::AtspiBridge(Form& form, std::function<ScreenPlacement()> placement)
    : form_(form), placement_(std::move(placement)) {}

AtspiBridge::~AtspiBridge() {
  if (registered_) form_.SetAccessibilityObserver(nullptr);
  catchUp_.reset();
  // The answer to a reader's last action (the close) gets out first.
  if (bus_) bus_->Flush(Milliseconds(100));
}

void AtspiBridge::FirstPictureShown() {
  if (started_) return;
  started_ = true;
  const char* off = std::getenv("NO_AT_BRIDGE");
  if (off != nullptr && std::string(off) == "1") return;
  // libsystemd is loaded here, after the first picture, and only when a
  // session bus is named.
  status_ = std::make_unique<session_bus::AccessibilityStatus>(
      session_bus::Connection::OpenSession(), [this] { StatusChanged(); }, kCallLimit);
  StatusChanged();  // $AT_SPI_BUS_ADDRESS without a session bus
}

void AtspiBridge::StatusChanged() {
  if (status_->Enabled()) {
    if (bus_ || registering_) return;
    failures_ = 0;
    Join();
  } else if (bus_ || registering_) {
    Leave();
  }
}

void AtspiBridge::Join() {
  registering_ = true;
  const std::uint64_t attempt = ++attempt_;
  status_->AskAddress([this, attempt](const std::string& address) {
    if (attempt != attempt_) return;  // left meanwhile
    if (address.empty()) {
      Failed();
    } else {
      ConnectTo(address);
    }
  });
}

void AtspiBridge::ConnectTo(const std::string& address) {
  bus_ = session_bus::Connection::OpenAddress(address);
  if (!bus_) {
    Failed();
    return;
  }
  bus_->ServeObjects(atspi::kObjectPrefix, [this](Message& call) { return Answer(call); });
  bus_->ServeObjects(atspi::kCachePath, [this](Message& call) { return AnswerCache(call); });
  // A registry started again knows nothing of the window: it is told again.
  bus_->Watch(std::string("type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
                          "member='NameOwnerChanged',arg0='") +
                  kRegistry + "'",
              [this](Message& signal) {
                std::string name;
                std::string previous;
                std::string owner;
                if (signal.Sender() == "org.freedesktop.DBus" && signal.ReadString(name) &&
                    signal.ReadString(previous) && signal.ReadString(owner) && !owner.empty() && registered_)
                  Embed();
              });
  // Our name on that bus comes with its first answer.
  Message hello =
      bus_->NewMethodCall({"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId"});
  const bool sent = bus_->CallAsync(hello, kCallLimit, [this](const CallResult& result) {
    busName_ = bus_->UniqueName();
    if (!result.Ok() || busName_.empty()) {
      Failed();
      return;
    }
    Embed();
  });
  if (!sent) Failed();
}

void AtspiBridge::Embed() {
  Message call = bus_->NewMethodCall({kRegistry, atspi::kRootPath, "org.a11y.atspi.Socket", "Embed"});
  AppendRootRef(call);
  const bool sent = bus_->CallAsync(call, kCallLimit, [this](const CallResult& result) {
    if (!result.Ok()) {
      Failed();
      return;
    }
    registering_ = false;
    failures_ = 0;
    Message reply = result.reply;
    std::string name;
    std::string path;
    if (reply.Enter('r', "so") && reply.ReadString(name) && reply.ReadObjectPath(path)) {
      desktopName_ = name;
      desktopPath_ = path;
    }
    if (!registered_) {
      registered_ = true;
      form_.SetAccessibilityObserver(this);
    }
    Announce();
  });
  if (!sent) Failed();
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

// Tried again later; a bus that answered badly is let go at the next
// Dispatch, since this may run inside its own handler.
void AtspiBridge::Failed() {
  registering_ = false;
  ++failures_;
  retryAt_ = Clock::now() + RetryInterval(failures_);
  if (bus_) dropBus_ = true;
}

void AtspiBridge::Leave() {
  if (registered_) form_.SetAccessibilityObserver(nullptr);
  registered_ = false;
  registering_ = false;
  dropBus_ = false;
  lost_ = false;
  ++attempt_;
  catchUp_.reset();
  bus_.reset();
  busName_.clear();
}

// The form stops telling; a monitor of the bridge's own keeps what the
// reader was told last.
void AtspiBridge::Pause() {
  form_.SetAccessibilityObserver(nullptr);
  AccessibilityObserver& observer = *this;
  catchUp_ = std::make_unique<AccessibilityMonitor>(form_, observer);
  catchUp_->Update();
}

// What changed while paused, told as the changes it was; then the form
// tells again.
void AtspiBridge::Resume() {
  const std::unique_ptr<AccessibilityMonitor> seen = std::move(catchUp_);
  seen->Update();
  if (lost_) {
    lost_ = false;
    Announce();
  }
  form_.SetAccessibilityObserver(this);
}

bool AtspiBridge::SendEvent(Message& event) {
  if (!bus_) return false;
  if (bus_->QueuedOutgoing() >= kDropAt) {
    lost_ = true;
    return false;
  }
  return bus_->Send(event);
}

void AtspiBridge::AddWaits(DescriptorWaits& waits) {
  auto lower = [&waits](int due) {
    if (due >= 0 && (waits.timeoutMilliseconds < 0 || due < waits.timeoutMilliseconds))
      waits.timeoutMilliseconds = due;
  };
  for (session_bus::Connection* connection : {status_ ? status_->Session() : nullptr, bus_.get()}) {
    if (connection == nullptr) continue;
    waits.descriptors.push_back({connection->Descriptor(), connection->PollEvents()});
    lower(connection->TimeoutMilliseconds());
  }
  if (dropBus_) lower(0);
  if (status_ && status_->Enabled() && !bus_ && !registering_) {
    const auto left = std::chrono::duration_cast<Milliseconds>(retryAt_ - Clock::now()).count();
    lower(static_cast<int>(std::clamp<long long>(left + 1, 0, kLongestRetry.count())));
  }
}

void AtspiBridge::Dispatch() {
  if (!status_) return;
  status_->Process();
  // A broken bus is let go, and tried again while accessibility is on.
  if (bus_ && dropBus_) Leave();
  if (bus_ && !bus_->Process()) {
    Leave();
    ++failures_;
    retryAt_ = Clock::now() + RetryInterval(failures_);
  }
  if (registered_ && bus_) {
    const std::uint64_t queued = bus_->QueuedOutgoing();
    if (!Paused() && queued > kPauseAt) {
      Pause();
    } else if (Paused() && queued == 0) {
      Resume();
    }
  }
  if (status_->Enabled() && !bus_ && !registering_ && Clock::now() >= retryAt_) Join();
}

}  // namespace toolkit
