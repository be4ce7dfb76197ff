// SPDX-License-Identifier: MIT
// Loading the X11 libraries by their sonames, as the system's loader finds
// them, and every entry of the table (x11_library.h).
#include "toolkit/desktop/x11/x11_library.h"

#if defined(ORLIMET_X11_LOADED_AT_RUN_TIME)
#include <dlfcn.h>

namespace toolkit::x11 {

X11Library x11Library;

namespace {

// One symbol, or null after `problem` says it is missing (a library older
// than the calls used).
void* Find(void* handle, const char* soname, const char* symbol, std::string& problem) {
  void* found = dlsym(handle, symbol);
  if (found == nullptr) problem = std::string("(") + soname + " has no " + symbol + ": too old)";
  return found;
}

#define ORLIMET_X11_RESOLVE(name)                                                                    \
  if ((calls.name = reinterpret_cast<decltype(calls.name)>(Find(handle, soname, #name, problem))) == \
      nullptr)                                                                                       \
    return false;
#define ORLIMET_X11_RESOLVE_TYPED(name, type) ORLIMET_X11_RESOLVE(name)

bool ResolveXlib(void* handle, const char* soname, X11Library& calls, std::string& problem) {
  ORLIMET_XLIB_FUNCTIONS(ORLIMET_X11_RESOLVE)
  ORLIMET_XLIB_REQUEST_FUNCTIONS(ORLIMET_X11_RESOLVE_TYPED)
  return true;
}

bool ResolveX11Xcb(void* handle, const char* soname, X11Library& calls, std::string& problem) {
  ORLIMET_X11_XCB_FUNCTIONS(ORLIMET_X11_RESOLVE)
  return true;
}

bool ResolveXcb(void* handle, const char* soname, X11Library& calls, std::string& problem) {
  ORLIMET_XCB_FUNCTIONS(ORLIMET_X11_RESOLVE)
  return true;
}

bool ResolveRandr(void* handle, const char* soname, X11Library& calls, std::string& problem) {
  ORLIMET_XCB_RANDR_FUNCTIONS(ORLIMET_X11_RESOLVE)
  return true;
}

bool ResolveShm(void* handle, const char* soname, X11Library& calls, std::string& problem) {
  ORLIMET_XCB_SHM_FUNCTIONS(ORLIMET_X11_RESOLVE)
  return true;
}

#undef ORLIMET_X11_RESOLVE_TYPED
#undef ORLIMET_X11_RESOLVE

bool Load(std::string& problem) {
  struct Part {
    const char* soname;
    bool (*resolve)(void*, const char*, X11Library&, std::string&);
    void* handle;
  };
  // X11-xcb first: it brings Xlib and xcb with it, in one search.
  Part parts[] = {{"libX11-xcb.so.1", &ResolveX11Xcb, nullptr},
                  {"libX11.so.6", &ResolveXlib, nullptr},
                  {"libxcb.so.1", &ResolveXcb, nullptr},
                  {"libxcb-randr.so.0", &ResolveRandr, nullptr},
                  {"libxcb-shm.so.0", &ResolveShm, nullptr}};
  X11Library calls;
  for (Part& part : parts) {
    part.handle = dlopen(part.soname, RTLD_LAZY | RTLD_LOCAL);
    if (part.handle == nullptr) problem = std::string("(cannot load ") + part.soname + ": " + dlerror() + ")";
    if (part.handle != nullptr && part.resolve(part.handle, part.soname, calls, problem)) continue;
    // All or nothing: a half-loaded set is no X11.
    for (const Part& loaded : parts) {
      if (loaded.handle != nullptr) dlclose(loaded.handle);
    }
    return false;
  }
  // Kept for the process: the display lives until its end.
  x11Library = calls;
  return true;
}

}  // namespace

bool LoadX11Libraries(std::string& problem) {
  static std::string why;
  static const bool loaded = Load(why);
  if (!loaded) problem = why;
  return loaded;
}

}  // namespace toolkit::x11

#else

namespace toolkit::x11 {

bool LoadX11Libraries(std::string&) {
  return true;
}

}  // namespace toolkit::x11
#endif
