// SPDX-License-Identifier: MIT
// The accessibility question over the bus's wire format, against a private
// bus daemon and a stand-in for at-spi2-core's org.a11y.Bus.
#include "session_bus/accessibility_status.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <thread>

#include "session_bus/connection.h"
#include "tests/session_bus/private_bus.h"

namespace session_bus {
namespace {

using Clock = std::chrono::steady_clock;

// org.a11y.Bus with the status it is given; Announce sends PropertiesChanged.
class StatusStandIn {
 public:
  StatusStandIn(const std::string& address, bool enabled) : enabled_(enabled) {
    connection_ = Connection::OpenAddress(address);
    // The handler is in place before the name is requested, so a caller that finds the name also
    // finds the object. Returning false leaves a call other than GetAll unhandled.
    connection_->ServeObjects("/org/a11y/bus", [this](Message& call) {
      if (call.Member() != "GetAll") return false;
      Message reply = connection_->NewReturn(call);
      reply.Open('a', "{sv}");
      // A property of another type first: read past, not misread.
      reply.Open('e', "sv").AppendString("Version").Open('v', "(sas)").Open('r', "sas").AppendString("x");
      // The three Close calls end the struct, the variant and the dictionary entry, innermost
      // first. The array around the entries stays open until the last property is in.
      reply.AppendStrings({"a", "b"}).Close().Close().Close();
      reply.Open('e', "sv").AppendString("IsEnabled").Open('v', "b").AppendBool(enabled_).Close().Close();
      reply.Open('e', "sv")
          .AppendString("ScreenReaderEnabled")
          .Open('v', "b")
          .AppendBool(false)
          .Close()
          .Close();
      reply.Close();
      return connection_->Send(reply);
    });
    named_ = connection_->RequestName("org.a11y.Bus", Milliseconds(2000));
  }
  bool Named() const { return named_; }
  void Announce(bool screenReader) {
    Message signal =
        connection_->NewSignal("/org/a11y/bus", "org.freedesktop.DBus.Properties", "PropertiesChanged");
    signal.AppendString("org.a11y.Status").Open('a', "{sv}");
    signal.Open('e', "sv")
        .AppendString("ScreenReaderEnabled")
        .Open('v', "b")
        .AppendBool(screenReader)
        .Close()
        .Close();
    // The signal's third argument is the list of invalidated properties. It is empty here but has
    // to be present for the signature to be sa{sv}as.
    signal.Close().AppendStrings({});
    connection_->Send(signal);
    // Sends the signal out now, without waiting for the next Serve.
    connection_->Flush(Milliseconds(1000));
  }
  void Serve(Clock::duration during) {
    const auto until = Clock::now() + during;
    while (Clock::now() < until && connection_->Process()) {
      pollfd watched{connection_->Descriptor(), connection_->PollEvents(), 0};
      poll(&watched, 1, 10);
    }
  }

 private:
  std::unique_ptr<Connection> connection_;
  bool enabled_;
  bool named_ = false;
};

// Runs the question's loop until done or a few seconds passed; false when it gave up.
template <class Done>
bool RunUntil(AccessibilityStatus& status, Done done, StatusStandIn* standIn = nullptr) {
  const auto until = Clock::now() + std::chrono::seconds(5);
  while (Clock::now() < until) {
    // Both ends share this thread and take turns; without this step the question would wait for an
    // answer nobody sends.
    if (standIn) standIn->Serve(std::chrono::milliseconds(5));
    pollfd watched{status.Descriptor(), status.PollEvents(), 0};
    // The short wait lets Process run even when nothing arrives, so that it can notice its time
    // limit.
    poll(&watched, 1, 10);
    // Checked before done, so a pass in which Process gives up counts as failure even if done has
    // just become true.
    if (!status.Process()) return false;
    if (done()) return true;
  }
  return false;
}

TEST(AccessibilityStatus, ReadsTheStatusAndHearsItChange) {
  PrivateBus bus;
  ASSERT_TRUE(bus.Started());
  for (bool enabled : {false, true}) {
    StatusStandIn standIn(bus.Address(), enabled);
    ASSERT_TRUE(standIn.Named());
    auto status = AccessibilityStatus::AskAt(bus.Folder() + "/bus", std::chrono::seconds(5));
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(RunUntil(
        *status, [&] { return status->Answered(); }, &standIn));
    EXPECT_EQ(status->Enabled(), enabled);
    // The change can be seen only from a status that starts as false. IsEnabled is still false
    // here, so the announced screen reader alone must turn Enabled on.
    if (!enabled) {
      standIn.Announce(true);  // a screen reader started later
      EXPECT_TRUE(RunUntil(
          *status, [&] { return status->Enabled(); }, &standIn));
    }
  }
}

TEST(AccessibilityStatus, NoAccessibilityBusIsAnAnswerOfNo) {
  PrivateBus bus;
  ASSERT_TRUE(bus.Started());
  auto status = AccessibilityStatus::AskAt(bus.Folder() + "/bus", std::chrono::seconds(5));
  ASSERT_NE(status, nullptr);
  ASSERT_TRUE(RunUntil(*status, [&] { return status->Answered(); }));
  EXPECT_FALSE(status->Enabled());
}

TEST(AccessibilityStatus, ABusThatSaysNothingIsGivenUpAtTheLimit) {
  test_support::TemporaryFolder folder;
  SilentSocket silent(folder.Path().string() + "/quiet");
  auto status = AccessibilityStatus::AskAt(folder.Path().string() + "/quiet", std::chrono::milliseconds(100));
  ASSERT_NE(status, nullptr);
  const auto start = Clock::now();
  // The condition is never true, so RunUntil returns false either when Process gives up or after
  // its own five seconds. The three-second bound below tells the two apart.
  EXPECT_FALSE(RunUntil(*status, [] { return false; }));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
  // With no socket at all there is no object to wait on: AskAt itself returns null.
  EXPECT_EQ(AccessibilityStatus::AskAt(folder.Path().string() + "/none", std::chrono::milliseconds(100)),
            nullptr);
}

// The first usable unix entry of a semicolon-separated list wins, and its keys may come in either
// order. An abstract socket is marked by a leading @. A path with percent escapes is not decoded
// but gives an empty result, as an address without a unix socket does.
TEST(AccessibilityStatus, TheSocketOfAnAddress) {
  struct Case {
    const char* address;
    const char* socket;
  };
  const Case cases[] = {
      {"unix:path=/run/user/1000/bus", "/run/user/1000/bus"},
      {"unix:path=/tmp/b,guid=0123", "/tmp/b"},
      {"unix:guid=0123,abstract=/tmp/dbus-x", "@/tmp/dbus-x"},
      {"tcp:host=localhost,port=1;unix:path=/tmp/second", "/tmp/second"},
      {"unix:path=/tmp/with%20space", ""},
      {"tcp:host=localhost,port=1", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AccessibilityStatus::SocketOfAddress(c.address), c.socket) << c.address;
}

}  // namespace
}  // namespace session_bus
