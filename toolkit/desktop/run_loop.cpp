// SPDX-License-Identifier: MIT
// The shared run loop: a burst of events costs one composition and one
// present, and nothing is handled after the close request.
#include "toolkit/desktop/run_loop.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace toolkit {

namespace {

// Every waiting event, the queue run after each; false when the run ends.
bool HandleWaiting(Form& form, EventSource& source, RunEnd& end) {
  for (;;) {
    const NextEvent next = source.HandleNext();
    if (next == NextEvent::SessionEnded) {
      end = RunEnd::SessionEnded;
      return false;
    }
    if (next == NextEvent::NoneWaiting) return true;
    form.DrainQueue();
    if (form.CloseRequested()) {
      end = RunEnd::Closed;
      return false;
    }
  }
}

}  // namespace

std::uint32_t EventSource::NowMs() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int PollTimeout(std::optional<std::uint32_t> timeoutMs) {
  if (!timeoutMs) return -1;
  return static_cast<int>(std::min<std::uint32_t>(*timeoutMs, std::numeric_limits<int>::max()));
}

namespace {

// The earlier of two waits' timeouts.
std::optional<std::uint32_t> Earlier(std::optional<std::uint32_t> timeoutMs, int sideMs) {
  if (sideMs < 0) return timeoutMs;
  const auto side = static_cast<std::uint32_t>(sideMs);
  return timeoutMs ? std::min(*timeoutMs, side) : side;
}

}  // namespace

// The side channel's part of each turn of the loop.
class RunLoopSideChannel {
 public:
  RunLoopSideChannel(SideChannel* side, EventSource& source) : side_(side), source_(source) {}
  // Before a wait: told of the first picture once, then its waits are taken.
  std::optional<std::uint32_t> BeforeWait(std::optional<std::uint32_t> timeoutMs) {
    if (side_ == nullptr) return timeoutMs;
    if (!told_ && source_.PictureShown()) {
      told_ = true;
      side_->FirstPictureShown();
    }
    source_.extraWaits_ = SideWaits();
    side_->AddWaits(source_.extraWaits_);
    return Earlier(timeoutMs, source_.extraWaits_.timeoutMilliseconds);
  }
  // After a wait: what arrived for it is handled, as input.
  void AfterWait() {
    if (side_ != nullptr) side_->Dispatch();
  }

 private:
  SideChannel* side_;
  EventSource& source_;
  bool told_ = false;
};

namespace {

RunEnd RunWithClock(Form& form, EventSource& source, SideChannel* side) {
  RunLoopSideChannel served(side, source);
  source.ShowFirst(form);
  RunEnd end = RunEnd::Closed;
  while (HandleWaiting(form, source, end)) {
    if (form.NeedsComposition()) {
      source.Present(form);
    } else {
      source.Refresh();
    }
    if (!source.Wait(served.BeforeWait(form.TimeToNextTimer()))) return RunEnd::SessionEnded;
    // Timers and a reader's actions are input too: the queue runs after
    // them, and a close they asked for ends the run.
    served.AfterWait();
    form.InputTimers();
    form.DrainQueue();
    if (form.CloseRequested()) return RunEnd::Closed;
  }
  return end;
}

}  // namespace

RunEnd RunForm(Form& form, EventSource& source, SideChannel* side) {
  auto formerClock = std::move(form.clock);
  form.clock = [&source] { return source.NowMs(); };
  const RunEnd end = RunWithClock(form, source, side);
  form.clock = std::move(formerClock);
  return end;
}

}  // namespace toolkit
