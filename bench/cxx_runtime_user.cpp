// SPDX-License-Identifier: MIT
// Linked beside a bare C reference, it makes that reference load the
// system's shared C++ runtime as every C++ program built against it does:
// the allocation at start needs the runtime whatever the linker's as-needed
// default. Such a reference is the floor of a distribution's C++ build.
#include <string>

namespace {

const std::string runtimeUser(64, '-');

}  // namespace
