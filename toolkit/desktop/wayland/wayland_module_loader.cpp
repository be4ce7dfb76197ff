// SPDX-License-Identifier: MIT
// Loading the Wayland module: the program's own folder, from /proc/self/exe
// (never the current folder or the environment, so no one else's file is
// loaded), then the folder the installed layout puts it in.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "toolkit/desktop/wayland/wayland_module.h"

#ifndef ORLIMET_WAYLAND_MODULE_FOLDER
#define ORLIMET_WAYLAND_MODULE_FOLDER "."
#endif

namespace toolkit {

namespace {

std::string ProgramFolder() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  const std::string program(path, static_cast<std::size_t>(length));
  const std::size_t slash = program.rfind('/');
  return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

// The module's handle, kept open for the life of the process.
void* OpenModule() {
  const std::string folder = ProgramFolder();
  if (folder.empty()) return nullptr;
  // Beside the program (the portable layout, a build folder), then where the installed layout puts it.
  for (const std::string& candidate :
       {folder + "/" + kWaylandModuleFile,
        folder + "/" + ORLIMET_WAYLAND_MODULE_FOLDER + "/" + kWaylandModuleFile}) {
    if (access(candidate.c_str(), F_OK) != 0) continue;
    if (void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    std::fprintf(stderr, "orlimet: cannot load %s: %s\n", candidate.c_str(), dlerror());
    return nullptr;
  }
  std::fprintf(stderr, "orlimet: no %s beside the program: Wayland is not used\n", kWaylandModuleFile);
  return nullptr;
}

}  // namespace

std::unique_ptr<DesktopServices> ConnectWaylandModule(WaylandConnectEnd& end) {
  end = WaylandConnectEnd::Unavailable;
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (name == nullptr || *name == '\0') return nullptr;
  void* module = OpenModule();
  if (module == nullptr) return nullptr;
  auto connect = reinterpret_cast<WaylandConnectCall>(dlsym(module, kWaylandConnectName));
  if (connect == nullptr) return nullptr;
  return std::unique_ptr<DesktopServices>(connect(&end));
}

}  // namespace toolkit
