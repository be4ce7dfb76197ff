// SPDX-License-Identifier: MIT
// The run loop's descriptor registry: a callback runs only after a poll
// that found its own descriptor ready, a changing registrant (the reader's
// bridge) only when one of its descriptors was ready or its timeout came,
// and the poll waits no longer than the earliest timeout. Readiness comes
// from real pipes; the timeouts from a poll of the test's own, so nothing
// here waits on the clock.
#include "toolkit/desktop/descriptor_registry.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace toolkit {
namespace {

class Pipe {
 public:
  Pipe() { EXPECT_EQ(pipe(ends_), 0); }
  ~Pipe() {
    close(ends_[0]);
    close(ends_[1]);
  }
  int ReadEnd() const { return ends_[0]; }
  void Fill() const { ASSERT_EQ(write(ends_[1], "x", 1), 1); }

 private:
  int ends_[2] = {-1, -1};
};

TEST(DescriptorRegistryTest, OnlyTheCallbacksOfReadyDescriptorsRunInTheOrderTheyWereAdded) {
  Pipe first, second, third;
  std::vector<std::string> ran;
  DescriptorRegistry registry;
  registry.Add(first.ReadEnd(), POLLIN, [&] { ran.push_back("first"); });
  registry.Add(second.ReadEnd(), POLLIN, [&] { ran.push_back("second"); });
  registry.Add(-1, POLLIN, [&] { ran.push_back("none"); });  // a descriptor the system gave none of
  registry.Add(third.ReadEnd(), POLLIN, [&] { ran.push_back("third"); });
  third.Fill();
  first.Fill();
  EXPECT_EQ(registry.Poll(std::nullopt), DescriptorRegistry::Polled::Woken);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
  ran.clear();
  EXPECT_EQ(registry.Poll(0), DescriptorRegistry::Polled::Woken);  // still readable: nothing was read
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
}

TEST(DescriptorRegistryTest, AChangingRegistrantIsAskedBeforeEachPollAndRunOnlyWhenItsOwnDescriptorIsReady) {
  Pipe connection, bus;
  int asked = 0;
  int served = 0;
  bool busWatched = false;
  DescriptorRegistry registry;
  registry.Add(connection.ReadEnd(), POLLIN, [] {});
  registry.AddChanging(
      [&](DescriptorWaits& waits) {
        ++asked;
        if (busWatched) waits.descriptors.push_back({bus.ReadEnd(), POLLIN});
      },
      [&] { ++served; });
  connection.Fill();
  bus.Fill();  // ready, but not yet one of its waits
  registry.Poll(std::nullopt);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(served, 0);  // the window's events woke the loop, not the bridge's
  busWatched = true;
  registry.Poll(std::nullopt);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(served, 1);
}

// A poll of the test's own: it records the timeout it was given, finds
// `readyDescriptor` ready if it is there, and otherwise times out.
struct RecordedPoll {
  std::vector<int> timeouts;
  int readyDescriptor = -2;
  int failure = 0;  // an errno to fail with

  DescriptorRegistry::PollFunction Function() {
    return [this](std::vector<PolledDescriptor>& descriptors, int timeoutMs) {
      timeouts.push_back(timeoutMs);
      if (failure != 0) {
        errno = failure;
        return -1;
      }
      int ready = 0;
      for (PolledDescriptor& descriptor : descriptors) {
        if (descriptor.descriptor == readyDescriptor) {
          descriptor.revents = POLLIN;
          ++ready;
        }
      }
      return ready;
    };
  }
};

TEST(DescriptorRegistryTest, ThePollWaitsTheEarliestTimeoutAndARegistrantRunsWhenItsOwnCame) {
  struct Case {
    const char* name;
    std::optional<std::uint32_t> loopMs;  // the form's next timer
    int registrantMs;                     // the bridge's call limit (-1: none)
    int readyDescriptor;                  // what the poll finds ready
    int expectedTimeout;
    bool served;
  };
  constexpr int kWindow = 10, kBus = 11;
  const Case cases[] = {
      {"the bridge's limit comes first", 100u, 30, -2, 30, true},
      {"the form's timer comes first", 10u, 30, -2, 10, false},
      {"no timer: the bridge's limit", std::nullopt, 30, -2, 30, true},
      {"neither: endless", std::nullopt, -1, kWindow, -1, false},
      {"the same time", 30u, 30, -2, 30, true},
      {"the window woke the loop first", 100u, 30, kWindow, 30, false},
      {"the bridge's socket is ready", 100u, 30, kBus, 30, true},
      {"due at once, with the window ready too", 100u, 0, kWindow, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedPoll poll;
    poll.readyDescriptor = c.readyDescriptor;
    int served = 0;
    DescriptorRegistry registry(poll.Function());
    registry.Add(kWindow, POLLIN, [] {});
    registry.AddChanging(
        [&](DescriptorWaits& waits) {
          waits.descriptors.push_back({kBus, POLLIN});
          waits.timeoutMilliseconds = c.registrantMs;
        },
        [&] { ++served; });
    const DescriptorRegistry::Polled polled = registry.Poll(c.loopMs);
    EXPECT_EQ(poll.timeouts, std::vector<int>{c.expectedTimeout});
    EXPECT_EQ(served, c.served ? 1 : 0);
    EXPECT_EQ(polled, c.readyDescriptor == -2 ? DescriptorRegistry::Polled::TimedOut
                                              : DescriptorRegistry::Polled::Woken);
  }
}

TEST(DescriptorRegistryTest, AnInterruptedPollWakesWithNothingRunAndAFailedOneSaysSo) {
  for (const int failure : {EINTR, EBADF}) {
    SCOPED_TRACE(failure);
    RecordedPoll poll;
    poll.failure = failure;
    bool ran = false;
    DescriptorRegistry registry(poll.Function());
    registry.Add(3, POLLIN, [&] { ran = true; });
    registry.AddChanging([](DescriptorWaits& waits) { waits.timeoutMilliseconds = 0; }, [&] { ran = true; });
    EXPECT_EQ(registry.Poll(5u),
              failure == EINTR ? DescriptorRegistry::Polled::Woken : DescriptorRegistry::Polled::Failed);
    EXPECT_FALSE(ran);
  }
}

TEST(DescriptorRegistryTest, ATimeoutTooLongForPollIsCutToTheLongestItTakes) {
  RecordedPoll poll;
  DescriptorRegistry registry(poll.Function());
  registry.Poll(0xFFFFFFFFu);
  EXPECT_EQ(poll.timeouts, std::vector<int>{2147483647});
}

}  // namespace
}  // namespace toolkit
