// SPDX-License-Identifier: MIT
// Win32 window messages as the form's input: pure functions of the message
// and its parameters, so the translation is tested as tables without a window.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "encoding/utf16.h"
#include "toolkit/controls/event.h"
#include "toolkit/drawing/geometry.h"

namespace toolkit::win32 {

// What a mouse button message is: which button, and whether it is a press,
// the second press of a double-click (only for a class with CS_DBLCLKS,
// which the window's is not: the toolkit counts clicks itself) or a release.
enum class ButtonAction { Press, DoubleClick, Release };
struct ButtonMessage {
  MouseButton button = MouseButton::None;
  ButtonAction action = ButtonAction::Press;
};
std::optional<ButtonMessage> TranslateButtonMessage(UINT message);

// What a message does to a move of the window the program runs itself
// (with the right or the middle button, whose release the system's move
// loop does not wait for): the pointer's moves move the window, the moving
// button's release ends the move, as Enter and the capture taken by another
// window do; Esc cancels it (the window back where it was); every other
// button and key belongs to the move and goes nowhere; anything else passes.
enum class MoveStep { Pass, Swallow, Follow, End, Cancel };
MoveStep OwnMoveStep(UINT message, WPARAM wParam, LPARAM lParam, HWND window, MouseButton moving);

// The client point of a mouse message's lParam (negative while captured
// outside the window's left or top edge).
Point PointFromLParam(LPARAM lParam);

// The key of a virtual-key code; keys the toolkit doesn't know are Key::Other.
Key KeyFromVirtualKey(WPARAM virtualKey);

// The wheel in whole notches of WHEEL_DELTA (120); a finer wheel's remainder
// waits for the next message. Positive: away from the user.
class WheelNotches {
 public:
  int Add(int delta);

 private:
  int remainder_ = 0;
};

// WM_CHAR from the Unicode window procedure: UTF-16 code units in, one
// character out per complete code point. The character is the one the
// Windows-1251 code page gives it, as the classic program saw its text:
// what the code page lacks arrives as '?'.
class CharacterDecoder {
 public:
  std::optional<std::uint32_t> Add(wchar_t unit);

 private:
  encoding::Utf16Stream units_;
};

}  // namespace toolkit::win32
