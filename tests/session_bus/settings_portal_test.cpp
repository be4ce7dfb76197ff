// SPDX-License-Identifier: MIT
// The contrast setting from a stand-in settings portal on a private bus: the
// answer of ReadOne, of Read where ReadOne is missing, the portal's errors
// and its absence, and the changes it signals (only its own, only of that
// setting).
#include "session_bus/settings_portal.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "tests/session_bus/bus_names.h"
#include "tests/session_bus/private_bus.h"

namespace session_bus {
namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPath = "/org/freedesktop/portal/desktop";
constexpr const char* kInterface = "org.freedesktop.portal.Settings";

// What the stand-in answers ReadOne and Read with.
struct PortalBehaviour {
  bool hasReadOne = true;
  // Empty makes Answer reply with the NotFound error, whatever valueType says.
  std::optional<std::uint32_t> contrast;  // none: the setting is not known
  char valueType = 'u';                   // 's': the value is a text instead
};

// The served handler captures `this`, so the object has to stay where it was built for as long as
// its connection is processed.
class StandInPortal {
 public:
  // The objects are served before the name is taken, so whoever finds the name owned finds the
  // handler behind it. A connection that fails to open leaves connection_ null.
  StandInPortal(const std::string& address, PortalBehaviour behaviour, const char* name = kPortalName)
      : connection_(Connection::OpenAddress(address)), behaviour_(behaviour) {
    if (!connection_) return;
    connection_->ServeObjects(kPath, [this](Message& call) { return Answer(call); });
    named_ = TakeName(*connection_, name);
  }
  // To be checked before Bus() or Emit(), which both dereference connection_.
  bool Ready() const { return connection_ != nullptr && named_; }
  Connection& Bus() { return *connection_; }
  std::vector<std::string> calls;

  void Emit(const std::string& space, const std::string& key, std::uint32_t value) {
    Message signal = connection_->NewSignal(kPath, kInterface, "SettingChanged");
    signal.AppendString(space).AppendString(key).Open('v', "u").AppendUint32(value).Close();
    connection_->Send(signal);
  }

 private:
  bool Answer(Message& call) {
    // Answered before the call is recorded, so a ping used for ordering does not show up in
    // `calls`.
    if (call.Member() == "Ping") {
      Message pong = connection_->NewReturn(call);
      return connection_->Send(pong);
    }
    // Recorded before any refusal: a ReadOne turned down as missing still counts, which is how a
    // row can expect {"ReadOne", "Read"}.
    calls.push_back(call.Member());
    if (call.Member() == "ReadOne" && !behaviour_.hasReadOne) return false;  // UnknownMethod
    if (call.Member() != "ReadOne" && call.Member() != "Read") return false;
    std::string space, key;
    call.ReadString(space);
    call.ReadString(key);
    if (!behaviour_.contrast || space != "org.freedesktop.appearance" || key != "contrast") {
      Message error = connection_->NewError(call, "org.freedesktop.portal.Error.NotFound", "no such setting");
      return connection_->Send(error);
    }
    Message reply = connection_->NewReturn(call);
    // Read nests its value one variant deeper than ReadOne. With contrast 1, ReadOne answers v(u
    // 1) and Read answers v(v(u 1)).
    const bool wrapTwice = call.Member() == "Read";
    if (wrapTwice) reply.Open('v', "v");
    if (behaviour_.valueType == 'u') {
      reply.Open('v', "u").AppendUint32(*behaviour_.contrast).Close();
    } else {
      reply.Open('v', "s").AppendString("high").Close();
    }
    if (wrapTwice) reply.Close();
    return connection_->Send(reply);
  }

  std::unique_ptr<Connection> connection_;
  PortalBehaviour behaviour_;
  bool named_ = false;
};

class SettingsPortalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bus_.Started()) << "dbus-daemon did not start";
    client_ = Connection::OpenAddress(bus_.Address());
    ASSERT_NE(client_, nullptr);
  }
  // Serves every end until `heard` holds `count` answers (or gives up).
  void Serve(std::vector<Connection*> others, std::size_t count) {
    // The count covers everything in `heard`, earlier answers included. More than `count` ends the
    // wait too, and the caller's comparison of the whole vector then fails.
    ServeUntil(others, [&] { return heard.size() >= count; });
  }
  // Running out of time is not reported here; callers find out from the state they check
  // afterwards.
  void ServeUntil(std::vector<Connection*> others, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      // Built anew each round, because the events a connection waits for can change once it has
      // been processed.
      std::vector<pollfd> watched{{client_->Descriptor(), client_->PollEvents(), 0}};
      for (Connection* other : others) watched.push_back({other->Descriptor(), other->PollEvents(), 0});
      // The 20 ms cap brings the loop back to `done` and the deadline on a silent bus. Every
      // connection is processed afterwards, whatever poll returned.
      poll(watched.data(), watched.size(), 20);
      client_->Process();
      for (Connection* other : others) other->Process();
    }
  }
  std::unique_ptr<SettingsPortal> Watch() {
    return std::make_unique<SettingsPortal>(*client_,
                                            [this](PortalContrast contrast) { heard.push_back(contrast); });
  }

  // Declared before client_, so the client's connection is closed before the daemon is ended.
  PrivateBus bus_;
  std::unique_ptr<Connection> client_;
  std::vector<PortalContrast> heard;
};

TEST_F(SettingsPortalTest, TheFirstAnswer) {
  struct Case {
    const char* name;
    PortalBehaviour behaviour;
    PortalContrast expected;
    std::vector<std::string> calls;
  };
  // Of the numbers only 1 means High; 0 and the unknown 7 both give Normal. An error or a text
  // value gives Unanswered, and a text from ReadOne does not lead to a try with Read.
  const Case cases[] = {
      {"high", {true, 1u, 'u'}, PortalContrast::High, {"ReadOne"}},
      {"no preference", {true, 0u, 'u'}, PortalContrast::Normal, {"ReadOne"}},
      {"a value not known yet", {true, 7u, 'u'}, PortalContrast::Normal, {"ReadOne"}},
      {"an older portal: Read, one variant more",
       {false, 1u, 'u'},
       PortalContrast::High,
       {"ReadOne", "Read"}},
      {"an older portal, normal", {false, 0u, 'u'}, PortalContrast::Normal, {"ReadOne", "Read"}},
      {"a portal without the setting", {true, std::nullopt, 'u'}, PortalContrast::Unanswered, {"ReadOne"}},
      {"a value of another type", {true, 1u, 's'}, PortalContrast::Unanswered, {"ReadOne"}},
      {"the same, from Read", {false, 1u, 's'}, PortalContrast::Unanswered, {"ReadOne", "Read"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    StandInPortal portal(bus_.Address(), c.behaviour);
    ASSERT_TRUE(portal.Ready());
    auto watch = Watch();
    Serve({&portal.Bus()}, 1);
    EXPECT_EQ(heard, std::vector<PortalContrast>{c.expected});
    EXPECT_EQ(portal.calls, c.calls);
  }
}

TEST_F(SettingsPortalTest, NoPortalIsUnanswered) {
  auto watch = Watch();
  Serve({}, 1);
  EXPECT_EQ(heard, std::vector<PortalContrast>{PortalContrast::Unanswered});
}

TEST_F(SettingsPortalTest, ChangesOfTheSettingFromThePortalOnly) {
  StandInPortal portal(bus_.Address(), {true, 0u, 'u'});
  // Same path, interface and signal as the portal; only the bus name tells the two apart.
  StandInPortal impostor(bus_.Address(), {true, 0u, 'u'}, "org.orlimet.NotThePortal");
  ASSERT_TRUE(portal.Ready() && impostor.Ready());
  auto watch = Watch();
  // The first answer has to be in before any signal is sent, so that whatever comes later in
  // `heard` stems from a signal.
  Serve({&portal.Bus(), &impostor.Bus()}, 1);
  ASSERT_EQ(heard, std::vector<PortalContrast>{PortalContrast::Normal});

  // The impostor's signal is in before its answer to a ping is.
  impostor.Emit("org.freedesktop.appearance", "contrast", 1);
  bool ponged = false;
  Message ping = client_->NewMethodCall({"org.orlimet.NotThePortal", kPath, kInterface, "Ping"});
  ASSERT_TRUE(client_->CallAsync(ping, Milliseconds(2000), [&](const CallResult&) { ponged = true; }));
  ServeUntil({&portal.Bus(), &impostor.Bus()}, [&] { return ponged; });
  ASSERT_TRUE(ponged);
  // Other settings, and the same name in another namespace, say nothing either.
  portal.Emit("org.freedesktop.appearance", "color-scheme", 1);
  // The signals to be ignored carry 1, so one let through would add a High and spoil the
  // comparison.
  portal.Emit("org.gnome.desktop.a11y.interface", "contrast", 1);
  portal.Emit("org.freedesktop.appearance", "contrast", 1);
  portal.Emit("org.freedesktop.appearance", "contrast", 0);
  // Three in all: the Normal of the first answer, then High for 1 and Normal for 0.
  Serve({&portal.Bus(), &impostor.Bus()}, 3);
  EXPECT_EQ(heard, (std::vector<PortalContrast>{PortalContrast::Normal, PortalContrast::High,
                                                PortalContrast::Normal}));
}

}  // namespace
}  // namespace session_bus
