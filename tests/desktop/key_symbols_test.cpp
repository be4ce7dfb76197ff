// SPDX-License-Identifier: MIT
// The key symbol table both Linux backends share: keys the form knows and
// what a key press types. The symbols are xkbcommon's names for the X
// protocol's numbers, the old X names (Prior, Next) among them.
#include "toolkit/desktop/key_symbols.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace toolkit {
namespace {

TEST(KeySymbolsTest, KeySymbolsBecomeTheFormsKeys) {
  const struct {
    std::uint32_t keysym;
    Key key;
  } cases[] = {
      {XKB_KEY_Tab, Key::Tab},
      {XKB_KEY_ISO_Left_Tab, Key::Tab},
      {XKB_KEY_KP_Tab, Key::Tab},
      {XKB_KEY_Return, Key::Enter},
      {XKB_KEY_KP_Enter, Key::Enter},
      {XKB_KEY_Escape, Key::Escape},
      {XKB_KEY_Up, Key::Up},
      {XKB_KEY_KP_Up, Key::Up},
      {XKB_KEY_Down, Key::Down},
      {XKB_KEY_KP_Down, Key::Down},
      {XKB_KEY_Left, Key::Left},
      {XKB_KEY_KP_Left, Key::Left},
      {XKB_KEY_Right, Key::Right},
      {XKB_KEY_KP_Right, Key::Right},
      {XKB_KEY_Home, Key::Home},
      {XKB_KEY_KP_Home, Key::Home},
      {XKB_KEY_End, Key::End},
      {XKB_KEY_KP_End, Key::End},
      {XKB_KEY_Page_Up, Key::PageUp},
      {XKB_KEY_Prior, Key::PageUp},
      {XKB_KEY_KP_Page_Up, Key::PageUp},
      {XKB_KEY_Page_Down, Key::PageDown},
      {XKB_KEY_KP_Page_Down, Key::PageDown},
      {XKB_KEY_KP_Next, Key::PageDown},
      {XKB_KEY_F4, Key::F4},
      {XKB_KEY_space, Key::Space},
      {XKB_KEY_KP_Space, Key::Space},
      {XKB_KEY_a, Key::Other},
      {XKB_KEY_Cyrillic_a, Key::Other},
      {XKB_KEY_Cyrillic_ef, Key::Other},
      {XKB_KEY_F5, Key::Other},
      {XKB_KEY_Shift_L, Key::Other},
      {XKB_KEY_BackSpace, Key::Other},
      {XKB_KEY_NoSymbol, Key::Other},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyFromKeySym(c.keysym), c.key) << std::hex << c.keysym;
}

TEST(KeySymbolsTest, WhatAKeyTypes) {
  const struct {
    std::uint32_t keysym;
    std::uint32_t character;  // what the layout gives
    unsigned modifiers;
    std::uint32_t typed;
  } cases[] = {
      {XKB_KEY_Escape, 27, 0, 27},
      {XKB_KEY_Return, 13, 0, 13},
      {XKB_KEY_KP_Enter, 13, 0, 13},
      {XKB_KEY_Tab, 9, 0, 9},
      {XKB_KEY_ISO_Left_Tab, 0, kModifierShift, 9},
      {XKB_KEY_KP_Tab, 0, 0, 9},
      {XKB_KEY_BackSpace, 8, 0, 8},
      {XKB_KEY_a, 'a', 0, 'a'},
      {XKB_KEY_A, 'A', kModifierShift, 'A'},
      {XKB_KEY_space, ' ', 0, ' '},
      {XKB_KEY_Cyrillic_ef, 0x0444, 0, 0x0444},  // a Russian layout
      {XKB_KEY_Cyrillic_EF, 0x0424, kModifierShift, 0x0424},
      {XKB_KEY_numerosign, 0x2116, 0, 0x2116},  // in the code page too
      {XKB_KEY_EuroSign, 0x20AC, 0, 0x20AC},
      {XKB_KEY_a, 1, kModifierCtrl, 0},  // Ctrl and Alt type nothing
      {XKB_KEY_Escape, 27, kModifierAlt, 0},
      {XKB_KEY_Delete, 0x7F, 0, 0},  // other controls type nothing
      {XKB_KEY_a, 0x85, 0, 0},
      {XKB_KEY_Up, 0, 0, 0},
      {XKB_KEY_Greek_alpha, 0x03B1, 0, 0},  // outside the code page
      {XKB_KEY_eacute, 0x00E9, 0, 0},
      {XKB_KEY_question, '?', 0, '?'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TypedCharacter(c.keysym, c.character, c.modifiers), c.typed) << std::hex << c.keysym;
  }
}

}  // namespace
}  // namespace toolkit
