// SPDX-License-Identifier: MIT
#include "session_bus/sd_bus_library.h"

#include <dlfcn.h>

namespace session_bus {
namespace {

// Every call found, or nothing: a half-loaded library is no library.
bool Resolve(void* library, SdBus& calls) {
  bool complete = true;
#define ORLIMET_SD_BUS_RESOLVE(name)                                       \
  calls.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
  complete = complete && calls.name != nullptr;
  ORLIMET_SD_BUS_FUNCTIONS(ORLIMET_SD_BUS_RESOLVE)
#undef ORLIMET_SD_BUS_RESOLVE
  return complete;
}

const SdBus* Load() {
  // Never closed: slots and connections may outlive any one user.
  void* library = dlopen("libsystemd.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  static SdBus calls;
  if (!Resolve(library, calls)) {
    dlclose(library);
    return nullptr;
  }
  return &calls;
}

}  // namespace

const SdBus* LoadSdBus() {
  static const SdBus* const calls = Load();
  return calls;
}

}  // namespace session_bus
