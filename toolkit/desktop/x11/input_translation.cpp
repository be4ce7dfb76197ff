// Key symbols are the X protocol's numbers: Latin-1 characters stand for
// themselves, the Cyrillic ones are 0x6a1 to 0x6ff with the letters in the
// KOI8 order, the currency signs are their code points, and 0x01000000 +
// code point is any Unicode character.
#include "toolkit/desktop/x11/input_translation.h"

#include "toolkit/desktop/key_symbols.h"
#include "toolkit/desktop/x11/xlib.h"

namespace toolkit::x11 {

namespace {

// 0x6a1 to 0x6af (lower case) and 0x6b1 to 0x6bf (upper case): the letters of
// the other Cyrillic alphabets, in the same order both times; 0x6b0 is "№".
constexpr char32_t kCyrillicExtraLower[15] = {0x0452, 0x0453, 0x0451, 0x0454, 0x0455, 0x0456, 0x0457, 0x0458,
                                              0x0459, 0x045A, 0x045B, 0x045C, 0x0491, 0x045E, 0x045F};
constexpr char32_t kCyrillicExtraUpper[15] = {0x0402, 0x0403, 0x0401, 0x0404, 0x0405, 0x0406, 0x0407, 0x0408,
                                              0x0409, 0x040A, 0x040B, 0x040C, 0x0490, 0x040E, 0x040F};
// 0x6c0 to 0x6df: the Russian lower-case letters in KOI8 order; 0x6e0 to 0x6ff
// are the same letters in upper case.
constexpr char32_t kRussianLower[32] = {0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433,
                                        0x0445, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E,
                                        0x043F, 0x044F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432,
                                        0x044C, 0x044B, 0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A};
constexpr char32_t kUpperCaseOffset = 0x20;

}  // namespace

char32_t KeySymToUnicode(unsigned long keySym) {
  if ((keySym >= 0x20 && keySym <= 0x7E) || (keySym >= 0xA0 && keySym <= 0xFF)) {
    return static_cast<char32_t>(keySym);
  }
  if (keySym >= 0x6A1 && keySym <= 0x6AF) return kCyrillicExtraLower[keySym - 0x6A1];
  if (keySym == 0x6B0) return 0x2116;
  if (keySym >= 0x6B1 && keySym <= 0x6BF) return kCyrillicExtraUpper[keySym - 0x6B1];
  if (keySym >= 0x6C0 && keySym <= 0x6DF) return kRussianLower[keySym - 0x6C0];
  if (keySym >= 0x6E0 && keySym <= 0x6FF) return kRussianLower[keySym - 0x6E0] - kUpperCaseOffset;
  if (keySym >= 0x20A0 && keySym <= 0x20AC) return static_cast<char32_t>(keySym);  // currency signs
  if (keySym >= XK_KP_0 && keySym <= XK_KP_9) return U'0' + static_cast<char32_t>(keySym - XK_KP_0);
  switch (keySym) {
    case XK_KP_Space:
      return U' ';
    case XK_KP_Multiply:
      return U'*';
    case XK_KP_Add:
      return U'+';
    case XK_KP_Subtract:
      return U'-';
    case XK_KP_Decimal:
      return U'.';
    case XK_KP_Divide:
      return U'/';
    case XK_KP_Equal:
      return U'=';
    default:
      break;
  }
  constexpr unsigned long kUnicodeKeySyms = 0x01000000;
  if (keySym >= kUnicodeKeySyms + 0x20 && keySym <= kUnicodeKeySyms + 0x10FFFF) {
    char32_t code = static_cast<char32_t>(keySym - kUnicodeKeySyms);
    if (code >= 0x7F && code < 0xA0) return 0;  // control characters
    return code;
  }
  return 0;
}

TranslatedKey TranslateKey(unsigned long keySym, unsigned state) {
  TranslatedKey result;
  // Key symbols are 29-bit numbers; anything larger is no key of ours.
  const std::uint32_t symbol = keySym <= 0x1FFFFFFF ? static_cast<std::uint32_t>(keySym) : 0;
  result.key = KeyFromKeySym(symbol);
  if (state & kXShift) result.modifiers |= kModifierShift;
  if (state & kXControl) result.modifiers |= kModifierCtrl;
  if (state & kXMod1Alt) result.modifiers |= kModifierAlt;
  result.character = TypedCharacter(symbol, KeySymToUnicode(keySym), result.modifiers);
  return result;
}

TranslatedButton TranslateButton(unsigned xButton) {
  switch (xButton) {
    case 1:
      return {PointerAction::Button, MouseButton::Left, 0};
    case 2:
      return {PointerAction::Button, MouseButton::Middle, 0};
    case 3:
      return {PointerAction::Button, MouseButton::Right, 0};
    case 4:
      return {PointerAction::Wheel, MouseButton::None, 1};
    case 5:
      return {PointerAction::Wheel, MouseButton::None, -1};
    default:
      return {};
  }
}

unsigned XButtonOf(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return 1;
    case MouseButton::Middle:
      return 2;
    case MouseButton::Right:
      return 3;
    case MouseButton::None:
      break;
  }
  return 0;
}

}  // namespace toolkit::x11
