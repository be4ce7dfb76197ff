// SPDX-License-Identifier: MIT
// The characters of the code page that legacy key symbols (0 to 0xFFFF)
// type, as xkbcommon's xkb_keysym_to_utf32 gives them, the rule the Wayland
// backend types by. The table is made from that function when the program
// is built (tools/keysym_table_maker.cpp), so the X11 program types alike
// without loading xkbcommon. Sorted by key symbol.
#pragma once

#include <cstddef>
#include <cstdint>

namespace toolkit::x11 {

struct KeySymCharacter {
  std::uint16_t keySym;
  std::uint16_t character;  // every character of the code page lies in the basic plane
};

extern const KeySymCharacter kKeySymCharacters[];
extern const std::size_t kKeySymCharacterCount;

}  // namespace toolkit::x11
