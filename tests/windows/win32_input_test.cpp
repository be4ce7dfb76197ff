// SPDX-License-Identifier: MIT
// The Win32 desktop's message translation: buttons and double clicks, the
// point of a mouse message, virtual keys, the wheel's notches and WM_CHAR's
// UTF-16 units as the characters the form gets.
#include "toolkit/desktop/win32/win32_input.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

using toolkit::Key;
using toolkit::MouseButton;
using toolkit::win32::ButtonAction;
using toolkit::win32::MoveStep;
using toolkit::win32::OwnMoveStep;

// Checks the Win32 message translation by running tables of messages and values through it and
// comparing every row with the result written beside it. No window is created and no message loop
// runs: messages are passed as plain numbers. The button, move, point and key functions get
// everything they need in one call, so their rows are independent. The wheel counter and the
// character decoder carry state from call to call, so their tests build a new object for each row.
TEST(Win32Input, ButtonMessagesGiveButtonAndAction) {
  struct Case {
    UINT message;
    MouseButton button;
    ButtonAction action;
  };
  const Case cases[] = {
      {WM_LBUTTONDOWN, MouseButton::Left, ButtonAction::Press},
      {WM_RBUTTONDOWN, MouseButton::Right, ButtonAction::Press},
      {WM_MBUTTONDOWN, MouseButton::Middle, ButtonAction::Press},
      {WM_LBUTTONDBLCLK, MouseButton::Left, ButtonAction::DoubleClick},
      {WM_RBUTTONDBLCLK, MouseButton::Right, ButtonAction::DoubleClick},
      {WM_MBUTTONDBLCLK, MouseButton::Middle, ButtonAction::DoubleClick},
      {WM_LBUTTONUP, MouseButton::Left, ButtonAction::Release},
      {WM_RBUTTONUP, MouseButton::Right, ButtonAction::Release},
      {WM_MBUTTONUP, MouseButton::Middle, ButtonAction::Release},
  };
  for (const Case& c : cases) {
    const auto translated = toolkit::win32::TranslateButtonMessage(c.message);
    // An assertion that ends the test, because the next two lines dereference the optional; the
    // rows after a failing one are not run.
    ASSERT_TRUE(translated.has_value()) << c.message;
    EXPECT_EQ(translated->button, c.button) << c.message;
    EXPECT_EQ(translated->action, c.action) << c.message;
  }
  // The press of an extra (X) button gives no value either, just like moves, the wheel and keys.
  for (UINT other : {UINT{WM_MOUSEMOVE}, UINT{WM_MOUSEWHEEL}, UINT{WM_XBUTTONDOWN}, UINT{WM_KEYDOWN}}) {
    EXPECT_FALSE(toolkit::win32::TranslateButtonMessage(other).has_value()) << other;
  }
}

TEST(Win32Input, AMoveWithTheRightOrMiddleButtonEndsAtThatButtonsRelease) {
  // Window handles only compared, never used.
  const HWND window = reinterpret_cast<HWND>(static_cast<LONG_PTR>(0x1230));
  // kWindow is the same number as the handle above: WM_CAPTURECHANGED carries the window gaining
  // the capture in lParam, and the expected step depends on whether that is this window.
  constexpr LPARAM kWindow = 0x1230, kOther = 0x4560;
  const struct {
    UINT message;
    WPARAM wParam;
    // The button that began the move. The same WM_MBUTTONUP is End when this is Middle and Swallow
    // when it is Right.
    MouseButton moving;
    MoveStep step;
    const char* what;
    // Last and defaulted, so that only the two capture rows need to give it.
    LPARAM lParam = 0;
  } cases[] = {
      {WM_MOUSEMOVE, MK_RBUTTON, MouseButton::Right, MoveStep::Follow, "the pointer moves"},
      {WM_RBUTTONUP, 0, MouseButton::Right, MoveStep::End, "the right button released"},
      {WM_MBUTTONUP, 0, MouseButton::Middle, MoveStep::End, "the middle button released"},
      {WM_MBUTTONUP, 0, MouseButton::Right, MoveStep::Swallow, "another button released"},
      {WM_LBUTTONDOWN, MK_LBUTTON, MouseButton::Right, MoveStep::Swallow, "a left press"},
      {WM_LBUTTONUP, 0, MouseButton::Right, MoveStep::Swallow, "a left release"},
      {WM_RBUTTONDOWN, MK_RBUTTON, MouseButton::Middle, MoveStep::Swallow, "a right press"},
      {WM_KEYDOWN, VK_ESCAPE, MouseButton::Right, MoveStep::Cancel, "Esc"},
      {WM_KEYDOWN, VK_RETURN, MouseButton::Right, MoveStep::End, "Enter"},
      {WM_KEYDOWN, VK_LEFT, MouseButton::Right, MoveStep::Swallow, "another key"},
      {WM_CHAR, 'a', MouseButton::Right, MoveStep::Swallow, "a character"},
      {WM_SYSKEYDOWN, VK_F4, MouseButton::Middle, MoveStep::Swallow, "Alt+F4"},
      {WM_CAPTURECHANGED, 0, MouseButton::Right, MoveStep::End, "the capture taken by another window",
       kOther},
      {WM_CAPTURECHANGED, 0, MouseButton::Right, MoveStep::Pass, "the capture taken again here", kWindow},
      {WM_PAINT, 0, MouseButton::Right, MoveStep::Pass, "a paint"},
      {WM_SETFOCUS, 0, MouseButton::Middle, MoveStep::Pass, "the focus"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OwnMoveStep(c.message, c.wParam, c.lParam, window, c.moving), c.step) << c.what;
}

TEST(Win32Input, PointsOutsideTheLeftAndTopEdgesStayNegative) {
  struct Case {
    int x, y;
  };
  // The last row holds both ends of the signed 16-bit range.
  for (const Case& c : {Case{0, 0}, Case{390, 348}, Case{-5, 12}, Case{7, -300}, Case{-32768, 32767}}) {
    // Each coordinate is packed as 16 bits, x in the low word: -5 becomes 0xFFFB, which read back
    // unsigned would be 65531.
    const LPARAM lParam = MAKELPARAM(static_cast<WORD>(c.x), static_cast<WORD>(c.y));
    const toolkit::Point point = toolkit::win32::PointFromLParam(lParam);
    EXPECT_EQ(point.x, c.x);
    EXPECT_EQ(point.y, c.y);
  }
}

TEST(Win32Input, VirtualKeysGiveTheToolkitsKeys) {
  struct Case {
    WPARAM virtualKey;
    Key key;
  };
  // Backspace is Key::Other here, while the character test below expects it as character 8.
  const Case cases[] = {
      {VK_TAB, Key::Tab},     {VK_RETURN, Key::Enter}, {VK_ESCAPE, Key::Escape}, {VK_UP, Key::Up},
      {VK_DOWN, Key::Down},   {VK_LEFT, Key::Left},    {VK_RIGHT, Key::Right},   {VK_HOME, Key::Home},
      {VK_END, Key::End},     {VK_PRIOR, Key::PageUp}, {VK_NEXT, Key::PageDown}, {VK_F4, Key::F4},
      {VK_SPACE, Key::Space}, {'A', Key::Other},       {VK_F5, Key::Other},      {VK_SHIFT, Key::Other},
      {VK_BACK, Key::Other},
  };
  for (const Case& c : cases)
    EXPECT_EQ(toolkit::win32::KeyFromVirtualKey(c.virtualKey), c.key) << c.virtualKey;
}

TEST(Win32Input, WheelCountsWholeNotchesAndKeepsTheRest) {
  // Both lists have the same length: notches[i] is what Add returns for deltas[i].
  struct Case {
    std::vector<int> deltas;
    std::vector<int> notches;
  };
  const Case cases[] = {
      {{120}, {1}},
      {{-120}, {-1}},
      {{240, -360}, {2, -3}},
      {{40, 40, 40, 40}, {0, 0, 1, 0}},      // a fine wheel: a notch once 120 have come
      {{-60, -60, 30, -90}, {0, -1, 0, 0}},  // the rest of one direction is offset by the other
      {{100, -100, 119, 1}, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    // New for each row, since a rest would spoil the next one: the 40 left by the fine wheel row
    // would turn the following -60, -60 into -20 and -80, and the expected -1 would not come.
    toolkit::win32::WheelNotches wheel;
    std::vector<int> notches;
    for (int delta : c.deltas) notches.push_back(wheel.Add(delta));
    EXPECT_EQ(notches, c.notches);
  }
}

TEST(Win32Input, CharactersAreThoseOfTheCodePage) {
  // The lists may differ in length: U+1F600 is the two units D83D DE00 but one expected character.
  struct Case {
    std::wstring units;
    std::vector<std::uint32_t> characters;
  };
  // Expected values are Unicode code points, not code page bytes; a character the code page lacks
  // becomes a question mark.
  const Case cases[] = {
      {L"a", {'a'}},
      {std::wstring(1, wchar_t{27}), {27}},  // Escape closes the window
      {L"\r\t\b", {13, 9, 8}},
      {L"\u0410\u044F\u0401\u0451", {0x410, 0x44F, 0x401, 0x451}},  // Cyrillic, as the code page has it
      {L"\u00B0\u2116", {0xB0, 0x2116}},  // degree and numero signs: in the code page
      {L"\u00E9", {'?'}},                 // Latin letter the code page lacks
      {L"\U0001F600", {'?'}},             // a surrogate pair is one character
      {L"\xDE00x", {'?', 'x'}},           // a lone low surrogate
  };
  for (const Case& c : cases) {
    toolkit::win32::CharacterDecoder decoder;
    std::vector<std::uint32_t> characters;
    for (wchar_t unit : c.units) {
      // Add gives at most one character per unit and may give none, as for one half of a surrogate
      // pair.
      if (auto character = decoder.Add(unit)) characters.push_back(*character);
    }
    EXPECT_EQ(characters, c.characters);
  }
}

}  // namespace
