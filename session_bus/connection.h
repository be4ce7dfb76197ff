// SPDX-License-Identifier: MIT
// A connection to a D-Bus bus: the user's session bus, or a bus at a given
// address (the accessibility bus). Every call is time-limited: a waiting call
// gives up at its limit, and an asynchronous one hears a timeout error then.
// The connection never starts a thread: a program with an event loop waits on
// Descriptor() (for PollEvents(), at most TimeoutMilliseconds()) and calls
// Process(); the handlers run from there.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "session_bus/message.h"

struct sd_bus;
struct sd_bus_slot;

namespace session_bus {

struct MethodAddress {
  std::string destination;  // a bus name; empty for a peer bus without names
  std::string path;
  std::string interface;
  std::string member;
};

// What a method call came back with: a reply, or an error's name and text
// (the bus's own, a timeout, or "no bus" when the call never left).
struct CallResult {
  Message reply;
  std::string errorName;
  std::string errorText;
  bool Ok() const { return errorName.empty() && reply.Valid(); }
};

using Milliseconds = std::chrono::milliseconds;

class Connection {
 public:
  // The user's session bus ($DBUS_SESSION_BUS_ADDRESS, else
  // $XDG_RUNTIME_DIR/bus); nullptr (and error's text) when libsystemd or the
  // bus is missing. libsystemd is not even loaded when neither names a bus.
  // Connecting does not wait: the first call does.
  static std::unique_ptr<Connection> OpenSession(std::string* error = nullptr);
  // The bus at a D-Bus address such as "unix:path=/run/user/1000/at-spi/bus".
  static std::unique_ptr<Connection> OpenAddress(const std::string& address, std::string* error = nullptr);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  Message NewMethodCall(const MethodAddress& address);
  Message NewSignal(const std::string& path, const std::string& interface, const std::string& member);
  Message NewReturn(const Message& call);
  Message NewError(const Message& call, const std::string& name, const std::string& text);

  // Sends call and waits for its reply, at most limit; handlers of other
  // messages that arrive meanwhile run too.
  CallResult Call(Message& call, Milliseconds limit);
  // Sends call; onReply runs from Process when the reply, an error or the
  // limit comes. False (and no onReply) when it could not be sent.
  bool CallAsync(Message& call, Milliseconds limit, std::function<void(const CallResult&)> onReply);
  // Sends a signal or a reply without waiting.
  bool Send(Message& message);
  // Writes what waits to be sent, at most limit.
  bool Flush(Milliseconds limit);

  // Method calls to prefix and every path under it go to handler, which
  // answers whether it replied (when not, the caller hears UnknownMethod).
  bool ServeObjects(const std::string& prefix, std::function<bool(Message& call)> handler);
  // Signals that match rule (D-Bus match syntax) go to handler; the bus is
  // asked without waiting for its answer. A peer can also send a signal to
  // this connection by its name, past any rule: a handler that trusts one
  // peer only checks the signal's Sender().
  bool Watch(const std::string& rule, std::function<void(Message& signal)> handler);

  // --- for an event loop ---
  int Descriptor() const;
  short PollEvents() const;  // POLLIN and, while something waits to be written, POLLOUT
  // Until Process must run even without input (a call's limit); -1 for none.
  int TimeoutMilliseconds() const;
  // Handles what has arrived and sends what waits; false once the connection broke.
  bool Process();
  std::string UniqueName() const;  // empty until the bus has said it
  // Messages waiting to be written because the bus does not read them.
  std::uint64_t QueuedOutgoing() const;

 private:
  struct Handler;
  explicit Connection(sd_bus* bus);
  Handler* SendCall(Message& call, Milliseconds limit, std::function<void(const CallResult&)> onReply);
  // Processes and waits until done says so or the deadline passes.
  void WaitFor(const std::function<bool()>& done, std::chrono::steady_clock::time_point deadline);
  Handler& Keep(std::unique_ptr<Handler> handler);
  void Forget(Handler* handler);

  sd_bus* bus_ = nullptr;
  std::vector<std::unique_ptr<Handler>> handlers_;
  bool broken_ = false;
};

}  // namespace session_bus
