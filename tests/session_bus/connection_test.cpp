// SPDX-License-Identifier: MIT
// The session-bus client against a private bus daemon: arguments out and
// back, signals, errors, and the time limits on a bus that is missing or
// says nothing.
#include "session_bus/connection.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/session_bus/environment_setting.h"
#include "tests/session_bus/private_bus.h"

namespace session_bus {
namespace {

using Clock = std::chrono::steady_clock;

// Shared by both ends: EchoServer serves and signals from this path, and CallTo addresses its
// calls to it.
constexpr const char* kPath = "/org/orlimet/Test";
constexpr const char* kInterface = "org.orlimet.Test";

// A second connection that serves kPath on its own thread: Echo answers
// with its arguments, Silent never answers, Shout emits a signal.
class EchoServer {
 public:
  // Everything up to the thread's start runs on the constructing thread, so a test can call the
  // server as soon as this returns. When the connection can't be opened, name_ stays empty and no
  // thread is started.
  explicit EchoServer(const std::string& address) : connection_(Connection::OpenAddress(address)) {
    if (!connection_) return;
    connection_->ServeObjects(kPath, [this](Message& call) { return Answer(call); });
    // The name is known once the bus said hello: one round trip to itself.
    Message ping = connection_->NewMethodCall(
        {"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId"});
    connection_->Call(ping, Milliseconds(2000));
    name_ = connection_->UniqueName();
    // Last, because from here on the connection is used from the server's thread. name_ is not
    // written again, so Name() needs no lock.
    thread_ = std::thread([this] { Serve(); });
  }
  // The thread must end before the members it uses are destroyed. Serve looks at stop_ between
  // waits of at most 20 ms, so the join is short. With no connection there is no thread to join.
  ~EchoServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  const std::string& Name() const { return name_; }

 private:
  bool Answer(Message& call) {
    if (call.Member() == "Silent") return true;  // "answered": the caller hears nothing
    if (call.Member() == "Shout") {
      Message signal = connection_->NewSignal(kPath, kInterface, "Shouted");
      signal.AppendString("hello");
      // Sent before the return, so a caller that has its reply knows the signal is already on its
      // way.
      connection_->Send(signal);
      Message done = connection_->NewReturn(call);
      return connection_->Send(done);
    }
    // False leaves the member unanswered here, and the caller gets UnknownMethod, as
    // ErrorsComeBackByName expects.
    if (call.Member() != "Echo") return false;
    std::string text;
    std::uint32_t number = 0;
    std::int32_t signedNumber = 0;
    bool flag = false;
    std::vector<std::string> texts;
    // Arguments are read in the order the tests append them: string, uint32, int32, bool, string
    // array. The reply is built from the values read, not from the call itself, so both reading
    // and appending are exercised.
    call.ReadString(text);
    call.ReadUint32(number);
    call.ReadInt32(signedNumber);
    call.ReadBool(flag);
    call.ReadStrings(texts);
    Message reply = connection_->NewReturn(call);
    reply.AppendString(text)
        .AppendUint32(number)
        .AppendInt32(signedNumber)
        .AppendBool(flag)
        .AppendStrings(texts);
    return connection_->Send(reply);
  }
  void Serve() {
    // Process comes before the first wait, since messages already read from the socket during the
    // constructor's call would not wake poll. A false from Process ends the thread as well as
    // stop_ does.
    while (!stop_ && connection_->Process()) {
      pollfd watched{connection_->Descriptor(), connection_->PollEvents(), 0};
      poll(&watched, 1, 20);
    }
  }

  std::unique_ptr<Connection> connection_;
  std::string name_;
  std::thread thread_;
  // Written by the destroying thread while the server's thread reads it, hence atomic.
  std::atomic<bool> stop_{false};
};

// Each test gets a bus daemon and a client of its own. client_ is declared after bus_, so it is
// destroyed first, while the bus object still exists.
class SessionBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bus_.Started()) << "dbus-daemon did not start";
    client_ = Connection::OpenAddress(bus_.Address());
    ASSERT_NE(client_, nullptr);
  }
  // Only builds the call; nothing is sent until the test passes it to Call or CallAsync.
  Message CallTo(const std::string& destination, const std::string& member) {
    return client_->NewMethodCall({destination, kPath, kInterface, member});
  }

  PrivateBus bus_;
  std::unique_ptr<Connection> client_;
};

TEST_F(SessionBusTest, ArgumentsGoOutAndComeBackUnchanged) {
  EchoServer server(bus_.Address());
  ASSERT_FALSE(server.Name().empty());
  Message call = CallTo(server.Name(), "Echo");
  // Values that a wrong conversion would change: 4000000000 is above the int32 maximum of
  // 2147483647 and would come back as -294967296 if read as signed. The texts hold characters of
  // several bytes, and the array starts with an empty string.
  call.AppendString("Группа · day")
      .AppendUint32(4000000000u)
      .AppendInt32(-7)
      .AppendBool(true)
      .AppendStrings({"", "two", "три"});
  ASSERT_FALSE(call.Failed());
  CallResult result = client_->Call(call, Milliseconds(2000));
  ASSERT_TRUE(result.Ok()) << result.errorName << ": " << result.errorText;
  // One code for each argument in order: s, u, i, b, then "as" for the array of strings.
  EXPECT_EQ(result.reply.Signature(), "suibas");
  std::string text;
  std::uint32_t number = 0;
  std::int32_t signedNumber = 0;
  bool flag = false;
  std::vector<std::string> texts;
  EXPECT_TRUE(result.reply.ReadString(text));
  EXPECT_TRUE(result.reply.ReadUint32(number));
  EXPECT_TRUE(result.reply.ReadInt32(signedNumber));
  EXPECT_TRUE(result.reply.ReadBool(flag));
  EXPECT_TRUE(result.reply.ReadStrings(texts));
  EXPECT_EQ(result.reply.PeekType(), 0);  // nothing after them
  EXPECT_EQ(text, "Группа · day");
  EXPECT_EQ(number, 4000000000u);
  EXPECT_EQ(signedNumber, -7);
  EXPECT_TRUE(flag);
  EXPECT_EQ(texts, (std::vector<std::string>{"", "two", "три"}));
}

TEST_F(SessionBusTest, ReadingTheWrongTypeFailsWithoutMovingOn) {
  Message call = client_->NewMethodCall(
      {"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner"});
  call.AppendString("org.orlimet.Nobody");
  CallResult result = client_->Call(call, Milliseconds(2000));
  ASSERT_TRUE(result.Ok()) << result.errorText;
  // The reply holds a single boolean, so reading a string must fail and leave that boolean to be
  // read next.
  std::string text;
  EXPECT_FALSE(result.reply.ReadString(text));
  EXPECT_EQ(result.reply.PeekType(), 'b');
  // Starts true so that the false expected below can only come from the reply.
  bool owned = true;
  EXPECT_TRUE(result.reply.ReadBool(owned));
  EXPECT_FALSE(owned);
}

TEST_F(SessionBusTest, ErrorsComeBackByName) {
  EchoServer server(bus_.Address());
  struct Case {
    std::string destination;
    std::string member;
    std::string error;
  };
  // Two different sources of an error: the bus daemon answers for a name nobody owns, and the
  // server's end answers for a member that Answer turns down.
  const Case cases[] = {
      {"org.orlimet.Nobody", "Echo", "org.freedesktop.DBus.Error.ServiceUnknown"},
      {server.Name(), "NoSuchMethod", "org.freedesktop.DBus.Error.UnknownMethod"},
  };
  for (const Case& c : cases) {
    Message call = CallTo(c.destination, c.member);
    CallResult result = client_->Call(call, Milliseconds(2000));
    EXPECT_FALSE(result.Ok()) << c.member;
    EXPECT_EQ(result.errorName, c.error) << c.member;
  }
}

TEST_F(SessionBusTest, AnUnansweredCallEndsAtItsLimit) {
  EchoServer server(bus_.Address());
  Message call = CallTo(server.Name(), "Silent");
  const auto start = Clock::now();
  CallResult result = client_->Call(call, Milliseconds(150));
  EXPECT_FALSE(result.Ok());
  // Running out of time is reported like other errors, with a name; which name is left open here.
  EXPECT_FALSE(result.errorName.empty());
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
  // The connection still works afterwards.
  Message echo = CallTo(server.Name(), "Echo");
  echo.AppendString("").AppendUint32(0).AppendInt32(0).AppendBool(false).AppendStrings({});
  EXPECT_TRUE(client_->Call(echo, Milliseconds(2000)).Ok());
}

TEST_F(SessionBusTest, AnAsynchronousCallHearsItsReplyFromProcess) {
  EchoServer server(bus_.Address());
  Message call = CallTo(server.Name(), "Silent");
  int heard = 0;
  std::string error;
  // The callback runs inside Process on this thread, so heard and error need no lock. Silent sends
  // no reply, so what it hears is the end of the 100 ms limit.
  ASSERT_TRUE(client_->CallAsync(call, Milliseconds(100), [&](const CallResult& result) {
    ++heard;
    error = result.errorName;
  }));
  const auto deadline = Clock::now() + std::chrono::seconds(3);
  while (heard == 0 && Clock::now() < deadline) {
    pollfd watched{client_->Descriptor(), client_->PollEvents(), 0};
    // The wait comes from the connection, because the call's limit passes without any bytes
    // arriving to wake poll.
    poll(&watched, 1, client_->TimeoutMilliseconds());
    client_->Process();
  }
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(error.empty());
}

TEST_F(SessionBusTest, WatchedSignalsArrive) {
  EchoServer server(bus_.Address());
  std::vector<std::string> heard;
  // Watched before Shout is called, or the signal could pass before the bus has the rule.
  ASSERT_TRUE(
      client_->Watch(std::string("type='signal',interface='") + kInterface + "'", [&](Message& signal) {
        std::string text;
        signal.ReadString(text);
        heard.push_back(signal.Member() + ":" + text);
      }));
  Message call = CallTo(server.Name(), "Shout");
  ASSERT_TRUE(client_->Call(call, Milliseconds(2000)).Ok());
  const auto deadline = Clock::now() + std::chrono::seconds(3);
  while (heard.empty() && Clock::now() < deadline) {
    pollfd watched{client_->Descriptor(), client_->PollEvents(), 0};
    // Bounded, as the signal may already have been read in during the call above; Process must
    // then run without new input.
    poll(&watched, 1, 50);
    client_->Process();
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"Shouted:hello"}));
}

TEST(SessionBusLimits, ABusThatNeverAnswersCostsOnlyTheLimit) {
  test_support::TemporaryFolder folder;
  SilentSocket silent(folder.Path().string() + "/quiet");
  const auto start = Clock::now();
  auto connection = Connection::OpenAddress(silent.Address());
  // Either outcome is accepted: no connection, or one whose call fails. The clock started before
  // opening, so time spent there counts too.
  if (connection) {
    Message call = connection->NewMethodCall(
        {"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId"});
    CallResult result = connection->Call(call, Milliseconds(150));
    EXPECT_FALSE(result.Ok());
  }
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
}

TEST(SessionBusLimits, AMissingBusIsNoConnection) {
  std::string error;
  EXPECT_EQ(Connection::OpenAddress("unix:path=/nonexistent/orlimet/bus", &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(SessionBusLimits, WithoutASessionBusSaysSoAtOnce) {
  test_support::TemporaryFolder empty;
  EnvironmentSetting address("DBUS_SESSION_BUS_ADDRESS", nullptr);
  // An empty folder closes the second way to a bus, the socket named "bus" in the runtime folder,
  // after the address is unset above.
  EnvironmentSetting runtime("XDG_RUNTIME_DIR", empty.Path().string().c_str());
  std::string error;
  EXPECT_EQ(Connection::OpenSession(&error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(SessionBusLimits, TheSessionBusIsTheOneTheEnvironmentNames) {
  PrivateBus bus;
  ASSERT_TRUE(bus.Started());
  test_support::TemporaryFolder empty;
  for (const bool named : {true, false}) {
    // Named by its address, or found as $XDG_RUNTIME_DIR/bus.
    EnvironmentSetting address("DBUS_SESSION_BUS_ADDRESS", named ? bus.Address().c_str() : nullptr);
    // Just one of the two ways leads to the bus in each round: with the address set the runtime
    // folder is empty, and without it the folder is the one holding the bus's socket.
    EnvironmentSetting folder("XDG_RUNTIME_DIR",
                              named ? empty.Path().string().c_str() : bus.Folder().c_str());
    auto session = Connection::OpenSession();
    ASSERT_NE(session, nullptr) << named;
    Message call = session->NewMethodCall(
        {"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner"});
    // The daemon owns this name itself, so a true answer shows that a working bus was reached.
    call.AppendString("org.freedesktop.DBus");
    CallResult result = session->Call(call, Milliseconds(2000));
    ASSERT_TRUE(result.Ok()) << result.errorName << ": " << result.errorText;
    bool owned = false;
    EXPECT_TRUE(result.reply.ReadBool(owned));
    EXPECT_TRUE(owned);
  }
}

}  // namespace
}  // namespace session_bus
