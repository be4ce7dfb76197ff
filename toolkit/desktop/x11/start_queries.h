// SPDX-License-Identifier: MIT
// What the program asks the X server before its first window, sent together
// and answered in two round trips: the atoms, whether RandR and MIT-SHM are
// there, then RandR's version with its monitors and the screen's own
// resources. Xlib would wait for each answer in turn (a dozen round trips);
// the requests go through the display's own xcb connection instead.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "toolkit/desktop/x11/xlib.h"
#include "toolkit/drawing/geometry.h"

namespace toolkit::x11 {

struct StartAnswers {
  // The atoms of the names asked for, in their order (0 where the server failed one).
  std::vector<Atom> atoms;
  // The primary monitor in root coordinates, else the first lit one; none
  // where RandR (1.3 at least) is missing or names no monitor.
  std::optional<Rect> primaryMonitor;
  // The screen's own resource string (SCREEN_RESOURCES on its root), where it has one.
  std::optional<std::string> screenResources;
  // MIT-SHM's major opcode, 0 where the server does not offer it (it may
  // still refuse a segment).
  int sharedMemoryOpcode = 0;
};

StartAnswers AskAtStart(Display* display, int screen, const char* const* atomNames, int atomCount);

}  // namespace toolkit::x11
