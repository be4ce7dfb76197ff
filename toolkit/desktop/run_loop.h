// SPDX-License-Identifier: MIT
// The run loop every desktop backend shares, so the policy after input is
// written once: the backend hands each waiting event to the form
// (Form::Receive, which refuses input once a close is requested and runs
// the queue after each event); once nothing more waits, one composition and
// one present; the form's close request ends the run, and so does the
// session's end (an end signal, the desktop going away). The loop owns the
// run's descriptor registry (descriptor_registry.h), where the backend and
// the side channel register what they wait on, and installs the event
// source as the form's host (form_host.h) for the run. A backend supplies
// only what is its own: translating its events, copying the picture, and
// its wait.
#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/controls/form.h"
#include "toolkit/controls/form_host.h"
#include "toolkit/desktop/side_channel.h"

namespace toolkit {

class DescriptorRegistry;

// What handling the next waiting event found.
enum class NextEvent { Handled, NoneWaiting, SessionEnded };

// A desktop's events for one run, and the form's host while it runs.
class EventSource : public FormHost {
 public:
  // Hands the next waiting event (or, where the desktop hands them over
  // together, the waiting ones) to the form, each through Form::Receive.
  virtual NextEvent HandleNext() = 0;
  // The run's first picture: presented at once, unless the backend puts it
  // when its window is first shown.
  virtual void ShowFirst(Form& form) { Present(form); }
  // Copies the form's picture to its window, composed where it changed.
  virtual void Present(Form& form) = 0;
  // Nothing changed in a batch: a backend whose window was exposed copies
  // the same picture again.
  virtual void Refresh() {}
  // Registers the descriptors its events come on (the connection, the end
  // signals), once, before the first picture; none by default.
  virtual void Register(DescriptorRegistry& /*registry*/) {}
  // Sleeps until an event waits or, given a timeout, until that many
  // milliseconds passed (a timer of the form is due; with none set the
  // wait is endless, so an idle window wakes for nothing): a Unix backend
  // polls the registry once. False when the session ends.
  virtual bool Wait(DescriptorRegistry& registry, std::optional<std::uint32_t> timeoutMs) = 0;
  // Whether the run's first picture is on the screen yet (after the first
  // expose, where the backend puts it then).
  virtual bool PictureShown() const { return true; }

  // --- the form's host: by default the system's steady clock, the classic
  // key-repeat delay, and nothing shown for the cursor or a pop-up ---
  std::uint32_t NowMs() override;
  std::uint32_t KeyRepeatDelayMs() override { return 400; }
  void CursorChanged(CursorShape /*shape*/) override {}
  void PopupChanged(bool /*open*/) override {}
};

enum class RunEnd { Closed, SessionEnded };

// Shows the form's first picture, then feeds the form until it handled a
// close request or the session ended. While it runs the source is the
// form's host, and the form's timers that came due are heard after each
// wait. A side channel is told when the first picture is on the screen and
// registered for the run.
RunEnd RunForm(Form& form, EventSource& source, SideChannel* side = nullptr);

}  // namespace toolkit
