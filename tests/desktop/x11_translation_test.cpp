// Key symbols, buttons and the double-click rule as the form hears them.
// The key symbols are looked up by their X names (XStringToKeysym needs no
// display), so the tables read as what the keyboard sends.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/desktop/x11/input_translation.h"
#include "toolkit/desktop/x11/xlib.h"

namespace toolkit::x11 {
namespace {

unsigned long Sym(const char* name) {
  KeySym keySym = XStringToKeysym(name);
  EXPECT_NE(keySym, static_cast<KeySym>(NoSymbol)) << name;
  return keySym;
}

TEST(KeyTranslationTest, KeysTheFormKnows) {
  const std::pair<const char*, Key> cases[] = {
      {"Tab", Key::Tab},          {"ISO_Left_Tab", Key::Tab},
      {"Return", Key::Enter},     {"KP_Enter", Key::Enter},
      {"Escape", Key::Escape},    {"Up", Key::Up},
      {"KP_Down", Key::Down},     {"Left", Key::Left},
      {"KP_Right", Key::Right},   {"Home", Key::Home},
      {"KP_End", Key::End},       {"Prior", Key::PageUp},
      {"KP_Next", Key::PageDown}, {"F4", Key::F4},
      {"space", Key::Space},      {"F5", Key::Other},
      {"a", Key::Other},          {"Shift_L", Key::Other},
      {"Cyrillic_a", Key::Other}, {"BackSpace", Key::Other},
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(TranslateKey(Sym(name), 0).key, key) << name;
}

TEST(KeyTranslationTest, CharactersTypedLatinCyrillicAndControl) {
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
  const char* const names[] = {"a",   "be",     "ve",       "ghe",  "de",       "ie", "zhe", "ze",
                               "i",   "shorti", "ka",       "el",   "em",       "en", "o",   "pe",
                               "er",  "es",     "te",       "u",    "ef",       "ha", "tse", "che",
                               "sha", "shcha",  "hardsign", "yeru", "softsign", "e",  "yu",  "ya"};
  char32_t lower = 0x0430;
  for (const char* name : names) {
    std::string lowerName = std::string("Cyrillic_") + name;
    std::string upperName = lowerName;
    for (std::size_t i = 9; i < upperName.size(); ++i)
      upperName[i] = static_cast<char>(std::toupper(upperName[i]));
    EXPECT_EQ(KeySymToUnicode(Sym(lowerName.c_str())), lower) << lowerName;
    EXPECT_EQ(KeySymToUnicode(Sym(upperName.c_str())), lower - 0x20) << upperName;
    ++lower;
  }
}

TEST(KeyTranslationTest, UnicodeKeySymbolsAndModifiers) {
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
  EXPECT_EQ(backTab.key, Key::Tab);
  EXPECT_EQ(backTab.modifiers, kModifierShift);
  EXPECT_EQ(backTab.character, 9u);
}

TEST(ButtonTranslationTest, ButtonsAndTheWheel) {
  struct Case {
    unsigned xButton;
    PointerAction action;
    MouseButton button;
    int notches;
  };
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
    if (c.action == PointerAction::Button) {
      EXPECT_EQ(XButtonOf(translated.button), c.xButton);
    }
  }
  EXPECT_EQ(XButtonOf(MouseButton::None), 0u);
}

TEST(ClickCounterTest, TheDoubleClickRule) {
  struct Press {
    MouseButton button;
    std::uint32_t time;
    Point at;
  };
  struct Case {
    const char* name;
    Press first;
    Press second;
    int secondCount;
  };
  const Press start{MouseButton::Left, 10000, {100, 100}};
  const Case cases[] = {
      {"same place at once", start, {MouseButton::Left, 10100, {100, 100}}, 2},
      {"500 ms later", start, {MouseButton::Left, 10500, {100, 100}}, 2},
      {"501 ms later", start, {MouseButton::Left, 10501, {100, 100}}, 1},
      {"4 px right and up", start, {MouseButton::Left, 10100, {104, 96}}, 2},
      {"5 px right", start, {MouseButton::Left, 10100, {105, 100}}, 1},
      {"5 px down", start, {MouseButton::Left, 10100, {100, 105}}, 1},
      {"another button", start, {MouseButton::Right, 10100, {100, 100}}, 1},
      {"right twice", {MouseButton::Right, 10000, {0, 0}}, {MouseButton::Right, 10200, {1, 1}}, 2},
      {"server time wrapped",
       {MouseButton::Left, 0xFFFFFF00u, {5, 5}},
       {MouseButton::Left, 0x00000050u, {5, 5}},
       2},
      {"clock went back", {MouseButton::Left, 10000, {5, 5}}, {MouseButton::Left, 9000, {5, 5}}, 1},
  };
  for (const Case& c : cases) {
    ClickCounter counter;
    EXPECT_EQ(counter.Press(c.first.button, c.first.time, c.first.at), 1) << c.name;
    EXPECT_EQ(counter.Press(c.second.button, c.second.time, c.second.at), c.secondCount) << c.name;
  }
}

TEST(ClickCounterTest, TheThirdPressStartsAgain) {
  ClickCounter counter;
  EXPECT_EQ(counter.Press(MouseButton::Left, 1000, {10, 10}), 1);
  EXPECT_EQ(counter.Press(MouseButton::Left, 1100, {10, 10}), 2);
  EXPECT_EQ(counter.Press(MouseButton::Left, 1200, {10, 10}), 1);
  EXPECT_EQ(counter.Press(MouseButton::Left, 1300, {10, 10}), 2);
  counter.Reset();
  EXPECT_EQ(counter.Press(MouseButton::Left, 1400, {10, 10}), 1);
}

}  // namespace
}  // namespace toolkit::x11
