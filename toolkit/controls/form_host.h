// SPDX-License-Identifier: MIT
// What a form needs of the desktop it runs on, in one place: the clock its
// timers count on, the key-repeat delay a held scroll-bar arrow waits, and
// the two changes the desktop shows for it (the pointer's shape, an open
// pop-up's hold on the pointer). The shared run loop installs its event
// source as the host for the run (ScopedFormHost); tests install a
// RecordingFormHost (recording_form_host.h). With none installed the form
// counts on the system's steady clock and the classic delay.
#pragma once

#include <cstdint>

#include "toolkit/controls/control.h"

namespace toolkit {

class Form;

class FormHost {
 public:
  virtual ~FormHost() = default;
  // Milliseconds that wrap; the form's timers are due by this clock.
  virtual std::uint32_t NowMs() = 0;
  // How long a held key waits before it repeats, as the desktop says.
  virtual std::uint32_t KeyRepeatDelayMs() = 0;
  // The pointer's shape over the window changed; the desktop shows it.
  virtual void CursorChanged(CursorShape shape) = 0;
  // A pop-up opened or closed: while one is open, the desktop gives the
  // window every press of the pointer, outside it too (a grab, the mouse
  // capture), so that a press anywhere closes it.
  virtual void PopupChanged(bool open) = 0;
};

// Makes host the form's while it lives, then gives the form back the host
// it had before.
class ScopedFormHost {
 public:
  ScopedFormHost(Form& form, FormHost& host);
  ~ScopedFormHost();
  ScopedFormHost(const ScopedFormHost&) = delete;
  ScopedFormHost& operator=(const ScopedFormHost&) = delete;

 private:
  Form& form_;
  FormHost* previous_;
};

}  // namespace toolkit
