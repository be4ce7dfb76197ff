// SPDX-License-Identifier: MIT
// Something the run loop serves besides the window, from the same thread:
// descriptors to wait on and a time by which it must run. The screen
// reader's bridge is one. RunForm (run_loop.h) asks for its waits before
// each wait, has the backend wait on them with its own, runs Dispatch after
// every wait, and then handles the form as after any input.
#pragma once

#include <vector>

namespace toolkit {

// A descriptor and what to wait for on it (poll's POLLIN, POLLOUT).
struct DescriptorWait {
  int descriptor;
  short events;
};

struct SideWaits {
  std::vector<DescriptorWait> descriptors;
  int timeoutMilliseconds = -1;  // none
};

class SideChannel {
 public:
  virtual ~SideChannel() = default;
  // Told once, when the window's first picture is on the screen: nothing
  // of the side channel may cost the start more than that.
  virtual void FirstPictureShown() = 0;
  // Adds its descriptors; lowers the timeout (-1: none) to its own.
  virtual void AddWaits(SideWaits& waits) = 0;
  // Handles what arrived and what is due.
  virtual void Dispatch() = 0;
};

}  // namespace toolkit
