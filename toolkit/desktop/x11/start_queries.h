// SPDX-License-Identifier: MIT
// What the program asks the X server before its first window. The first
// round is short: whether RandR and MIT-SHM are there and whether the
// screen has resources of its own. Its answers are awaited when first
// asked for, and the rest (the atoms, RandR's version with its monitors,
// the screen's resources) is sent then and collected when first needed, so
// the server answers while the program builds its window. Xlib would wait for each
// answer in turn (a dozen round trips); the requests go through the
// display's own xcb connection instead.
#pragma once

#include <cstdint>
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
};

class StartQueries {
 public:
  // Sends the first round.
  StartQueries(Display* display, int screen, const char* const* atomNames, int atomCount);
  // Answers never collected are dropped.
  ~StartQueries();
  StartQueries(const StartQueries&) = delete;
  StartQueries& operator=(const StartQueries&) = delete;

  // MIT-SHM's major opcode, 0 where the server does not offer it (it may
  // still refuse a segment).
  int SharedMemoryOpcode() {
    SendRest();
    return sharedMemoryOpcode_;
  }
  // Whether the screen has a resource string of its own (SCREEN_RESOURCES
  // exists); where it does not, none is asked for.
  bool ScreenHasResources() {
    SendRest();
    return resourcesAtom_ != 0;
  }
  // Waits for whatever has not come yet; only the first call does.
  StartAnswers Collect();

 private:
  // Waits for the first round's answers and sends the rest, once.
  void SendRest();

  Display* display_;
  std::uint32_t root_;
  const char* const* atomNames_;
  int atomCount_;
  bool restSent_ = false;
  unsigned int resourcesAtomRequest_ = 0;
  int sharedMemoryOpcode_ = 0;
  std::uint32_t resourcesAtom_ = 0;
  bool hasRandr_ = false;
  bool collected_ = false;
  // The sequence numbers of the requests sent: the atoms, RandR's version
  // and monitors, the resource string.
  std::vector<unsigned int> atomRequests_;
  unsigned int versionRequest_ = 0;
  unsigned int monitorsRequest_ = 0;
  unsigned int resourcesRequest_ = 0;
};

}  // namespace toolkit::x11
