// SPDX-License-Identifier: MIT
// The module's entry (wayland_module.h), the only name it exports.
#include "toolkit/desktop/wayland/wayland_desktop.h"
#include "toolkit/desktop/wayland/wayland_module.h"

extern "C" __attribute__((visibility("default"))) toolkit::DesktopServices* orlimet_wayland_connect(
    toolkit::WaylandConnectEnd* end) {
  return toolkit::WaylandDesktop::Connect(*end).release();
}
