// SPDX-License-Identifier: MIT
// The message translation of the Win32 desktop; see win32_input.h.
#include "toolkit/desktop/win32/win32_input.h"

#include <windowsx.h>

#include "encoding/cp1251.h"

namespace toolkit::win32 {

// Reduces raw window message parameters to the toolkit's buttons, keys, points, wheel notches and
// characters. Only the wheel's remainder and an unfinished UTF-16 sequence carry over between
// calls, so those two objects must see their messages in order. State::Handle consults
// OwnMoveStep, through FollowMove, before it translates a button for the form, so what a running
// move swallows never becomes input.
std::optional<ButtonMessage> TranslateButtonMessage(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
      return ButtonMessage{MouseButton::Left, ButtonAction::Press};
    case WM_RBUTTONDOWN:
      return ButtonMessage{MouseButton::Right, ButtonAction::Press};
    case WM_MBUTTONDOWN:
      return ButtonMessage{MouseButton::Middle, ButtonAction::Press};
    case WM_LBUTTONDBLCLK:
      return ButtonMessage{MouseButton::Left, ButtonAction::DoubleClick};
    case WM_RBUTTONDBLCLK:
      return ButtonMessage{MouseButton::Right, ButtonAction::DoubleClick};
    case WM_MBUTTONDBLCLK:
      return ButtonMessage{MouseButton::Middle, ButtonAction::DoubleClick};
    case WM_LBUTTONUP:
      return ButtonMessage{MouseButton::Left, ButtonAction::Release};
    case WM_RBUTTONUP:
      return ButtonMessage{MouseButton::Right, ButtonAction::Release};
    case WM_MBUTTONUP:
      return ButtonMessage{MouseButton::Middle, ButtonAction::Release};
    default:
      return std::nullopt;
  }
}

MoveStep OwnMoveStep(UINT message, WPARAM wParam, LPARAM lParam, HWND window, MouseButton moving) {
  // With the right button moving, WM_RBUTTONUP gives End, while WM_LBUTTONUP or another right
  // press gives Swallow.
  if (const auto button = TranslateButtonMessage(message)) {
    return button->button == moving && button->action == ButtonAction::Release ? MoveStep::End
                                                                               : MoveStep::Swallow;
  }
  switch (message) {
    case WM_MOUSEMOVE:
      return MoveStep::Follow;
    case WM_CAPTURECHANGED:
      // lParam is the window gaining the capture, null after ReleaseCapture; either null or
      // another window ends the move.
      return reinterpret_cast<HWND>(lParam) == window ? MoveStep::Pass : MoveStep::End;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // TranslateMessage has already posted this key's WM_CHAR, which arrives once the move is
      // over; FollowMove drops it through escapeTyped.
      if (wParam == VK_ESCAPE) return MoveStep::Cancel;
      if (wParam == VK_RETURN) return MoveStep::End;
      return MoveStep::Swallow;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_MOUSEWHEEL:
      return MoveStep::Swallow;
    default:
      return MoveStep::Pass;
  }
}

Point PointFromLParam(LPARAM lParam) {
  // The macros sign-extend each half: LOWORD would turn an x of -5 into 65531.
  return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

Key KeyFromVirtualKey(WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_TAB:
      return Key::Tab;
    case VK_RETURN:
      return Key::Enter;
    case VK_ESCAPE:
      return Key::Escape;
    case VK_UP:
      return Key::Up;
    case VK_DOWN:
      return Key::Down;
    case VK_LEFT:
      return Key::Left;
    case VK_RIGHT:
      return Key::Right;
    case VK_HOME:
      return Key::Home;
    case VK_END:
      return Key::End;
    case VK_PRIOR:
      return Key::PageUp;
    case VK_NEXT:
      return Key::PageDown;
    case VK_F4:
      return Key::F4;
    case VK_SPACE:
      return Key::Space;
    default:
      return Key::Other;
  }
}

int WheelNotches::Add(int delta) {
  // Three deltas of 50 give 0, 0, then 1 with 30 left over. Division truncates toward zero, so
  // -150 gives -1 and leaves -30.
  remainder_ += delta;
  const int notches = remainder_ / WHEEL_DELTA;
  remainder_ -= notches * WHEEL_DELTA;
  return notches;
}

std::optional<std::uint32_t> CharacterDecoder::Add(wchar_t unit) {
  const std::optional<char32_t> codePoint = units_.Add(static_cast<char16_t>(unit));
  if (!codePoint) return std::nullopt;
  // The cast keeps bytes from 0x80 up from turning negative where char is signed.
  return encoding::Cp1251ToUnicode(static_cast<unsigned char>(encoding::UnicodeToCp1251(*codePoint)));
}

}  // namespace toolkit::win32
