// SPDX-License-Identifier: MIT
#include "toolkit/desktop/end_signals.h"

#include <sys/signalfd.h>
#include <unistd.h>

namespace toolkit {

EndSignals::EndSignals() {
  sigset_t ends;
  sigemptyset(&ends);
  sigaddset(&ends, SIGTERM);
  sigaddset(&ends, SIGINT);
  sigaddset(&ends, SIGHUP);
  // Blocked before signalfd, because an unblocked signal would still take its default action and
  // end the process instead of waiting to be read.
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
