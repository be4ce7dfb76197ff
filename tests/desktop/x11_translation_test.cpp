// SPDX-License-Identifier: MIT
// Key symbols and buttons as the form hears them from X11 (the keys the form
// knows, shared with Wayland, are in key_symbols_test.cpp). The key symbols
// are looked up by their X names (XStringToKeysym needs no display), so the
// tables read as what the keyboard sends.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/desktop/x11/input_translation.h"
#include "toolkit/desktop/x11/xlib.h"

namespace toolkit::x11 {
namespace {

// A name Xlib does not know gives NoSymbol. The check for it is an EXPECT because gtest's fatal
// ASSERT macros work only in functions returning void, so a misspelt name marks the test failed
// but NoSymbol is still returned and the caller goes on with it.
unsigned long Sym(const char* name) {
  KeySym keySym = XStringToKeysym(name);
  EXPECT_NE(keySym, static_cast<KeySym>(NoSymbol)) << name;
  return keySym;
}

TEST(KeyTranslationTest, CharactersTypedLatinCyrillicAndControl) {
  // Each symbol is translated with a modifier state of 0, so the case of a letter comes from the
  // symbol alone: A gives U+0041 with no Shift bit set. A character of 0 means that the key types
  // nothing.
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"a", U'a'},
      {"A", U'A'},
      {"7", U'7'},
      {"space", U' '},
      {"KP_5", U'5'},
      {"Escape", 27},
      {"Return", 13},
      {"KP_Enter", 13},
      {"Tab", 9},
      {"BackSpace", 8},
      {"Cyrillic_a", U'\u0430'},
      {"Cyrillic_A", U'\u0410'},
      {"Cyrillic_yu", U'\u044e'},
      {"Cyrillic_YU", U'\u042e'},
      {"Cyrillic_ya", U'\u044f'},
      {"Cyrillic_ZHE", U'\u0416'},
      {"Cyrillic_hardsign", U'\u044a'},
      {"Cyrillic_io", U'\u0451'},
      {"Cyrillic_IO", U'\u0401'},
      {"Ukrainian_i", U'\u0456'},
      {"Ukrainian_GHE_WITH_UPTURN", U'\u0490'},
      {"numerosign", U'\u2116'},
      {"EuroSign", U'\u20ac'},
      {"copyright", U'\u00a9'},
      // Not in the code page, or typing nothing at all.
      {"eacute", 0},
      {"Greek_alpha", 0},
      {"Up", 0},
      {"F4", 0},
      {"Shift_L", 0},
      {"dead_acute", 0},
  };
  for (const auto& [name, character] : cases)
    EXPECT_EQ(TranslateKey(Sym(name), 0).character, character) << name;
}

// Every Russian letter of the keyboard, both cases, by its X name.
TEST(KeyTranslationTest, TheWholeRussianAlphabet) {
  // The order matters: the names follow the code points from U+0430 to U+044F, and the loop pairs
  // them by counting. A name added, dropped or moved would shift the expected letter of those
  // after it. Cyrillic_io lies outside this run, at U+0451, so it is checked in the table above
  // instead.
  const char* const names[] = {"a",   "be",     "ve",       "ghe",  "de",       "ie", "zhe", "ze",
                               "i",   "shorti", "ka",       "el",   "em",       "en", "o",   "pe",
                               "er",  "es",     "te",       "u",    "ef",       "ha", "tse", "che",
                               "sha", "shcha",  "hardsign", "yeru", "softsign", "e",  "yu",  "ya"};
  char32_t lower = 0x0430;
  for (const char* name : names) {
    std::string lowerName = std::string("Cyrillic_") + name;
    std::string upperName = lowerName;
    // Starts at 9, the length of "Cyrillic_", because X names are case-sensitive and only the
    // letter's part is in capitals: Cyrillic_shorti becomes Cyrillic_SHORTI.
    for (std::size_t i = 9; i < upperName.size(); ++i)
      upperName[i] = static_cast<char>(std::toupper(upperName[i]));
    EXPECT_EQ(KeySymToUnicode(Sym(lowerName.c_str())), lower) << lowerName;
    // In this block a capital lies 0x20 below its small letter: for the first name, 0x0430 - 0x20
    // = 0x0410.
    EXPECT_EQ(KeySymToUnicode(Sym(upperName.c_str())), lower - 0x20) << upperName;
    ++lower;
  }
}

TEST(KeyTranslationTest, UnicodeKeySymbolsAndModifiers) {
  // Key symbols from 0x01000100 up to 0x0110FFFF carry a Unicode code point directly: 0x01000430
  // less 0x01000000 is 0x0430.
  EXPECT_EQ(KeySymToUnicode(0x01000430), U'\u0430');
  EXPECT_EQ(KeySymToUnicode(0x01002116), U'\u2116');
  EXPECT_EQ(KeySymToUnicode(0x01000085), 0u);  // a control character
  EXPECT_EQ(TranslateKey(0x01000451, 0).character, U'\u0451');
  EXPECT_EQ(TranslateKey(0x010003B1, 0).character, 0u);  // Greek, not in the code page

  struct Case {
    unsigned state;
    unsigned modifiers;
    std::uint32_t character;
  };
  // The state holds X's mask bits and the modifiers hold the form's own. The symbol stays x
  // throughout, so the Shift and Caps Lock rows also show that the state does not change the
  // letter's case. Control or Alt makes the character 0, while the lock bits (2 and 16) neither
  // suppress it nor appear among the modifiers.
  const Case cases[] = {
      {0, 0, U'x'},
      {kXShift, kModifierShift, U'x'},
      {kXControl, kModifierCtrl, 0},
      {kXMod1Alt, kModifierAlt, 0},
      {kXShift | kXControl | kXMod1Alt, kModifierShift | kModifierCtrl | kModifierAlt, 0},
      {1u << 1 /* Caps Lock */ | 1u << 4 /* Num Lock */, 0, U'x'},
  };
  for (const Case& c : cases) {
    TranslatedKey key = TranslateKey(Sym("x"), c.state);
    EXPECT_EQ(key.modifiers, c.modifiers) << c.state;
    EXPECT_EQ(key.character, c.character) << c.state;
  }
  // Tab with Shift moves the focus back and still types a tab.
  TranslatedKey backTab = TranslateKey(Sym("ISO_Left_Tab"), kXShift);
  // The separate symbol ISO_Left_Tab becomes the same key as a plain Tab, so the Shift modifier is
  // all that tells the two apart.
  EXPECT_EQ(backTab.key, Key::Tab);
  EXPECT_EQ(backTab.modifiers, kModifierShift);
  EXPECT_EQ(backTab.character, 9u);
}

// Neither argument decides alone. NotifyNonlinear counts under NotifyNormal and NotifyWhileGrabbed
// but not under NotifyGrab or NotifyUngrab, and NotifyNormal stops counting when the detail is
// NotifyInferior or NotifyPointer.
TEST(FocusTranslationTest, GrabsAndMovesWithinTheWindowChangeNoActivation) {
  const struct {
    int mode, detail;
    bool changes;
    const char* name;
  } cases[] = {
      {NotifyNormal, NotifyNonlinear, true, "another window took the focus"},
      {NotifyNormal, NotifyAncestor, true, "to the root"},
      {NotifyNormal, NotifyNonlinearVirtual, true, "through a virtual crossing"},
      {NotifyWhileGrabbed, NotifyNonlinear, true, "while another program grabs"},
      {NotifyGrab, NotifyNonlinear, false, "a grab begins (a move, a key binding, an open list)"},
      {NotifyUngrab, NotifyNonlinear, false, "a grab ends"},
      {NotifyNormal, NotifyInferior, false, "within the window"},
      {NotifyNormal, NotifyPointer, false, "to the pointer's window"},
  };
  for (const auto& c : cases) EXPECT_EQ(FocusEventChangesActivation(c.mode, c.detail), c.changes) << c.name;
}

TEST(FocusTranslationTest, WhereTheKeysFollowThePointerItsCrossingsChangeActivation) {
  using Effect = CrossingEffect;
  // Unlike the focus events above, a crossing with NotifyUngrab does count here: it tells on which
  // side of the window's edge the pointer is once the grab is over. The last row repeats the plain
  // leave of the second one with pointerHeld set, and the result turns from Deactivate to None.
  const struct {
    bool enter;
    int mode, detail;
    bool keysFollowPointer, pointerHeld;
    Effect effect;
    const char* name;
  } cases[] = {
      {true, NotifyNormal, NotifyNonlinear, true, false, Effect::Activate, "the pointer comes in"},
      {false, NotifyNormal, NotifyNonlinear, true, false, Effect::Deactivate, "the pointer leaves"},
      {false, NotifyNormal, NotifyAncestor, true, false, Effect::Deactivate, "to the root"},
      {true, NotifyNormal, NotifyAncestor, true, false, Effect::Activate, "from the root"},
      {false, NotifyUngrab, NotifyNonlinear, true, false, Effect::Deactivate, "a grab ends with it outside"},
      {true, NotifyUngrab, NotifyNonlinear, true, false, Effect::Activate, "a grab ends with it inside"},
      {false, NotifyGrab, NotifyNonlinear, true, false, Effect::None, "another program's grab begins"},
      {true, NotifyGrab, NotifyNonlinear, true, false, Effect::None, "a grab begins"},
      {false, NotifyNormal, NotifyInferior, true, false, Effect::None, "within the window"},
      {false, NotifyNormal, NotifyNonlinear, false, false, Effect::None, "the focus set on a window"},
      {true, NotifyNormal, NotifyNonlinear, false, false, Effect::None, "in, the focus on a window"},
      {false, NotifyNormal, NotifyNonlinear, true, true, Effect::None, "the program holds the pointer"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CrossingActivation(c.enter, c.mode, c.detail, c.keysFollowPointer, c.pointerHeld), c.effect)
        << c.name;
  }
}

TEST(ButtonTranslationTest, ButtonsAndTheWheel) {
  struct Case {
    unsigned xButton;
    PointerAction action;
    MouseButton button;
    int notches;
  };
  // X reports the wheel as buttons: 4 is one notch of +1 and 5 one of -1, both with no mouse
  // button. Numbers outside 1 to 5 are expected to be ignored, 0 included.
  const Case cases[] = {
      {1, PointerAction::Button, MouseButton::Left, 0},  {2, PointerAction::Button, MouseButton::Middle, 0},
      {3, PointerAction::Button, MouseButton::Right, 0}, {4, PointerAction::Wheel, MouseButton::None, 1},
      {5, PointerAction::Wheel, MouseButton::None, -1},  {6, PointerAction::Ignored, MouseButton::None, 0},
      {7, PointerAction::Ignored, MouseButton::None, 0}, {8, PointerAction::Ignored, MouseButton::None, 0},
      {0, PointerAction::Ignored, MouseButton::None, 0},
  };
  for (const Case& c : cases) {
    TranslatedButton translated = TranslateButton(c.xButton);
    EXPECT_EQ(translated.action, c.action) << c.xButton;
    EXPECT_EQ(translated.button, c.button) << c.xButton;
    EXPECT_EQ(translated.wheelNotches, c.notches) << c.xButton;
    // Only real buttons translate back to their X number. A wheel row has MouseButton::None, which
    // gives 0 and not the 4 or 5 it came from.
    if (c.action == PointerAction::Button) {
      EXPECT_EQ(XButtonOf(translated.button), c.xButton);
    }
  }
  // X numbers its buttons from 1, so 0 cannot be mistaken for one of them.
  EXPECT_EQ(XButtonOf(MouseButton::None), 0u);
}

}  // namespace
}  // namespace toolkit::x11
