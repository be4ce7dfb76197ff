// SPDX-License-Identifier: MIT
#include "toolkit/desktop/key_symbols.h"

#include "encoding/cp1251.h"

namespace toolkit {

namespace {

// The key symbols the form knows, by the X protocol's numbers.
enum KeySym : std::uint32_t {
  kSpace = 0x0020,
  kIsoLeftTab = 0xfe20,  // Shift+Tab
  kBackSpace = 0xff08,
  kTab = 0xff09,
  kReturn = 0xff0d,
  kEscape = 0xff1b,
  kHome = 0xff50,
  kLeft = 0xff51,
  kUp = 0xff52,
  kRight = 0xff53,
  kDown = 0xff54,
  kPageUp = 0xff55,    // "Prior" too
  kPageDown = 0xff56,  // "Next" too
  kEnd = 0xff57,
  kKeypadSpace = 0xff80,
  kKeypadTab = 0xff89,
  kKeypadEnter = 0xff8d,
  kKeypadHome = 0xff95,
  kKeypadLeft = 0xff96,
  kKeypadUp = 0xff97,
  kKeypadRight = 0xff98,
  kKeypadDown = 0xff99,
  kKeypadPageUp = 0xff9a,
  kKeypadPageDown = 0xff9b,
  kKeypadEnd = 0xff9c,
  kF4 = 0xffc1,
};

// A control of 0 doesn't mean that the key types nothing: TypedCharacter then goes by the
// character the layout gave.
struct KeyOfSymbol {
  std::uint32_t keySym;
  Key key;
  std::uint32_t control;  // the control character it types; 0: none of its own
};

// Backspace is listed although its key is Other, because its 8 has to come from here. Space has
// control 0 since its character, 32, passes as a printable one.
constexpr KeyOfSymbol kKeys[] = {
    {kTab, Key::Tab, 9},
    {kIsoLeftTab, Key::Tab, 9},
    {kKeypadTab, Key::Tab, 9},
    {kReturn, Key::Enter, 13},
    {kKeypadEnter, Key::Enter, 13},
    {kEscape, Key::Escape, 27},
    {kBackSpace, Key::Other, 8},
    {kUp, Key::Up, 0},
    {kKeypadUp, Key::Up, 0},
    {kDown, Key::Down, 0},
    {kKeypadDown, Key::Down, 0},
    {kLeft, Key::Left, 0},
    {kKeypadLeft, Key::Left, 0},
    {kRight, Key::Right, 0},
    {kKeypadRight, Key::Right, 0},
    {kHome, Key::Home, 0},
    {kKeypadHome, Key::Home, 0},
    {kEnd, Key::End, 0},
    {kKeypadEnd, Key::End, 0},
    {kPageUp, Key::PageUp, 0},
    {kKeypadPageUp, Key::PageUp, 0},
    {kPageDown, Key::PageDown, 0},
    {kKeypadPageDown, Key::PageDown, 0},
    {kF4, Key::F4, 0},
    {kSpace, Key::Space, 0},
    {kKeypadSpace, Key::Space, 0},
};

// The result points into the constant table, so it stays valid; null means that the symbol has no
// row.
const KeyOfSymbol* Find(std::uint32_t keySym) {
  for (const KeyOfSymbol& known : kKeys) {
    if (known.keySym == keySym) return &known;
  }
  return nullptr;
}

}  // namespace

Key KeyFromKeySym(std::uint32_t keySym) {
  const KeyOfSymbol* known = Find(keySym);
  return known != nullptr ? known->key : Key::Other;
}

std::uint32_t TypedCharacter(std::uint32_t keySym, std::uint32_t character, unsigned modifiers) {
  if (modifiers & (kModifierCtrl | kModifierAlt)) return 0;
  // The table is asked before the filter below, which would drop these same control characters. It
  // also works without a character from the layout: KP_Enter (0xff8d) with character 0 still types
  // 13.
  if (const KeyOfSymbol* known = Find(keySym); known != nullptr && known->control != 0) return known->control;
  // A character of 0 ends here too, so keys such as the arrows type nothing when the layout gives
  // them none.
  if (character < 0x20 || (character >= 0x7F && character < 0xA0)) return 0;  // other controls, Delete
  // A character outside the code page could only ever match a "?" of the texts.
  const bool inCodePage = encoding::UnicodeToCp1251(character) != '?' || character == U'?';
  // The conversion is only a test; the caller gets the Unicode value back. U+0416 is returned as
  // 0x0416, not as its code page byte 0xC6.
  return inCodePage ? character : 0;
}

}  // namespace toolkit
