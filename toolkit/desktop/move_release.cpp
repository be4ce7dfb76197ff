// SPDX-License-Identifier: MIT
// The stand-in release of a desktop's move, and the real one dropped.
#include "toolkit/desktop/move_release.h"

namespace toolkit {

void MoveRelease::Started(Form& form, MouseButton button, Point position) {
  if (button == MouseButton::None) return;
  taken_ = button;
  form.Post([&form, button, position] { form.InputMouseUp(button, position); });
}

bool MoveRelease::Drops(MouseButton button) {
  if (button == MouseButton::None || button != taken_) return false;
  taken_ = MouseButton::None;
  return true;
}

}  // namespace toolkit
