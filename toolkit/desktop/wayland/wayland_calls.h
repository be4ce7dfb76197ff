// SPDX-License-Identifier: MIT
// What the Wayland desktop's sources include for Wayland and xkbcommon in
// place of the libraries' headers: the same declarations, with every call
// and core interface the backend uses mapped to its entry of the loaded
// table (wayland_library.h), then the core protocol and the generated
// xdg-shell, xdg-decoration and fractional-scale headers, whose inline
// requests so reach the library through the table too. A name used but not
// mapped fails the program's link, which names no Wayland library.
#pragma once

#if defined(WAYLAND_CLIENT_PROTOCOL_H)
#error "wayland-client-protocol.h was read before the mapping: include wayland_calls.h first"
#endif

#include "toolkit/desktop/wayland/wayland_interface_names.h"
#include "toolkit/desktop/wayland/wayland_library.h"

#define wl_display_connect (::toolkit::waylandLibrary.wl_display_connect)
#define wl_display_disconnect (::toolkit::waylandLibrary.wl_display_disconnect)
#define wl_display_get_fd (::toolkit::waylandLibrary.wl_display_get_fd)
#define wl_display_dispatch_pending (::toolkit::waylandLibrary.wl_display_dispatch_pending)
#define wl_display_prepare_read (::toolkit::waylandLibrary.wl_display_prepare_read)
#define wl_display_read_events (::toolkit::waylandLibrary.wl_display_read_events)
#define wl_display_cancel_read (::toolkit::waylandLibrary.wl_display_cancel_read)
#define wl_display_flush (::toolkit::waylandLibrary.wl_display_flush)
#define wl_display_roundtrip (::toolkit::waylandLibrary.wl_display_roundtrip)
#define wl_proxy_marshal_flags (::toolkit::waylandLibrary.wl_proxy_marshal_flags)
#define wl_proxy_add_listener (::toolkit::waylandLibrary.wl_proxy_add_listener)
#define wl_proxy_destroy (::toolkit::waylandLibrary.wl_proxy_destroy)
#define wl_proxy_get_version (::toolkit::waylandLibrary.wl_proxy_get_version)
#define wl_proxy_get_user_data (::toolkit::waylandLibrary.wl_proxy_get_user_data)
#define wl_proxy_set_user_data (::toolkit::waylandLibrary.wl_proxy_set_user_data)

#define wl_cursor_theme_load (::toolkit::waylandLibrary.wl_cursor_theme_load)
#define wl_cursor_theme_destroy (::toolkit::waylandLibrary.wl_cursor_theme_destroy)
#define wl_cursor_theme_get_cursor (::toolkit::waylandLibrary.wl_cursor_theme_get_cursor)
#define wl_cursor_image_get_buffer (::toolkit::waylandLibrary.wl_cursor_image_get_buffer)

#define xkb_context_new (::toolkit::waylandLibrary.xkb_context_new)
#define xkb_context_unref (::toolkit::waylandLibrary.xkb_context_unref)
#define xkb_keymap_new_from_buffer (::toolkit::waylandLibrary.xkb_keymap_new_from_buffer)
#define xkb_keymap_unref (::toolkit::waylandLibrary.xkb_keymap_unref)
#define xkb_keymap_key_repeats (::toolkit::waylandLibrary.xkb_keymap_key_repeats)
#define xkb_state_new (::toolkit::waylandLibrary.xkb_state_new)
#define xkb_state_unref (::toolkit::waylandLibrary.xkb_state_unref)
#define xkb_state_update_mask (::toolkit::waylandLibrary.xkb_state_update_mask)
#define xkb_state_key_get_one_sym (::toolkit::waylandLibrary.xkb_state_key_get_one_sym)
#define xkb_state_key_get_utf32 (::toolkit::waylandLibrary.xkb_state_key_get_utf32)
#define xkb_state_mod_name_is_active (::toolkit::waylandLibrary.xkb_state_mod_name_is_active)

#include <wayland-client-protocol.h>

#include "fractional-scale-v1-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"
