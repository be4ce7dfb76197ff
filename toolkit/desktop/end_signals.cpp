// SPDX-License-Identifier: MIT
#include "toolkit/desktop/end_signals.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <initializer_list>

namespace toolkit {

// A blocked signal is kept pending even while ignored, and the descriptor
// would read it: an ignored one is left out.
EndSignals::EndSignals() {
  sigset_t ends;
  sigemptyset(&ends);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction found {};
    if (sigaction(signal, nullptr, &found) == 0 && found.sa_handler == SIG_IGN) continue;
    sigaddset(&ends, signal);
  }
  sigprocmask(SIG_BLOCK, &ends, &previousMask_);
  descriptor_ = signalfd(-1, &ends, SFD_CLOEXEC | SFD_NONBLOCK);
}

EndSignals::~EndSignals() {
  if (descriptor_ >= 0) close(descriptor_);
  sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
}

bool EndSignals::Arrived() {
  if (descriptor_ < 0) return false;
  signalfd_siginfo taken{};
  // The descriptor is non-blocking, so read fails once nothing is pending, which ends the loop
  // instead of stalling the caller.
  bool arrived = false;
  while (read(descriptor_, &taken, sizeof taken) == static_cast<ssize_t>(sizeof taken)) arrived = true;
  return arrived;
}

void EndSignals::RestoreForChild() const {
  sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
}

}  // namespace toolkit
