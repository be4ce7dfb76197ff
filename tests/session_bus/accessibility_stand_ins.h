// SPDX-License-Identifier: MIT
// Stand-ins for at-spi2-core on private buses: org.a11y.Bus on the session
// bus (the status and the accessibility bus's address, as its launcher
// serves them) and org.a11y.atspi.Registry on the accessibility bus (Embed);
// a loop that serves every connection a test holds from its own thread.
#pragma once

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "session_bus/connection.h"
#include "tests/session_bus/bus_names.h"

namespace session_bus {

// A PropertiesChanged of org.a11y.Status from /org/a11y/bus, as the
// launcher sends it, from any connection.
inline void AnnounceStatus(Connection& connection, bool isEnabled, bool screenReader) {
  Message signal =
      connection.NewSignal("/org/a11y/bus", "org.freedesktop.DBus.Properties", "PropertiesChanged");
  signal.AppendString("org.a11y.Status").Open('a', "{sv}");
  signal.Open('e', "sv").AppendString("IsEnabled").Open('v', "b").AppendBool(isEnabled).Close().Close();
  signal.Open('e', "sv")
      .AppendString("ScreenReaderEnabled")
      .Open('v', "b")
      .AppendBool(screenReader)
      .Close()
      .Close();
  signal.Close().AppendStrings({});
  connection.Send(signal);
  connection.Flush(Milliseconds(1000));
}

// org.a11y.Bus with the status it is given and an accessibility bus's address.
class StatusStandIn {
 public:
  StatusStandIn(const std::string& sessionAddress, bool isEnabled, std::string accessibilityAddress,
                bool screenReader = false)
      : isEnabled_(isEnabled), screenReader_(screenReader), address_(std::move(accessibilityAddress)) {
    connection_ = Connection::OpenAddress(sessionAddress);
    if (!connection_) return;
    connection_->ServeObjects("/org/a11y/bus", [this](Message& call) { return Answer(call); });
    named_ = TakeName(*connection_, "org.a11y.Bus");
  }
  bool Named() const { return named_; }
  Connection& Bus() { return *connection_; }
  std::string UniqueName() const { return connection_->UniqueName(); }
  // Changes the status and says so, as the launcher does when it is set.
  void Set(bool isEnabled, bool screenReader) {
    isEnabled_ = isEnabled;
    screenReader_ = screenReader;
    AnnounceStatus(*connection_, isEnabled, screenReader);
  }

 private:
  bool Answer(Message& call) {
    Message reply = connection_->NewReturn(call);
    if (call.Member() == "GetAddress") {
      reply.AppendString(address_);
    } else if (call.Member() == "GetAll") {
      reply.Open('a', "{sv}");
      // A property of another type first: read past, not misread.
      reply.Open('e', "sv").AppendString("Version").Open('v', "(sas)").Open('r', "sas").AppendString("x");
      reply.AppendStrings({"a", "b"}).Close().Close().Close();
      reply.Open('e', "sv").AppendString("IsEnabled").Open('v', "b").AppendBool(isEnabled_).Close().Close();
      reply.Open('e', "sv")
          .AppendString("ScreenReaderEnabled")
          .Open('v', "b")
          .AppendBool(screenReader_)
          .Close()
          .Close();
      reply.Close();
    } else {
      return false;
    }
    return connection_->Send(reply);
  }

  std::unique_ptr<Connection> connection_;
  bool isEnabled_;
  bool screenReader_;
  std::string address_;
  bool named_ = false;
};

// org.a11y.atspi.Registry: answers Embed with the desktop's reference and
// keeps the name of each application that embedded itself.
class RegistryStandIn {
 public:
  explicit RegistryStandIn(const std::string& accessibilityAddress) {
    connection_ = Connection::OpenAddress(accessibilityAddress);
    if (!connection_) return;
    connection_->ServeObjects("/org/a11y/atspi/accessible", [this](Message& call) {
      if (call.Member() != "Embed") return false;
      std::string name;
      if (call.Enter('r', "so") && call.ReadString(name)) embedded.push_back(name);
      Message reply = connection_->NewReturn(call);
      reply.Open('r', "so").AppendString(connection_->UniqueName());
      reply.AppendObjectPath("/org/a11y/atspi/accessible/root").Close();
      return connection_->Send(reply);
    });
    named_ = TakeName(*connection_, "org.a11y.atspi.Registry");
  }
  bool Named() const { return named_; }
  Connection& Bus() { return *connection_; }

  std::vector<std::string> embedded;

 private:
  std::unique_ptr<Connection> connection_;
  bool named_ = false;
};

// Serves the connections (and whatever else turn adds: its descriptors and
// what to run after each wait) until done says so or the time is up.
struct ServedTurn {
  std::vector<pollfd> descriptors;
  int timeoutMilliseconds = 10;
};

inline bool ServeUntil(const std::vector<Connection*>& connections, const std::function<bool()>& done,
                       const std::function<void(ServedTurn&)>& beforeWait = nullptr,
                       const std::function<void()>& afterWait = nullptr,
                       std::chrono::milliseconds within = std::chrono::seconds(10)) {
  const auto until = std::chrono::steady_clock::now() + within;
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    ServedTurn turn;
    for (Connection* connection : connections) {
      if (connection != nullptr)
        turn.descriptors.push_back({connection->Descriptor(), connection->PollEvents(), 0});
    }
    if (beforeWait) beforeWait(turn);
    const int wait = turn.timeoutMilliseconds < 0 ? 10 : std::min(turn.timeoutMilliseconds, 10);
    poll(turn.descriptors.data(), turn.descriptors.size(), wait);
    for (Connection* connection : connections) {
      if (connection != nullptr) connection->Process();
    }
    if (afterWait) afterWait();
  }
  return done();
}

}  // namespace session_bus
