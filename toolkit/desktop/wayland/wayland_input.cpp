#include "toolkit/desktop/wayland/wayland_input.h"

#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <cmath>
#include <cstdlib>

#include "encoding/cp1251.h"

namespace toolkit {

MouseButton MouseButtonFromEvdev(std::uint32_t code) {
  switch (code) {
    case BTN_LEFT:
      return MouseButton::Left;
    case BTN_RIGHT:
      return MouseButton::Right;
    case BTN_MIDDLE:
      return MouseButton::Middle;
    default:
      return MouseButton::None;
  }
}

Key KeyFromKeysym(std::uint32_t keysym) {
  switch (keysym) {
    case XKB_KEY_Tab:
    case XKB_KEY_ISO_Left_Tab:  // Shift+Tab
    case XKB_KEY_KP_Tab:
      return Key::Tab;
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter:
      return Key::Enter;
    case XKB_KEY_Escape:
      return Key::Escape;
    case XKB_KEY_Up:
    case XKB_KEY_KP_Up:
      return Key::Up;
    case XKB_KEY_Down:
    case XKB_KEY_KP_Down:
      return Key::Down;
    case XKB_KEY_Left:
    case XKB_KEY_KP_Left:
      return Key::Left;
    case XKB_KEY_Right:
    case XKB_KEY_KP_Right:
      return Key::Right;
    case XKB_KEY_Home:
    case XKB_KEY_KP_Home:
      return Key::Home;
    case XKB_KEY_End:
    case XKB_KEY_KP_End:
      return Key::End;
    case XKB_KEY_Page_Up:
    case XKB_KEY_KP_Page_Up:
      return Key::PageUp;
    case XKB_KEY_Page_Down:
    case XKB_KEY_KP_Page_Down:
      return Key::PageDown;
    case XKB_KEY_F4:
      return Key::F4;
    case XKB_KEY_space:
    case XKB_KEY_KP_Space:
      return Key::Space;
    default:
      return Key::Other;
  }
}

std::uint32_t CharacterFromKey(std::uint32_t keysym, std::uint32_t character, unsigned modifiers) {
  if (modifiers & (kModifierCtrl | kModifierAlt)) return 0;
  switch (keysym) {
    case XKB_KEY_Escape:
      return 27;
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter:
      return 13;
    case XKB_KEY_Tab:
    case XKB_KEY_ISO_Left_Tab:
    case XKB_KEY_KP_Tab:
      return 9;
    case XKB_KEY_BackSpace:
      return 8;
    default:
      break;
  }
  if (character < 0x20 || (character >= 0x7F && character < 0xA0)) return 0;  // other controls, Delete
  // The program's texts are Windows-1251: a character outside it could only
  // ever match a "?" of theirs.
  const bool inCodePage = encoding::UnicodeToCp1251(character) != '?' || character == U'?';
  return inCodePage ? character : 0;
}

int ClickCounter::Press(MouseButton button, Point position, std::uint32_t timeMs) {
  const bool second = armed_ && button == button_ && timeMs - timeMs_ <= kIntervalMs &&
                      std::abs(position.x - position_.x) <= kDistance &&
                      std::abs(position.y - position_.y) <= kDistance;
  if (second) {
    armed_ = false;
    return 2;
  }
  armed_ = true;
  button_ = button;
  position_ = position;
  timeMs_ = timeMs;
  return 1;
}

int WheelGatherer::Value(double units) {
  if (pendingSteps_ != 0) {
    int notches = -pendingSteps_;  // the compositor's positive is towards the user
    pendingSteps_ = 0;
    gathered_ = 0;
    return notches;
  }
  gathered_ += units;
  double whole = std::trunc(gathered_ / kUnitsPerNotch);
  gathered_ -= whole * kUnitsPerNotch;
  return -static_cast<int>(whole);
}

}  // namespace toolkit
