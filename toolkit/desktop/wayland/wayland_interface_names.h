// SPDX-License-Identifier: MIT
// The core interfaces as the Wayland code names them, C and C++ alike (the
// generated protocol code is C and names them in its constant tables): each
// one is the program's copy of the library's, filled when the library is
// loaded (wayland_library.cpp). Read before any Wayland header.
#pragma once

#define wl_registry_interface orlimet_wl_registry_interface
#define wl_callback_interface orlimet_wl_callback_interface
#define wl_compositor_interface orlimet_wl_compositor_interface
#define wl_surface_interface orlimet_wl_surface_interface
#define wl_shm_interface orlimet_wl_shm_interface
#define wl_shm_pool_interface orlimet_wl_shm_pool_interface
#define wl_buffer_interface orlimet_wl_buffer_interface
#define wl_seat_interface orlimet_wl_seat_interface
#define wl_pointer_interface orlimet_wl_pointer_interface
#define wl_keyboard_interface orlimet_wl_keyboard_interface
#define wl_output_interface orlimet_wl_output_interface
