// SPDX-License-Identifier: MIT
// A desktop's own move of the window (the window manager's, the
// compositor's, the system's move loop) takes the held button's release for
// itself. So the form hears a stand-in release as the move starts, and no
// control waits for ever on its press; should the desktop's real release
// still come, the backend drops it. One rule for every backend.
#pragma once

#include "toolkit/controls/event.h"
#include "toolkit/controls/form.h"
#include "toolkit/drawing/geometry.h"

namespace toolkit {

class MoveRelease {
 public:
  // The move has taken the button: its release is posted to the form, so the
  // form hears it once the running handler (the one that started the move)
  // has returned. position: in window coordinates.
  void Started(Form& form, MouseButton button, Point position);
  // A release from the desktop: true when it is the one the move took,
  // which the form has already heard (then the backend drops it), once.
  bool Drops(MouseButton button);
  // A press: the move is over, and no later release is the move's.
  void Pressed() { taken_ = MouseButton::None; }

 private:
  MouseButton taken_ = MouseButton::None;
};

}  // namespace toolkit
