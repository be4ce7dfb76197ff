// SPDX-License-Identifier: MIT
// Loading the Wayland libraries by their sonames, as the system's loader
// finds them, and every entry of the table (wayland_library.h).
#include "toolkit/desktop/wayland/wayland_library.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstdio>

// The core interfaces the code names (wayland_interface_names.h): copies of
// the library's, made at load. The generated protocol tables need their
// addresses as constants, which the library's own cannot be before it is
// loaded; libwayland tells interfaces apart by name where the addresses
// differ, so a copy stands for the original.
extern "C" {
#define ORLIMET_WAYLAND_COPY(name) wl_interface orlimet_##name{};
ORLIMET_WAYLAND_CLIENT_INTERFACES(ORLIMET_WAYLAND_COPY)
#undef ORLIMET_WAYLAND_COPY
}

namespace toolkit {

WaylandLibrary waylandLibrary;

namespace {

constexpr const char* kClient = "libwayland-client.so.0";
constexpr const char* kCursor = "libwayland-cursor.so.0";
constexpr const char* kXkbcommon = "libxkbcommon.so.0";

void Refuse(const char* what) {
  std::fprintf(stderr, "orlimet: %s: Wayland is not used; trying X11\n", what);
}

void* Open(const char* soname) {
  void* handle = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
  if (handle == nullptr) {
    char what[512];
    std::snprintf(what, sizeof what, "cannot load %s (%s)", soname, dlerror());
    Refuse(what);
  }
  return handle;
}

// One symbol of `soname`, or null after the line saying it is missing (a
// library older than the calls used).
void* Find(void* handle, const char* soname, const char* symbol) {
  void* found = dlsym(handle, symbol);
  if (found == nullptr) {
    char what[256];
    std::snprintf(what, sizeof what, "%s has no %s (too old)", soname, symbol);
    Refuse(what);
  }
  return found;
}

// Each entry of one library's part of the table, or false at the first one missing.
#define ORLIMET_WAYLAND_RESOLVE(name)                                                                \
  if ((calls.name = reinterpret_cast<decltype(calls.name)>(Find(handle, soname, #name))) == nullptr) \
    return false;

bool ResolveClient(void* handle, const char* soname, WaylandLibrary& calls) {
  ORLIMET_WAYLAND_CLIENT_FUNCTIONS(ORLIMET_WAYLAND_RESOLVE)
#define ORLIMET_WAYLAND_INTERFACE(name)                        \
  if (const void* found = Find(handle, soname, #name))         \
    orlimet_##name = *static_cast<const wl_interface*>(found); \
  else                                                         \
    return false;
  ORLIMET_WAYLAND_CLIENT_INTERFACES(ORLIMET_WAYLAND_INTERFACE)
#undef ORLIMET_WAYLAND_INTERFACE
  return true;
}

bool ResolveCursor(void* handle, const char* soname, WaylandLibrary& calls) {
  ORLIMET_WAYLAND_CURSOR_FUNCTIONS(ORLIMET_WAYLAND_RESOLVE)
  return true;
}

bool ResolveXkbcommon(void* handle, const char* soname, WaylandLibrary& calls) {
  ORLIMET_XKBCOMMON_FUNCTIONS(ORLIMET_WAYLAND_RESOLVE)
  return true;
}

#undef ORLIMET_WAYLAND_RESOLVE

// The three libraries in the order they are loaded: the client first, for
// the connection; the other two while the compositor answers.
struct Part {
  const char* soname;
  bool (*resolve)(void*, const char*, WaylandLibrary&);
};
constexpr Part kParts[] = {
    {kClient, &ResolveClient}, {kCursor, &ResolveCursor}, {kXkbcommon, &ResolveXkbcommon}};
constexpr std::size_t kPartCount = sizeof kParts / sizeof kParts[0];

// What is loaded so far, kept for the process: the connection's objects
// live until its end.
struct Loaded {
  void* handles[kPartCount] = {};
  std::size_t count = 0;  // the first `count` parts are loaded
  bool failed = false;    // one was missing: the answer stays false
};

Loaded theLoaded;

// Loads the parts up to `end` not yet loaded; false at the first one
// missing, whose handle is closed (the ones before stay until the unload).
bool LoadUpTo(std::size_t end) {
  Loaded& loaded = theLoaded;
  if (loaded.failed) return false;
  WaylandLibrary calls = waylandLibrary;
  for (; loaded.count < end; ++loaded.count) {
    const Part& part = kParts[loaded.count];
    void* handle = Open(part.soname);
    if (handle == nullptr || !part.resolve(handle, part.soname, calls)) {
      if (handle != nullptr) dlclose(handle);
      loaded.failed = true;
      return false;
    }
    loaded.handles[loaded.count] = handle;
  }
  waylandLibrary = calls;
  return true;
}

}  // namespace

bool LoadWaylandClient() {
  if (LoadUpTo(1)) return true;
  UnloadWaylandLibraries();
  return false;
}

bool LoadWaylandRest() {
  return LoadUpTo(kPartCount);
}

void UnloadWaylandLibraries() {
  Loaded& loaded = theLoaded;
  // All or nothing: a half-loaded set is no Wayland, and X11 needs none of it.
  while (loaded.count > 0) {
    --loaded.count;
    dlclose(loaded.handles[loaded.count]);
    loaded.handles[loaded.count] = nullptr;
  }
  loaded.failed = true;
  waylandLibrary = WaylandLibrary{};
}

bool LoadWaylandLibraries() {
  if (LoadWaylandClient() && LoadWaylandRest()) return true;
  UnloadWaylandLibraries();
  return false;
}

}  // namespace toolkit
