// SPDX-License-Identifier: MIT
// The run loop every desktop backend shares, so the policy after input is
// written once: each waiting event becomes the form's input and the form's
// queue runs after it; once nothing more waits, one composition and one
// present; the form's close request ends the run, and so does the session's
// end (an end signal, the desktop going away). A backend supplies only what
// is its own: handling one waiting event, copying the picture, and waiting
// on its descriptors or messages.
#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/controls/form.h"
#include "toolkit/desktop/side_channel.h"

namespace toolkit {

// What handling the next waiting event found.
enum class NextEvent { Handled, NoneWaiting, SessionEnded };

class EventSource {
 public:
  virtual ~EventSource() = default;
  // Turns the next waiting event (or, where the desktop hands them over
  // together, the waiting ones) into the form's input.
  virtual NextEvent HandleNext() = 0;
  // The run's first picture: presented at once, unless the backend puts it
  // when its window is first shown.
  virtual void ShowFirst(Form& form) { Present(form); }
  // Copies the form's picture to its window, composed where it changed.
  virtual void Present(Form& form) = 0;
  // Nothing changed in a batch: a backend whose window was exposed copies
  // the same picture again.
  virtual void Refresh() {}
  // Sleeps until an event waits or, given a timeout, until that many
  // milliseconds passed (a timer of the form is due; with none set the
  // wait is endless, so an idle window wakes for nothing); false when the
  // session ends.
  virtual bool Wait(std::optional<std::uint32_t> timeoutMs) = 0;
  // The desktop's clock in milliseconds (they wrap): the form's timers
  // count on it. By default the system's steady clock.
  virtual std::uint32_t NowMs();
  // Whether the run's first picture is on the screen yet (after the first
  // expose, where the backend puts it then).
  virtual bool PictureShown() const { return true; }
  // What Wait waits on besides the desktop: the side channel's descriptors,
  // set by RunForm before each wait (none without one).
  const std::vector<DescriptorWait>& ExtraWaits() const { return extraWaits_.descriptors; }

 private:
  friend class RunLoopSideChannel;
  SideWaits extraWaits_;
};

// A wait's timeout as poll() takes it: -1 for none.
int PollTimeout(std::optional<std::uint32_t> timeoutMs);

enum class RunEnd { Closed, SessionEnded };

// Shows the form's first picture, then feeds the form until it handled a
// close request or the session ended. While it runs the form's clock is the
// source's, and the form's timers that came due are heard after each wait.
// A side channel is told when the first picture is on the screen and served
// after every wait.
RunEnd RunForm(Form& form, EventSource& source, SideChannel* side = nullptr);

}  // namespace toolkit
