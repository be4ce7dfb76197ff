// SPDX-License-Identifier: MIT
// X11 input as the form's input, as pure functions that need no connection:
// key symbols to keys and typed characters (through the table both Linux
// backends share, toolkit/desktop/key_symbols.h) and pointer buttons to
// presses and wheel notches. Double-clicks: toolkit/desktop/double_click.h.
#pragma once

#include <cstdint>

#include "toolkit/controls/event.h"

namespace toolkit::x11 {

// The modifier bits of an X event's state field that the form hears of.
enum XModifierBit : unsigned { kXShift = 1u << 0, kXControl = 1u << 2, kXMod1Alt = 1u << 3 };

// The printable character of the code page a key symbol types, as
// xkbcommon's xkb_keysym_to_utf32 gives it; 0 for any other (function and
// cursor keys, dead keys, characters the program's texts never hold).
char32_t KeySymToUnicode(unsigned long keySym);

struct TranslatedKey {
  Key key = Key::Other;
  unsigned modifiers = 0;       // kModifier* of event.h
  std::uint32_t character = 0;  // what the key types as Unicode; 0: nothing
};

// A key press: keySym as the keyboard's layout gives it (XLookupString),
// state the event's modifier bits; the character as TypedCharacter gives it
// for the symbol's own character (KeySymToUnicode).
TranslatedKey TranslateKey(unsigned long keySym, unsigned state);

// Whether a FocusIn or FocusOut of these mode and detail fields makes the
// window active or inactive: a grab (the window manager's move, a key
// binding, the program's own grab while a list is open) and the focus
// moving within the window or to the pointer's window do not.
bool FocusEventChangesActivation(int mode, int detail);

// Where the keys follow the pointer (the focus on the root or PointerRoot,
// as without a window manager) the X server sends no focus event as the
// pointer comes and goes: the crossing itself says whether the window gets
// the keys. Entering or leaving (NotifyNormal, or NotifyUngrab as a grab
// ends elsewhere) makes it active or inactive; a grab that begins (the
// pointer stays where it is), a crossing within the window, a focus set on
// a window, and the program's own hold on the pointer (an open list, a
// window moved with it) change nothing.
enum class CrossingEffect { None, Activate, Deactivate };
CrossingEffect CrossingActivation(bool enter, int mode, int detail, bool keysFollowPointer, bool pointerHeld);

enum class PointerAction { Ignored, Button, Wheel };

struct TranslatedButton {
  PointerAction action = PointerAction::Ignored;
  MouseButton button = MouseButton::None;
  int wheelNotches = 0;  // positive away from the user
};

// Buttons 1 to 3 are left, middle and right; 4 and 5 are one wheel notch up
// and down; the rest (horizontal wheel, side buttons) are ignored.
TranslatedButton TranslateButton(unsigned xButton);
// The other way: 1, 2 or 3; 0 for no button.
unsigned XButtonOf(MouseButton button);

}  // namespace toolkit::x11
