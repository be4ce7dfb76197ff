// SPDX-License-Identifier: MIT
#include "toolkit/desktop/wayland/wayland_activation.h"

namespace toolkit {

// Settling is one-way, and it changes what shows only if the compositor's last word was inactive.
bool WaylandActivation::Settle(bool settle) {
  const bool before = ShowsActive();
  if (settle) settled_ = true;
  return ShowsActive() != before;
}

bool WaylandActivation::Configured(bool activated) {
  const bool before = ShowsActive();
  activated_ = activated;
  // An inactive configure before the first commit settles nothing, so the window still shows
  // active.
  if (activated || committed_) settled_ = true;
  return ShowsActive() != before;
}

bool WaylandActivation::FrameDone() {
  frameDone_ = true;
  // Whichever of FrameDone and EnteredOutput comes second settles.
  return Settle(entered_);
}

bool WaylandActivation::EnteredOutput() {
  entered_ = true;
  return Settle(frameDone_);
}

}  // namespace toolkit
