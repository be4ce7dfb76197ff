// SPDX-License-Identifier: MIT
// Key symbols are the X protocol's numbers, the same as xkbcommon's: the
// legacy ones type what xkbcommon says they type (a table made from it when
// the program is built), and 0x01000000 + code point is any Unicode character.
#include "toolkit/desktop/x11/input_translation.h"

#include <algorithm>

#include "encoding/cp1251.h"
#include "toolkit/desktop/key_symbols.h"
#include "toolkit/desktop/x11/keysym_characters.h"
#include "toolkit/desktop/x11/xlib.h"

namespace toolkit::x11 {

// Turns the raw numbers of X events into the form's keys, characters, buttons and activation
// changes, with no state kept between calls. A key press enters through TranslateKey, which looks
// up the key and the character separately and joins them with the modifiers. Focus and crossing
// events are judged by two separate rules, and the button functions are inverses for buttons 1 to
// 3. Input with no meaning here yields 0, None or Ignored rather than an error.
char32_t KeySymToUnicode(unsigned long keySym) {
  constexpr unsigned long kUnicodeKeySyms = 0x01000000;
  if (keySym >= kUnicodeKeySyms && keySym <= kUnicodeKeySyms + 0x10FFFF) {
    const char32_t code = static_cast<char32_t>(keySym - kUnicodeKeySyms);
    // The conversion answers '?' for a character outside the code page, so a real question mark
    // has to be let through by itself.
    const bool inCodePage = encoding::UnicodeToCp1251(code) != '?' || code == U'?';
    // Control codes type nothing: 0x0100001B gives 0x1B and so 0, while 0x01000041 gives 'A'.
    return inCodePage && code >= 0x20 && !(code >= 0x7F && code < 0xA0) ? code : 0;
  }
  if (keySym > 0xFFFF) return 0;
  const KeySymCharacter* end = kKeySymCharacters + kKeySymCharacterCount;
  const KeySymCharacter* found = std::lower_bound(
      kKeySymCharacters, end, keySym,
      [](const KeySymCharacter& entry, unsigned long wanted) { return entry.keySym < wanted; });
  // The search stops at the first entry not below keySym, which may be a larger one or the end,
  // hence both tests.
  return found != end && found->keySym == keySym ? found->character : 0;
}

TranslatedKey TranslateKey(unsigned long keySym, unsigned state) {
  TranslatedKey result;
  // Key symbols are 29-bit numbers; anything larger is no key of ours.
  const std::uint32_t symbol = keySym <= 0x1FFFFFFF ? static_cast<std::uint32_t>(keySym) : 0;
  result.key = KeyFromKeySym(symbol);
  if (state & kXShift) result.modifiers |= kModifierShift;
  if (state & kXControl) result.modifiers |= kModifierCtrl;
  if (state & kXMod1Alt) result.modifiers |= kModifierAlt;
  // The modifiers must be complete by now, as TypedCharacter takes them into account. An oversized
  // keySym can be passed unclamped, since KeySymToUnicode gives 0 for it.
  result.character = TypedCharacter(symbol, KeySymToUnicode(keySym), result.modifiers);
  return result;
}

bool FocusEventChangesActivation(int mode, int detail) {
  return mode != NotifyGrab && mode != NotifyUngrab && detail != NotifyInferior && detail != NotifyPointer;
}

CrossingEffect CrossingActivation(bool enter, int mode, int detail, bool keysFollowPointer,
                                  bool pointerHeld) {
  if (!keysFollowPointer || pointerHeld) return CrossingEffect::None;
  // Unlike for focus events, NotifyUngrab counts here: the pointer may have changed windows during
  // the grab.
  if ((mode != NotifyNormal && mode != NotifyUngrab) || detail == NotifyInferior) return CrossingEffect::None;
  return enter ? CrossingEffect::Activate : CrossingEffect::Deactivate;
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
      // The member defaults make this Ignored, with no button and no notches.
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
