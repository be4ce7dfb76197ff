// SPDX-License-Identifier: MIT
// Both Linux key paths type the same characters: the X11 translation of a
// key symbol, and the Wayland keyboard on a keymap (compiled here) whose keys
// carry the same symbols. One table, both paths; then every key symbol of
// xkbcommon's range against the rule the Wayland keyboard applies.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <cstring>
#include <string>
#include <vector>

#include "encoding/cp1251.h"
#include "toolkit/desktop/key_symbols.h"
#include "toolkit/desktop/wayland/wayland_keyboard.h"
#include "toolkit/desktop/x11/input_translation.h"

namespace toolkit {
namespace {

struct KeyRow {
  const char* keySym;  // its name
  std::uint32_t typed;
};

// The dashes, quotes and the other signs of the code page that the publishing
// and technical key symbols stand for (X11 once typed none of them), and the
// letters, digits and controls both paths always typed.
const KeyRow kRows[] = {
    {"emdash", 0x2014},
    {"endash", 0x2013},
    {"ellipsis", 0x2026},
    {"decimalpoint", '.'},
    {"trademark", 0x2122},
    {"leftsinglequotemark", 0x2018},
    {"rightsinglequotemark", 0x2019},
    {"leftdoublequotemark", 0x201C},
    {"rightdoublequotemark", 0x201D},
    {"permille", 0x2030},
    {"enfilledcircbullet", 0x2022},
    {"dagger", 0x2020},
    {"doubledagger", 0x2021},
    {"singlelowquotemark", 0x201A},
    {"doublelowquotemark", 0x201E},
    {"leftcaret", '<'},
    {"rightcaret", '>'},
    {"underbar", '_'},
    {"KP_Separator", ','},
    {"a", 'a'},
    {"Cyrillic_ZHE", 0x0416},
    {"Cyrillic_dzhe", 0x045F},
    {"Ukrainian_GHE_WITH_UPTURN", 0x0490},
    {"numerosign", 0x2116},
    {"EuroSign", 0x20AC},
    {"guillemotleft", 0xAB},
    {"KP_5", '5'},
    {"KP_Add", '+'},
    {"Return", 13},
    {"Escape", 27},
    {"BackSpace", 8},
    {"Tab", 9},
    {"eacute", 0},       // not in the code page
    {"Greek_alpha", 0},  // nor this
    {"Up", 0},
    {"dead_acute", 0},
};

std::uint32_t SymOf(const char* name) {
  const xkb_keysym_t keySym = xkb_keysym_from_name(name, XKB_KEYSYM_NO_FLAGS);
  EXPECT_NE(keySym, XKB_KEY_NoSymbol) << name;
  return keySym;
}

// A keymap with one key a row: evdev code i + 1 carries row i's symbol.
std::string KeymapOfRows() {
  std::string keycodes, symbols;
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const std::string name = "<R" + std::to_string(i) + ">";
    keycodes += "  " + name + " = " + std::to_string(i + 9) + ";\n";
    symbols += "  key " + name + " { [ " + kRows[i].keySym + " ] };\n";
  }
  return "xkb_keymap {\n xkb_keycodes { minimum = 8; maximum = 255;\n" + keycodes +
         " };\n xkb_types { include \"complete\" };\n xkb_compat { include \"complete\" };\n"
         " xkb_symbols {\n" +
         symbols + " };\n};\n";
}

TEST(KeyPathsTest, X11AndWaylandTypeTheSameForEveryRow) {
  const std::string keymap = KeymapOfRows();
  const int fd = memfd_create("keymap", MFD_CLOEXEC);
  ASSERT_EQ(write(fd, keymap.c_str(), keymap.size() + 1), static_cast<ssize_t>(keymap.size() + 1));
  WaylandKeyboard wayland;
  wayland.SetKeymap(fd, static_cast<std::uint32_t>(keymap.size() + 1));  // takes the descriptor
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const KeyRow& row = kRows[i];
    EXPECT_EQ(x11::TranslateKey(SymOf(row.keySym), 0).character, row.typed) << "X11: " << row.keySym;
    const auto stroke = wayland.Press(static_cast<std::uint32_t>(i + 1));
    wayland.Release(static_cast<std::uint32_t>(i + 1));
    ASSERT_TRUE(stroke.has_value()) << "no keymap";
    EXPECT_EQ(stroke->character, row.typed) << "Wayland: " << row.keySym;
  }
}

// Every legacy key symbol, and the Unicode ones of the code page's
// characters and of the controls, as the Wayland keyboard's rule has them.
TEST(KeyPathsTest, EveryKeySymbolTypesOnX11WhatTheWaylandRuleTypes) {
  std::vector<std::uint32_t> keySyms;
  for (std::uint32_t keySym = 0; keySym <= 0xFFFF; ++keySym) keySyms.push_back(keySym);
  for (int byte = 0; byte < 256; ++byte) {
    keySyms.push_back(0x01000000 + encoding::Cp1251ToUnicode(static_cast<unsigned char>(byte)));
  }
  for (std::uint32_t code : {0x00u, 0x1Bu, 0x7Fu, 0x85u, 0x3B1u, 0xD800u, 0x1F600u, 0x10FFFFu}) {
    keySyms.push_back(0x01000000 + code);
  }
  int typing = 0;
  for (std::uint32_t keySym : keySyms) {
    const std::uint32_t wayland = TypedCharacter(keySym, xkb_keysym_to_utf32(keySym), 0);
    EXPECT_EQ(x11::TranslateKey(keySym, 0).character, wayland) << std::hex << keySym;
    if (wayland != 0) ++typing;
  }
  EXPECT_GT(typing, 400);  // the check ran over the characters, not over nothing
}

}  // namespace
}  // namespace toolkit
