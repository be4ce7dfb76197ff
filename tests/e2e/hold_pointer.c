// SPDX-License-Identifier: MIT
/* hold_pointer: gives a headless compositor's seat a pointer and keeps it
 * while it runs. A compositor with no input device offers its clients no
 * pointer at all, so the cursor that "swaymsg seat seat0 cursor" moves and
 * presses would reach nobody. This asks the compositor's virtual pointer
 * manager for one device (the few requests used are described here by hand:
 * the protocol's XML is no Debian build input). Lines on standard input
 * "motion DX DY" move it as a real device does, which is what the
 * compositor's interactive move follows (its cursor commands jump past it). */
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

static const struct wl_message pointer_requests[] = {{"motion", "uff", NULL},
                                                     {"motion_absolute", "uuuuu", NULL},
                                                     {"button", "uuu", NULL},
                                                     {"axis", "uuf", NULL},
                                                     {"frame", "", NULL}};
enum { kMotion = 0, kFrame = 4 };
static const struct wl_interface virtual_pointer = {"zwlr_virtual_pointer_v1", 1, 5,
                                                    pointer_requests,          0, NULL};
static const struct wl_interface* create_types[] = {&wl_seat_interface, &virtual_pointer};
static const struct wl_message manager_requests[] = {{"create_virtual_pointer", "?on", create_types}};
static const struct wl_interface manager_interface = {
    "zwlr_virtual_pointer_manager_v1", 1, 1, manager_requests, 0, NULL};

struct found {
  struct wl_proxy* manager;
  struct wl_seat* seat;
};

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
  struct found* found = data;
  (void)version;
  if (strcmp(interface, manager_interface.name) == 0) {
    found->manager = wl_registry_bind(registry, name, &manager_interface, 1);
  } else if (strcmp(interface, wl_seat_interface.name) == 0 && found->seat == NULL) {
    found->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
  }
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data, (void)registry, (void)name;
}

int main(void) {
  static const struct wl_registry_listener listener = {global, global_remove};
  struct found found = {NULL, NULL};
  struct wl_display* display = wl_display_connect(NULL);
  if (display == NULL) {
    fprintf(stderr, "hold_pointer: no compositor\n");
    return 1;
  }
  wl_registry_add_listener(wl_display_get_registry(display), &listener, &found);
  wl_display_roundtrip(display);
  if (found.manager == NULL) {
    fprintf(stderr, "hold_pointer: the compositor has no virtual pointers\n");
    return 1;
  }
  struct wl_proxy* pointer =
      wl_proxy_marshal_flags(found.manager, 0, &virtual_pointer, 1, 0, found.seat, NULL);
  wl_display_roundtrip(display);
  puts("ready");
  fflush(stdout);
  char line[128];
  size_t filled = 0;
  int input_open = 1;
  for (;;) {
    struct pollfd waits[2] = {{wl_display_get_fd(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    if (poll(waits, input_open ? 2 : 1, -1) < 0) return 1;
    if (waits[0].revents && wl_display_dispatch(display) < 0) return 0;
    if (!input_open || !waits[1].revents) continue;
    ssize_t got = read(STDIN_FILENO, line + filled, sizeof line - 1 - filled);
    if (got <= 0) {
      input_open = 0;
      continue;
    }
    filled += (size_t)got;
    line[filled] = '\0';
    char* end;
    while ((end = strchr(line, '\n')) != NULL) {
      *end = '\0';
      double dx, dy;
      if (sscanf(line, "motion %lf %lf", &dx, &dy) == 2) {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        uint32_t ms = (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
        wl_proxy_marshal_flags(pointer, kMotion, NULL, 1, 0, ms, wl_fixed_from_double(dx),
                               wl_fixed_from_double(dy));
        wl_proxy_marshal_flags(pointer, kFrame, NULL, 1, 0);
        wl_display_roundtrip(display);
      }
      filled -= (size_t)(end + 1 - line);
      memmove(line, end + 1, filled + 1);
    }
    if (filled == sizeof line - 1) filled = 0;
  }
}
