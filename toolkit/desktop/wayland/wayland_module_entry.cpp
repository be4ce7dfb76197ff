// SPDX-License-Identifier: MIT
// The module's two entries (wayland_module.h), the only names it exports.
#include "toolkit/desktop/wayland/wayland_desktop.h"
#include "toolkit/desktop/wayland/wayland_module.h"

extern "C" __attribute__((visibility("default"))) toolkit::DesktopServices* orlimet_wayland_connect() {
  return toolkit::WaylandDesktop::Connect().release();
}

extern "C" __attribute__((visibility("default"))) void orlimet_wayland_run(toolkit::DesktopServices& desktop,
                                                                          toolkit::Form& form) {
  static_cast<toolkit::WaylandDesktop&>(desktop).Run(form);
}
