// SPDX-License-Identifier: MIT
/* The least a Wayland client does to show a 391 x 349 picture: connect, find
 * the compositor, shared memory and xdg-shell, make a toplevel, and on its
 * first configure commit one shared-memory buffer filled with one colour.
 * Then it waits until it is closed or killed. The reference that the
 * program's start-up is held against. */
#define _GNU_SOURCE /* memfd_create */
#include <stdint.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include "xdg-shell-client-protocol.h"

// Registry events fill one client struct with the bound globals, main builds the surface and its
// toplevel role on them, and the dispatch loop then runs the listeners that draw, answer pings and
// note a close. The protocol fixes the order: a first commit without a buffer, the configure
// event, its acknowledgement, and only then a commit with a buffer. The struct lives in main's
// frame, which outlasts every callback that gets a pointer to it.
enum { kWidth = 391, kHeight = 349 };

struct client {
  struct wl_compositor* compositor;
  struct wl_shm* shm;
  struct xdg_wm_base* shell;
  struct wl_surface* surface;
  int closed;
};

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
  struct client* client = data;
  (void)version;
  if (strcmp(interface, wl_compositor_interface.name) == 0) {
    // A surface takes its version from the compositor object, and damage_buffer, which draw uses,
    // exists from version 4 on.
    client->compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 4);
  } else if (strcmp(interface, wl_shm_interface.name) == 0) {
    client->shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
  } else if (strcmp(interface, xdg_wm_base_interface.name) == 0) {
    client->shell = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
  }
}

// libwayland aborts on an event whose listener entry is null, so even an ignored event needs a
// function.
static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data, (void)registry, (void)name;
}

static void ping(void* data, struct xdg_wm_base* shell, uint32_t serial) {
  (void)data;
  // The pong must carry the ping's serial; without it the compositor may treat the client as hung.
  xdg_wm_base_pong(shell, serial);
}

static void draw(struct client* client) {
  // Four bytes a pixel without row padding: 391 * 4 = 1564 bytes a row, times 349 rows = 545,836
  // bytes.
  const int stride = kWidth * 4, size = stride * kHeight;
  int fd = memfd_create("wl_shm_ref", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, size) != 0) return;
  uint32_t* pixels = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) return;
  // XRGB8888 ignores the top byte, so the colour needs no alpha.
  for (int i = 0; i < kWidth * kHeight; ++i) pixels[i] = 0x000080;
  struct wl_shm_pool* pool = wl_shm_create_pool(client->shm, fd, size);
  struct wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, kWidth, kHeight, stride, WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the pool's memory alive, and libwayland duplicated the descriptor when the
  // request was made, so both can go before the commit.
  wl_shm_pool_destroy(pool);
  close(fd);
  wl_surface_attach(client->surface, buffer, 0, 0);
  wl_surface_damage_buffer(client->surface, 0, 0, kWidth, kHeight);
  wl_surface_commit(client->surface);
}

static void configure(void* data, struct xdg_surface* surface, uint32_t serial) {
  struct client* client = data;
  static int drawn;
  // The acknowledgement has to come before the commit that answers this configure.
  xdg_surface_ack_configure(surface, serial);
  if (!drawn) {
    drawn = 1;
    draw(client);
  } else {
    // The buffer attached earlier stays the surface's content, so later configures need a commit
    // but no new drawing.
    wl_surface_commit(client->surface);
  }
}

static void toplevel_configure(void* data, struct xdg_toplevel* toplevel, int32_t width, int32_t height,
                               struct wl_array* states) {
  (void)data, (void)toplevel, (void)width, (void)height, (void)states;
}

// Only sets the flag; main's loop sees it once the running dispatch returns.
static void toplevel_close(void* data, struct xdg_toplevel* toplevel) {
  (void)toplevel;
  ((struct client*)data)->closed = 1;
}

static void toplevel_bounds(void* data, struct xdg_toplevel* toplevel, int32_t width, int32_t height) {
  (void)data, (void)toplevel, (void)width, (void)height;
}

static void toplevel_capabilities(void* data, struct xdg_toplevel* toplevel, struct wl_array* capabilities) {
  (void)data, (void)toplevel, (void)capabilities;
}

int main(void) {
  // libwayland keeps the pointer to a listener and does not copy the table, so the tables must
  // outlive their objects.
  static const struct wl_registry_listener registry_listener = {global, global_remove};
  static const struct xdg_wm_base_listener shell_listener = {ping};
  static const struct xdg_surface_listener surface_listener = {configure};
  // The shell is bound at version 1, so the last two events, added in later versions, do not
  // arrive; their entries just fill the table.
  static const struct xdg_toplevel_listener toplevel_listener = {toplevel_configure, toplevel_close,
                                                                 toplevel_bounds, toplevel_capabilities};
  struct client client = {0};
  struct wl_display* display = wl_display_connect(NULL);
  if (display == NULL) return 1;
  wl_registry_add_listener(wl_display_get_registry(display), &registry_listener, &client);
  // Returns once the server has handled the registry request, so the globals it announced have
  // passed through the listener before the check below.
  wl_display_roundtrip(display);
  if (client.compositor == NULL || client.shm == NULL || client.shell == NULL) return 1;
  xdg_wm_base_add_listener(client.shell, &shell_listener, NULL);
  client.surface = wl_compositor_create_surface(client.compositor);
  struct xdg_surface* surface = xdg_wm_base_get_xdg_surface(client.shell, client.surface);
  xdg_surface_add_listener(surface, &surface_listener, &client);
  struct xdg_toplevel* toplevel = xdg_surface_get_toplevel(surface);
  xdg_toplevel_add_listener(toplevel, &toplevel_listener, &client);
  xdg_toplevel_set_title(toplevel, "wl_shm_ref");
  // Equal minimum and maximum make the size fixed, which is why the configure handler can ignore
  // the suggested one.
  xdg_toplevel_set_min_size(toplevel, kWidth, kHeight);
  xdg_toplevel_set_max_size(toplevel, kWidth, kHeight);
  wl_surface_commit(client.surface);
  // Dispatch sends pending requests and blocks for events; a negative result means the connection
  // failed and also ends the loop.
  while (!client.closed && wl_display_dispatch(display) >= 0) {
  }
  return 0;
}
