// SPDX-License-Identifier: MIT
// Key symbols as the form hears them, for both Linux desktops: X11's key
// symbols and xkbcommon's are the same numbers (the X protocol's), so one
// table keyed by the number serves both backends, with neither's header.
#pragma once

#include <cstdint>

#include "toolkit/controls/event.h"

namespace toolkit {

// The form's key of a key symbol; Other for every key it has no name for.
// The keypad's keys are the main ones (KP_Enter is Enter, KP_Up is Up, ...).
Key KeyFromKeySym(std::uint32_t keySym);

// What a key press types, from its symbol and the character the keyboard's
// layout gives it (0 for none): Esc 27, Enter 13, Tab 9 (Shift+Tab too) and
// Backspace 8 of the control characters; printable characters of the
// Windows-1251 code page as they are (the program's texts hold no others);
// nothing while Ctrl or Alt is held.
std::uint32_t TypedCharacter(std::uint32_t keySym, std::uint32_t character, unsigned modifiers);

}  // namespace toolkit
