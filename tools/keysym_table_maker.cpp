// SPDX-License-Identifier: MIT
// Writes the X11 backend's table of the characters key symbols type
// (toolkit/desktop/x11/keysym_characters.h), made when the program is built
// from xkbcommon's own xkb_keysym_to_utf32, the rule the Wayland backend
// types by: every legacy key symbol (0 to 0xFFFF) whose character is a
// printable one of the Windows-1251 code page, in the symbols' order.
//   keysym_table_maker OUTPUT.cpp
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <cstdio>

#include "encoding/cp1251.h"

namespace {

bool Printable(std::uint32_t character) {
  return character >= 0x20 && !(character >= 0x7F && character < 0xA0);
}

bool InCodePage(std::uint32_t character) {
  return encoding::UnicodeToCp1251(character) != '?' || character == U'?';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fputs(
      "// Made by tools/keysym_table_maker.cpp with xkbcommon's xkb_keysym_to_utf32; not to be edited.\n"
      "#include \"toolkit/desktop/x11/keysym_characters.h\"\n\n"
      "namespace toolkit::x11 {\n\n"
      "const KeySymCharacter kKeySymCharacters[] = {\n",
      out);
  std::size_t count = 0;
  for (std::uint32_t keySym = 0; keySym <= 0xFFFF; ++keySym) {
    const std::uint32_t character = xkb_keysym_to_utf32(keySym);
    if (character == 0 || !Printable(character) || !InCodePage(character)) continue;
    std::fprintf(out, "    {0x%04X, 0x%04X},\n", static_cast<unsigned>(keySym),
                 static_cast<unsigned>(character));
    ++count;
  }
  std::fprintf(out, "};\n\nconst std::size_t kKeySymCharacterCount = %zu;\n\n}  // namespace toolkit::x11\n",
               count);
  return std::fclose(out) == 0 ? 0 : 1;
}
