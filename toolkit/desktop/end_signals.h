// SPDX-License-Identifier: MIT
// The signals that end a session (SIGTERM, SIGINT, SIGHUP) as a descriptor
// for a run loop's poll, for the Unix backends: blocked while the object
// lives and read from a signalfd, so that an end is an orderly event of the
// loop; the programs the link starts get them back as the program found them.
// One the program was started with ignored (nohup's SIGHUP) stays ignored:
// it is not taken, so it ends nothing.
#pragma once

#include <signal.h>

namespace toolkit {

class EndSignals {
 public:
  EndSignals();   // blocks those not ignored and opens the descriptor
  ~EndSignals();  // closes it and gives the program its mask back
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

  // -1 when the system gave no descriptor (poll then skips it).
  int Descriptor() const { return descriptor_; }
  // Takes every signal waiting, so none is left pending once the mask is
  // given back; true when one was there.
  bool Arrived();
  // In a started child, before its exec: the mask the program started with.
  void RestoreForChild() const;

 private:
  int descriptor_ = -1;
  sigset_t previousMask_{};
};

}  // namespace toolkit
