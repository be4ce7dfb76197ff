// SPDX-License-Identifier: MIT
// The calls and interfaces the Wayland desktop takes from libwayland-client,
// libwayland-cursor and libxkbcommon, found at run time. The program links
// none of them: they are loaded only when WAYLAND_DISPLAY names a display,
// so a start on X11 maps nothing of Wayland, and a machine without them (or
// with one too old to have every call) still gets its window on X11. The
// backend's sources keep their usual calls: wayland_calls.h maps each name
// used to its entry here.
#pragma once

#include <wayland-client-core.h>
#include <wayland-cursor.h>
#include <xkbcommon/xkbcommon.h>

#define ORLIMET_WAYLAND_CLIENT_FUNCTIONS(X) \
  X(wl_display_connect)                     \
  X(wl_display_disconnect)                  \
  X(wl_display_get_fd)                      \
  X(wl_display_dispatch_pending)            \
  X(wl_display_prepare_read)                \
  X(wl_display_read_events)                 \
  X(wl_display_cancel_read)                 \
  X(wl_display_flush)                       \
  X(wl_display_roundtrip)                   \
  X(wl_proxy_marshal_flags)                 \
  X(wl_proxy_add_listener)                  \
  X(wl_proxy_destroy)                       \
  X(wl_proxy_get_version)                   \
  X(wl_proxy_get_user_data)                 \
  X(wl_proxy_set_user_data)

// The core interfaces named by the requests that make objects and by the
// xdg-shell, xdg-decoration and fractional-scale code generated here.
#define ORLIMET_WAYLAND_CLIENT_INTERFACES(X) \
  X(wl_registry_interface)                   \
  X(wl_callback_interface)                   \
  X(wl_compositor_interface)                 \
  X(wl_surface_interface)                    \
  X(wl_shm_interface)                        \
  X(wl_shm_pool_interface)                   \
  X(wl_buffer_interface)                     \
  X(wl_seat_interface)                       \
  X(wl_pointer_interface)                    \
  X(wl_keyboard_interface)                   \
  X(wl_output_interface)

#define ORLIMET_WAYLAND_CURSOR_FUNCTIONS(X) \
  X(wl_cursor_theme_load)                   \
  X(wl_cursor_theme_destroy)                \
  X(wl_cursor_theme_get_cursor)             \
  X(wl_cursor_image_get_buffer)

#define ORLIMET_XKBCOMMON_FUNCTIONS(X) \
  X(xkb_context_new)                   \
  X(xkb_context_unref)                 \
  X(xkb_keymap_new_from_buffer)        \
  X(xkb_keymap_unref)                  \
  X(xkb_keymap_key_repeats)            \
  X(xkb_state_new)                     \
  X(xkb_state_unref)                   \
  X(xkb_state_update_mask)             \
  X(xkb_state_key_get_one_sym)         \
  X(xkb_state_key_get_utf32)           \
  X(xkb_state_mod_name_is_active)

namespace toolkit {

struct WaylandLibrary {
#define ORLIMET_WAYLAND_POINTER(name) decltype(&::name) name = nullptr;
  ORLIMET_WAYLAND_CLIENT_FUNCTIONS(ORLIMET_WAYLAND_POINTER)
  ORLIMET_WAYLAND_CURSOR_FUNCTIONS(ORLIMET_WAYLAND_POINTER)
  ORLIMET_XKBCOMMON_FUNCTIONS(ORLIMET_WAYLAND_POINTER)
#undef ORLIMET_WAYLAND_POINTER
};

// The loaded calls; every entry is null until its library is loaded.
extern WaylandLibrary waylandLibrary;

// Loading in two steps, once for the process, so that the connection's
// first question is on its way while the rest loads. When a library is
// missing or lacks a call, one line on standard error names it and what it
// lacks, and every later step answers false.
//
// The first step: libwayland-client, all a connection needs. When it fails,
// nothing stays loaded.
bool LoadWaylandClient();
// The second step: libwayland-cursor and libxkbcommon, after the client:
// true when all three are there. When it fails, the client is still loaded:
// UnloadWaylandLibraries, once nothing made with it is left.
bool LoadWaylandRest();
// Unloads all that was loaded: nothing of Wayland stays mapped, and no step
// succeeds any more.
void UnloadWaylandLibraries();
// Both steps at once; when one fails, nothing stays loaded.
bool LoadWaylandLibraries();

}  // namespace toolkit
