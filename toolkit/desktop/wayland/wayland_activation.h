// SPDX-License-Identifier: MIT
// Whether a Wayland window shows itself active. A newly shown window nearly
// always becomes the active one, and many compositors (sway among them) say
// so only once its first picture is committed: that picture shows the window
// active, so no inactive frame flips to active a moment later. From the
// compositor's first activation on, and once the first picture is on the
// screen, what the compositor says counts. On the screen: a configure came
// after it, or its frame is done and the window is on an output (sway answers
// the first frame at once, before it places the window and activates it).
#pragma once

namespace toolkit {

class WaylandActivation {
 public:
  // Each step returns whether what the window shows changed.
  // A configure's states (whether they hold "activated").
  bool Configured(bool activated);
  // The first picture was committed.
  void PictureCommitted() { committed_ = true; }
  // The compositor answered the first picture's frame.
  bool FrameDone();
  // The window entered an output.
  bool EnteredOutput();
  bool ShowsActive() const { return settled_ ? activated_ : true; }

 private:
  bool Settle(bool settle);

  bool activated_ = false;  // the compositor's last word
  bool committed_ = false;
  bool frameDone_ = false;
  bool entered_ = false;
  bool settled_ = false;  // the compositor's word counts
};

}  // namespace toolkit
