// SPDX-License-Identifier: MIT
// Every Xlib header the backend uses, included in one place, and the two
// macros of X.h that clash with the toolkit's names (None, CursorShape)
// taken back: include this after or instead of any X11 header.
#pragma once

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

#undef None
#undef CursorShape

namespace toolkit::x11 {
constexpr unsigned long kNoResource = 0L;  // X.h's None
}  // namespace toolkit::x11
