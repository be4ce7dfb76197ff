// SPDX-License-Identifier: MIT
// The form's timers on a fake clock: each is heard once when its time came,
// through the filter, the earliest first; none is due while none is set;
// the clock's wrap is no jump.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/controls/form.h"
#include "toolkit/controls/recording_form_host.h"

namespace toolkit {
namespace {

// Writes down every timer it hears; may do something more each time.
class TimedControl : public Control {
 public:
  TimedControl(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  std::function<void()> onTimer;

  void HandleEvent(const Event& event) override {
    if (event.kind != EventKind::Timer) return;
    log_.push_back(name_ + " at " + std::to_string(OwnerForm()->Now()));
    if (onTimer) onTimer();
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

class TimerTest : public ::testing::Test {
 protected:
  TimerTest() : form({100, 100}) {
    now = 1000;
    a = &form.AddChild<TimedControl>({0, 0, 10, 10}, log, "a");
    b = &form.AddChild<TimedControl>({10, 0, 10, 10}, log, "b");
  }
  void At(std::uint32_t time) {
    now = time;
    form.InputTimers();
  }

  RecordingFormHost host;
  std::uint32_t& now = host.nowMs;
  std::vector<std::string> log;
  Form form;
  ScopedFormHost hosted{form, host};
  TimedControl* a = nullptr;
  TimedControl* b = nullptr;
};

TEST_F(TimerTest, NothingIsDueWhileNoTimerIsSet) {
  EXPECT_FALSE(form.NextTimerDue());
  EXPECT_FALSE(form.TimeToNextTimer());
  At(5000);
  EXPECT_TRUE(log.empty());
}

TEST_F(TimerTest, EachTimerIsHeardOnceWhenItsTimeCameTheEarliestFirst) {
  form.SetTimer(*a, 1400);
  form.SetTimer(*b, 1050);
  EXPECT_EQ(form.NextTimerDue(), 1050u);
  EXPECT_EQ(form.TimeToNextTimer(), 50u);
  At(1049);
  EXPECT_TRUE(log.empty());
  At(1500);  // late: both, the earlier one first
  EXPECT_EQ(log, (std::vector<std::string>{"b at 1500", "a at 1500"}));
  At(2000);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_FALSE(form.NextTimerDue());
}

TEST_F(TimerTest, ATimerSetAgainWhileHeardWaitsForItsTimeAndAKilledOneIsNotHeard) {
  a->onTimer = [this] { form.SetTimer(*a, now); };  // due at once, yet not in the same round
  b->onTimer = [this] { form.KillTimer(*a); };
  form.SetTimer(*a, 1100);
  At(1100);
  EXPECT_EQ(log, (std::vector<std::string>{"a at 1100"}));
  EXPECT_EQ(form.TimeToNextTimer(), 0u);
  At(1100);
  EXPECT_EQ(log.size(), 2u);
  form.SetTimer(*a, 1300);
  form.SetTimer(*a, 1200);  // one timer a control: the later setting holds
  form.SetTimer(*b, 1150);
  At(1250);  // b stops a before a's turn
  EXPECT_EQ(log, (std::vector<std::string>{"a at 1100", "a at 1100", "b at 1250"}));
  EXPECT_FALSE(form.HasTimer(*a));
}

TEST_F(TimerTest, TheFilterSeesTimersFirstAndMayKeepThem) {
  std::vector<std::string> filtered;
  form.messageFilter = [&](Control& target, const Event& event) {
    if (event.kind == EventKind::Timer) filtered.push_back(&target == a ? "a" : "b");
    return &target == b;
  };
  form.SetTimer(*a, 1000);
  form.SetTimer(*b, 1000);
  At(1000);
  EXPECT_EQ(filtered, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(log, (std::vector<std::string>{"a at 1000"}));
}

TEST_F(TimerTest, TheClocksWrapIsNoJump) {
  now = 0xFFFFFF00u;
  form.SetTimer(*a, 0x40);  // 0x140 ms ahead, past the wrap
  EXPECT_EQ(form.TimeToNextTimer(), 0x140u);
  At(0xFFFFFFF0u);
  EXPECT_TRUE(log.empty());
  At(0x40);
  EXPECT_EQ(log, (std::vector<std::string>{"a at 64"}));
}

}  // namespace
}  // namespace toolkit
