// SPDX-License-Identifier: MIT
// A libwayland-client.so.0 from before the calls the program uses: it has
// wl_display_connect and nothing else.
#include <stddef.h>

struct wl_display;

struct wl_display* wl_display_connect(const char* name) {
  (void)name;
  return NULL;
}
