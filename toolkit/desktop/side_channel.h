// SPDX-License-Identifier: MIT
// Something the run loop serves besides the window, from the same thread:
// the screen reader's bridge is one. RunForm (run_loop.h) tells it once
// when the first picture is on the screen, and has it register what it
// waits on in the run's descriptor registry (descriptor_registry.h), whose
// poll runs it only when one of its descriptors is ready or its time came.
#pragma once

namespace toolkit {

class DescriptorRegistry;

class SideChannel {
 public:
  virtual ~SideChannel() = default;
  // Told once, when the window's first picture is on the screen: nothing
  // of the side channel may cost the start more than that.
  virtual void FirstPictureShown() = 0;
  // Registers its descriptors and their handling for the run.
  virtual void Register(DescriptorRegistry& registry) = 0;
};

}  // namespace toolkit
