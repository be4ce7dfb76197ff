// SPDX-License-Identifier: MIT
// The shared run loop: a burst of events costs one composition and one
// present, and nothing is handled after the close request.
#include "toolkit/desktop/run_loop.h"

#include <chrono>

#include "toolkit/desktop/descriptor_registry.h"

namespace toolkit {

namespace {

// Every waiting event; false when the run ends.
bool HandleWaiting(Form& form, EventSource& source, RunEnd& end) {
  for (;;) {
    const NextEvent next = source.HandleNext();
    if (form.CloseRequested()) {
      end = RunEnd::Closed;
      return false;
    }
    if (next == NextEvent::SessionEnded) {
      end = RunEnd::SessionEnded;
      return false;
    }
    if (next == NextEvent::NoneWaiting) return true;
  }
}

// The side channel hears of the first picture once it is on the screen,
// before the wait that follows it, and never before.
class FirstPictureNotice {
 public:
  FirstPictureNotice(SideChannel* side, const EventSource& source) : side_(side), source_(source) {}
  void BeforeWait() {
    if (side_ == nullptr || told_ || !source_.PictureShown()) return;
    told_ = true;
    side_->FirstPictureShown();
  }

 private:
  SideChannel* side_;
  const EventSource& source_;
  bool told_ = false;
};

}  // namespace

std::uint32_t EventSource::NowMs() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

RunEnd RunForm(Form& form, EventSource& source, SideChannel* side) {
  ScopedFormHost host(form, source);
  DescriptorRegistry registry;
  source.Register(registry);
  if (side != nullptr) side->Register(registry);
  FirstPictureNotice notice(side, source);
  source.ShowFirst(form);
  RunEnd end = RunEnd::Closed;
  while (HandleWaiting(form, source, end)) {
    if (form.NeedsComposition()) {
      source.Present(form);
    } else {
      source.Refresh();
    }
    notice.BeforeWait();
    if (!source.Wait(registry, form.TimeToNextTimer())) return RunEnd::SessionEnded;
    // Timers are input too, and so are a reader's actions heard in the
    // wait: the queue runs after them, and a close they asked for ends the
    // run.
    if (!form.Receive([&form] { form.InputTimers(); })) return RunEnd::Closed;
  }
  return end;
}

}  // namespace toolkit
