// SPDX-License-Identifier: MIT
// The Wayland desktop lives in a module of its own, orlimet-wayland.so,
// loaded only when WAYLAND_DISPLAY names a display: on X11 the program maps
// nothing of Wayland (its client and cursor libraries, xkbcommon, libffi).
// The module holds the Wayland code alone and calls the program's own
// toolkit and C++ runtime (the program exports just what the module calls),
// so one copy of the toolkit runs, with one font cache; the module exports
// only its entry.
#pragma once

#include <memory>

#include "toolkit/desktop/desktop_services.h"

namespace toolkit {

// How a connect ended: a desktop, none there, a compositor that did not
// answer within kWaylandAnswerLimitMs, or SIGTERM, SIGINT or SIGHUP while
// it was awaited.
enum class WaylandConnectEnd : int { Connected, Unavailable, NoAnswer, EndSignal };
constexpr int kWaylandAnswerLimitMs = 2000;

// What the module hands out, by this C name: its desktop, or null with the
// reason in `end`.
using WaylandConnectCall = DesktopServices* (*)(WaylandConnectEnd* end);
constexpr const char* kWaylandConnectName = "orlimet_wayland_connect";
constexpr const char* kWaylandModuleFile = "orlimet-wayland.so";

// The Wayland desktop when WAYLAND_DISPLAY is set and the module, found
// beside the program (or in the installed layout's folder for it) loads and
// connects; else null, `end` saying why. A missing module is said on
// standard error.
std::unique_ptr<DesktopServices> ConnectWaylandModule(WaylandConnectEnd& end);

}  // namespace toolkit
