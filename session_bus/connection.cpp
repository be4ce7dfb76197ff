// SPDX-License-Identifier: MIT
#include "session_bus/connection.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "session_bus/sd_bus_library.h"

namespace session_bus {

// Wraps one sd-bus connection so that calls, served objects and watched signals reach
// std::function handlers. A Handler carries the callback for one slot and is passed to sd-bus as
// userdata, so it must stay at its address until that slot is released; Keep stores it and Forget
// releases both. Callbacks run inside Process, which an event loop drives with Descriptor,
// PollEvents and TimeoutMilliseconds, or which WaitFor drives for the blocking Call and Flush.
// Once Process fails, broken_ stays set and new sends are refused.
struct Connection::Handler {
  Connection* owner = nullptr;
  sd_bus_slot* slot = nullptr;
  std::function<void(const CallResult&)> onReply;
  std::function<bool(Message&)> onCall;
  std::function<void(Message&)> onSignal;
};

namespace {

// Dereferences without a check: OpenSession and OpenAddress test LoadSdBus for nullptr before they
// create a Connection.
const SdBus& Calls() {
  return *LoadSdBus();
}

// sd-bus takes a timeout of 0 as its own default, so anything below one millisecond is raised to
// one: 0 gives 1000, 250 gives 250000.
std::uint64_t Microseconds(Milliseconds limit) {
  return static_cast<std::uint64_t>(std::max<Milliseconds::rep>(limit.count(), 1)) * 1000u;
}

// Must read CLOCK_MONOTONIC, the clock behind the absolute time sd_bus_get_timeout returns.
std::uint64_t MonotonicMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
}

std::string Describe(int negativeErrno) {
  return std::strerror(-negativeErrno);
}

CallResult NoBus(const std::string& text) {
  return {Message(), "org.orlimet.Error.NoBus", text};
}

// Where sd-bus looks for the session bus: without either, libsystemd is
// not worth loading.
bool SessionBusNamed() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // Tests only that the socket's path exists, not that anything listens there; opening the bus
  // finds that out.
  return runtime != nullptr && *runtime != '\0' && access((std::string(runtime) + "/bus").c_str(), F_OK) == 0;
}

// sd-bus lends a callback its message only while the callback runs; the added reference lets a
// copy kept in a CallResult outlive it.
Message Borrow(sd_bus_message* message) {
  return Message(Calls().sd_bus_message_ref(message));
}

}  // namespace

Connection::Connection(sd_bus* bus) : bus_(bus) {}

Connection::~Connection() {
  // Slots go before their Handlers, since each slot still holds a Handler's address as userdata.
  // Replies still pending are dropped without a call to onReply.
  for (auto& handler : handlers_) Calls().sd_bus_slot_unref(handler->slot);
  handlers_.clear();
  // Not flushed: on a bus gone quiet that would wait for its authentication
  // (a minute and a half); a caller who must see a message out uses Flush.
  Calls().sd_bus_close_unref(bus_);
}

std::unique_ptr<Connection> Connection::OpenSession(std::string* error) {
  if (!SessionBusNamed()) {
    if (error) *error = "no session bus";
    return nullptr;
  }
  const SdBus* calls = LoadSdBus();
  if (calls == nullptr) {
    if (error) *error = "libsystemd.so.0 is not available";
    return nullptr;
  }
  sd_bus* bus = nullptr;
  const int opened = calls->sd_bus_open_user(&bus);
  if (opened < 0) {
    if (error) *error = "no session bus: " + Describe(opened);
    return nullptr;
  }
  return std::unique_ptr<Connection>(new Connection(bus));
}

std::unique_ptr<Connection> Connection::OpenAddress(const std::string& address, std::string* error) {
  const SdBus* calls = LoadSdBus();
  if (calls == nullptr) {
    if (error) *error = "libsystemd.so.0 is not available";
    return nullptr;
  }
  sd_bus* bus = nullptr;
  int result = calls->sd_bus_new(&bus);
  if (result >= 0) result = calls->sd_bus_set_address(bus, address.c_str());
  // Makes sd-bus greet the other end as a message bus and obtain a unique name; it has to be set
  // before the start.
  if (result >= 0) result = calls->sd_bus_set_bus_client(bus, 1);
  if (result >= 0) result = calls->sd_bus_start(bus);
  if (result < 0) {
    // bus is still nullptr when sd_bus_new itself failed; after any later failure it must be
    // released here, as no Connection owns it yet.
    if (bus != nullptr) calls->sd_bus_close_unref(bus);
    if (error) *error = "cannot connect to " + address + ": " + Describe(result);
    return nullptr;
  }
  return std::unique_ptr<Connection>(new Connection(bus));
}

Message Connection::NewMethodCall(const MethodAddress& address) {
  sd_bus_message* message = nullptr;
  // An empty destination becomes nullptr, which leaves the field out of the message instead of
  // sending an invalid empty name.
  Calls().sd_bus_message_new_method_call(
      bus_, &message, address.destination.empty() ? nullptr : address.destination.c_str(),
      address.path.c_str(), address.interface.c_str(), address.member.c_str());
  return Message(message);
}

Message Connection::NewSignal(const std::string& path, const std::string& interface,
                              const std::string& member) {
  sd_bus_message* message = nullptr;
  Calls().sd_bus_message_new_signal(bus_, &message, path.c_str(), interface.c_str(), member.c_str());
  return Message(message);
}

Message Connection::NewReturn(const Message& call) {
  sd_bus_message* message = nullptr;
  if (call.Valid()) Calls().sd_bus_message_new_method_return(call.Raw(), &message);
  return Message(message);
}

Message Connection::NewError(const Message& call, const std::string& name, const std::string& text) {
  sd_bus_message* message = nullptr;
  // The text goes through "%s" so that a percent sign in it is sent as it is and not read as a
  // format.
  if (call.Valid())
    Calls().sd_bus_message_new_method_errorf(call.Raw(), &message, name.c_str(), "%s", text.c_str());
  return Message(message);
}

// The returned reference survives growth of handlers_, because only the unique_ptr moves, not the
// Handler it points to.
Connection::Handler& Connection::Keep(std::unique_ptr<Handler> handler) {
  handler->owner = this;
  handlers_.push_back(std::move(handler));
  return *handlers_.back();
}

// Compares addresses without dereferencing, so a handler already removed is ignored. The Handler
// is destroyed here, and the caller must not touch it afterwards.
void Connection::Forget(Handler* handler) {
  auto found =
      std::find_if(handlers_.begin(), handlers_.end(),
                   [handler](const std::unique_ptr<Handler>& kept) { return kept.get() == handler; });
  if (found == handlers_.end()) return;
  Calls().sd_bus_slot_unref((*found)->slot);
  handlers_.erase(found);
}

bool Connection::CallAsync(Message& call, Milliseconds limit,
                           std::function<void(const CallResult&)> onReply) {
  return SendCall(call, limit, std::move(onReply)) != nullptr;
}

// The returned pointer is good only until the reply arrives or Forget runs; nullptr means onReply
// will not be called.
Connection::Handler* Connection::SendCall(Message& call, Milliseconds limit,
                                          std::function<void(const CallResult&)> onReply) {
  if (broken_ || call.Failed()) return nullptr;
  auto handler = std::make_unique<Handler>();
  handler->onReply = std::move(onReply);
  Handler& kept = Keep(std::move(handler));
  // Captures nothing, so that it converts to the plain function pointer sd-bus wants; its state
  // comes through userdata. A call that times out arrives here too, as an error message.
  auto arrived = [](sd_bus_message* message, void* userdata, sd_bus_error*) -> int {
    auto* handler = static_cast<Handler*>(userdata);
    CallResult result;
    result.reply = Borrow(message);
    if (result.reply.Kind() == MessageKind::MethodError) {
      result.errorName = result.reply.ErrorName();
      result.errorText = result.reply.ErrorText();
      if (result.errorName.empty()) result.errorName = "org.freedesktop.DBus.Error.Failed";
    }
    // Moved out first because Forget destroys the handler along with its function. Running it last
    // also lets onReply start another call, which changes handlers_.
    auto onReply = std::move(handler->onReply);
    handler->owner->Forget(handler);  // the slot may go inside its own callback
    if (onReply) onReply(result);
    return 1;
  };
  const int sent =
      Calls().sd_bus_call_async(bus_, &kept.slot, call.Raw(), arrived, &kept, Microseconds(limit));
  if (sent < 0) {
    Forget(&kept);
    return nullptr;
  }
  return &kept;
}

CallResult Connection::Call(Message& call, Milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool done = false;
  CallResult result;
  // done and result live in this frame and are captured by reference, so the handler must not
  // outlive Call: either the reply removes it or Forget does below.
  Handler* pending = SendCall(call, limit, [&](const CallResult& reply) {
    result = reply;
    done = true;
  });
  if (pending == nullptr) return NoBus("the call could not be sent");
  // Other handlers, for signals and served objects, may run during this wait.
  WaitFor([&] { return done; }, deadline);
  if (!done) {
    // The bus never got far enough to time the call itself (still
    // authenticating, or gone quiet): give up here, and drop the reply.
    Forget(pending);
    result = {Message(), "org.freedesktop.DBus.Error.Timeout", "no answer within the limit"};
  }
  return result;
}

bool Connection::Send(Message& message) {
  if (broken_ || message.Failed()) return false;
  // Success means sd-bus accepted the message, which may still sit in its write queue; Flush waits
  // for that to empty.
  return Calls().sd_bus_send(bus_, message.Raw(), nullptr) >= 0;
}

bool Connection::Flush(Milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  WaitFor([&] { return (PollEvents() & POLLOUT) == 0; }, deadline);
  // PollEvents turns an error into POLLIN, which looks like an empty queue, so broken_ is tested
  // as well.
  return !broken_ && (PollEvents() & POLLOUT) == 0;
}

bool Connection::ServeObjects(const std::string& prefix, std::function<bool(Message& call)> handler) {
  auto kept = std::make_unique<Handler>();
  kept->onCall = std::move(handler);
  Handler& slotOwner = Keep(std::move(kept));
  auto arrived = [](sd_bus_message* message, void* userdata, sd_bus_error*) -> int {
    Message call = Borrow(message);
    // 1 ends the dispatch of this call; 0 lets sd-bus go on to other handlers and, if none takes
    // it, answer with an error itself.
    return static_cast<Handler*>(userdata)->onCall(call) ? 1 : 0;
  };
  if (Calls().sd_bus_add_fallback(bus_, &slotOwner.slot, prefix.c_str(), arrived, &slotOwner) < 0) {
    Forget(&slotOwner);
    return false;
  }
  return true;
}

bool Connection::Watch(const std::string& rule, std::function<void(Message& signal)> handler) {
  auto kept = std::make_unique<Handler>();
  kept->onSignal = std::move(handler);
  Handler& slotOwner = Keep(std::move(kept));
  auto arrived = [](sd_bus_message* message, void* userdata, sd_bus_error*) -> int {
    Message signal = Borrow(message);
    static_cast<Handler*>(userdata)->onSignal(signal);
    return 0;  // others may want it too
  };
  // Returns before the bus has confirmed the rule, so true means only that the request was made.
  if (Calls().sd_bus_add_match_async(bus_, &slotOwner.slot, rule.c_str(), arrived, nullptr, &slotOwner) < 0) {
    Forget(&slotOwner);
    return false;
  }
  return true;
}

int Connection::Descriptor() const {
  return Calls().sd_bus_get_fd(bus_);
}

short Connection::PollEvents() const {
  const int events = Calls().sd_bus_get_events(bus_);
  // On an error POLLIN still gives poll something to wait for, and the next Process meets the
  // failure.
  return events < 0 ? POLLIN : static_cast<short>(events);
}

int Connection::TimeoutMilliseconds() const {
  std::uint64_t at = 0;
  if (Calls().sd_bus_get_timeout(bus_, &at) < 0 || at == UINT64_MAX) return -1;
  const std::uint64_t now = MonotonicMicroseconds();
  if (at <= now) return 0;
  // Rounded up so that poll does not wake before the time is due: 1500 microseconds left gives 2
  // milliseconds. The cap keeps the value within an int.
  return static_cast<int>(std::min<std::uint64_t>((at - now + 999) / 1000, 1u << 30));
}

bool Connection::Process() {
  if (broken_) return false;
  for (;;) {
    // One call does a limited piece of work, so the loop runs until 0 says nothing is left. A
    // handler must not get back here through Call or Flush: sd-bus refuses nested processing, and
    // that error would set broken_.
    const int result = Calls().sd_bus_process(bus_, nullptr);
    if (result < 0) {
      broken_ = true;
      return false;
    }
    if (result == 0) return true;
  }
}

void Connection::WaitFor(const std::function<bool()>& done, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    // Processing comes before the deadline test, so what has already arrived counts even when no
    // time is left.
    if (!Process() || done()) return;
    const auto left =
        std::chrono::duration_cast<Milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return;
    int wait = static_cast<int>(std::min<long long>(left, 1 << 30));
    const int busWait = TimeoutMilliseconds();
    // With 500 ms left and a bus timeout in 20 ms, poll waits 20 and the next Process handles the
    // timeout; -1 sets no bound.
    if (busWait >= 0) wait = std::min(wait, busWait);
    pollfd watched{Descriptor(), PollEvents(), 0};
    // An interrupted poll goes round again, and left is worked out anew from the deadline, so
    // signals do not lengthen the wait.
    if (poll(&watched, 1, wait) < 0 && errno != EINTR) return;
  }
}

std::uint64_t Connection::QueuedOutgoing() const {
  std::uint64_t queued = 0;
  if (Calls().sd_bus_get_n_queued_write(bus_, &queued) < 0) return 0;
  return queued;
}

std::string Connection::UniqueName() const {
  const char* name = nullptr;
  // Asked only once the bus is running, since the library would wait for it.
  if (broken_ || Calls().sd_bus_is_ready(bus_) <= 0) return "";
  if (Calls().sd_bus_get_unique_name(bus_, &name) < 0 || name == nullptr) return "";
  return name;
}

}  // namespace session_bus
