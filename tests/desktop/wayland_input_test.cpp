// The Wayland backend's pure translation: evdev buttons, key symbols to keys
// and characters, the double-click rule, wheel notches.
#include "toolkit/desktop/wayland/wayland_input.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace toolkit {
namespace {

TEST(WaylandInputTest, EvdevButtonsAreTheThreeMouseButtons) {
  const struct {
    std::uint32_t code;
    MouseButton button;
  } cases[] = {{BTN_LEFT, MouseButton::Left},     {BTN_RIGHT, MouseButton::Right},
               {BTN_MIDDLE, MouseButton::Middle}, {BTN_SIDE, MouseButton::None},
               {BTN_EXTRA, MouseButton::None},    {BTN_TOUCH, MouseButton::None},
               {KEY_A, MouseButton::None}};
  for (const auto& c : cases) EXPECT_EQ(MouseButtonFromEvdev(c.code), c.button) << c.code;
}

TEST(WaylandInputTest, KeySymbolsBecomeTheFormsKeys) {
  const struct {
    std::uint32_t keysym;
    Key key;
  } cases[] = {
      {XKB_KEY_Tab, Key::Tab},
      {XKB_KEY_ISO_Left_Tab, Key::Tab},
      {XKB_KEY_Return, Key::Enter},
      {XKB_KEY_KP_Enter, Key::Enter},
      {XKB_KEY_Escape, Key::Escape},
      {XKB_KEY_Up, Key::Up},
      {XKB_KEY_KP_Down, Key::Down},
      {XKB_KEY_Left, Key::Left},
      {XKB_KEY_KP_Right, Key::Right},
      {XKB_KEY_Home, Key::Home},
      {XKB_KEY_KP_End, Key::End},
      {XKB_KEY_Page_Up, Key::PageUp},
      {XKB_KEY_KP_Page_Down, Key::PageDown},
      {XKB_KEY_F4, Key::F4},
      {XKB_KEY_space, Key::Space},
      {XKB_KEY_a, Key::Other},
      {XKB_KEY_Cyrillic_ef, Key::Other},
      {XKB_KEY_F5, Key::Other},
      {XKB_KEY_Shift_L, Key::Other},
      {XKB_KEY_NoSymbol, Key::Other},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyFromKeysym(c.keysym), c.key) << std::hex << c.keysym;
}

TEST(WaylandInputTest, WhatAKeyTypes) {
  const struct {
    std::uint32_t keysym;
    std::uint32_t character;  // what the keymap gives
    unsigned modifiers;
    std::uint32_t typed;
  } cases[] = {
      {XKB_KEY_Escape, 27, 0, 27},
      {XKB_KEY_Return, 13, 0, 13},
      {XKB_KEY_KP_Enter, 13, 0, 13},
      {XKB_KEY_Tab, 9, 0, 9},
      {XKB_KEY_ISO_Left_Tab, 0, kModifierShift, 9},
      {XKB_KEY_BackSpace, 8, 0, 8},
      {XKB_KEY_a, 'a', 0, 'a'},
      {XKB_KEY_A, 'A', kModifierShift, 'A'},
      {XKB_KEY_Cyrillic_ef, 0x0444, 0, 0x0444},  // a Russian layout
      {XKB_KEY_Cyrillic_EF, 0x0424, kModifierShift, 0x0424},
      {XKB_KEY_numerosign, 0x2116, 0, 0x2116},  // in the code page too
      {XKB_KEY_EuroSign, 0x20AC, 0, 0x20AC},
      {XKB_KEY_a, 1, kModifierCtrl, 0},  // Ctrl and Alt type nothing
      {XKB_KEY_Escape, 27, kModifierAlt, 0},
      {XKB_KEY_Delete, 0x7F, 0, 0},  // other controls type nothing
      {XKB_KEY_Up, 0, 0, 0},
      {XKB_KEY_Greek_alpha, 0x03B1, 0, 0},  // outside the code page
      {XKB_KEY_question, '?', 0, '?'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CharacterFromKey(c.keysym, c.character, c.modifiers), c.typed) << std::hex << c.keysym;
  }
}

TEST(WaylandInputTest, DoubleClicksByTimeDistanceAndButton) {
  struct Press {
    MouseButton button;
    Point at;
    std::uint32_t timeMs;
    int count;
  };
  const struct {
    const char* what;
    std::vector<Press> presses;
  } cases[] = {
      {"quick second press",
       {{MouseButton::Left, {10, 10}, 1000, 1}, {MouseButton::Left, {10, 10}, 1500, 2}}},
      {"too late", {{MouseButton::Left, {10, 10}, 1000, 1}, {MouseButton::Left, {10, 10}, 1501, 1}}},
      {"4 pixels off is near", {{MouseButton::Left, {10, 10}, 0, 1}, {MouseButton::Left, {14, 6}, 100, 2}}},
      {"5 pixels off is not", {{MouseButton::Left, {10, 10}, 0, 1}, {MouseButton::Left, {15, 10}, 100, 1}}},
      {"another button", {{MouseButton::Left, {10, 10}, 0, 1}, {MouseButton::Right, {10, 10}, 100, 1}}},
      {"the third press starts again",
       {{MouseButton::Left, {1, 1}, 0, 1},
        {MouseButton::Left, {1, 1}, 100, 2},
        {MouseButton::Left, {1, 1}, 200, 1},
        {MouseButton::Left, {1, 1}, 300, 2}}},
      {"a late press is a new first",
       {{MouseButton::Left, {1, 1}, 0, 1},
        {MouseButton::Left, {1, 1}, 900, 1},
        {MouseButton::Left, {1, 1}, 1000, 2}}},
      {"the clock wraps",
       {{MouseButton::Middle, {5, 5}, 0xFFFFFF00u, 1}, {MouseButton::Middle, {5, 5}, 0x80, 2}}},
  };
  for (const auto& c : cases) {
    ClickCounter counter;
    for (const Press& press : c.presses) {
      EXPECT_EQ(counter.Press(press.button, press.at, press.timeMs), press.count)
          << c.what << " at " << press.timeMs;
    }
  }
}

TEST(WaylandInputTest, WheelStepsWhereReportedElseGatheredSmoothAmounts) {
  WheelGatherer wheel;
  wheel.Steps(1);  // one notch towards the user
  EXPECT_EQ(wheel.Value(15), -1);
  wheel.Steps(-2);
  EXPECT_EQ(wheel.Value(-30), 2);
  // A touchpad: amounts gather into notches and the rest waits.
  EXPECT_EQ(wheel.Value(-10), 0);
  EXPECT_EQ(wheel.Value(-10), 1);
  EXPECT_EQ(wheel.Value(-5), 0);
  EXPECT_EQ(wheel.Value(-5), 1);
  EXPECT_EQ(wheel.Value(46), -3);
  EXPECT_EQ(wheel.Value(-1), 0);  // 1 left over, 1 back: nothing
}

}  // namespace
}  // namespace toolkit
