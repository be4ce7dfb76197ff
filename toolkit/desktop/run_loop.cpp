// SPDX-License-Identifier: MIT
// The shared run loop: a burst of events costs one composition and one
// present, and nothing is handled after the close request.
#include "toolkit/desktop/run_loop.h"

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

RunEnd RunForm(Form& form, EventSource& source) {
  source.ShowFirst(form);
  RunEnd end = RunEnd::Closed;
  while (HandleWaiting(form, source, end)) {
    if (form.NeedsComposition()) {
      source.Present(form);
    } else {
      source.Refresh();
    }
    if (!source.Wait()) return RunEnd::SessionEnded;
  }
  return end;
}

}  // namespace toolkit
