// SPDX-License-Identifier: MIT
// Built into every test program: before any test runs, HOME,
// XDG_CONFIG_HOME and XDG_CONFIG_DIRS name fresh folders of this process
// alone, removed when it ends. So no test, and no program a test starts,
// reads or writes the real user's configuration, whichever layout was built.
// (Windows keeps its known folders in the Wine prefix of the build folder.)
#if !defined(_WIN32)
#include <stdlib.h>

#include <string>

#include "tests/support/temporary_folder.h"

namespace {

class PrivateHome {
 public:
  PrivateHome() {
    const std::string home = folder_.File("home");
    std::filesystem::create_directory(home);
    setenv("HOME", home.c_str(), 1);
    // Made by the program or the test when they need it, as on a new account.
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    // Nothing system-wide either: a folder that is not there.
    setenv("XDG_CONFIG_DIRS", folder_.File("xdg").c_str(), 1);
  }

 private:
  test_support::TemporaryFolder folder_;
};

const PrivateHome privateHome;

}  // namespace
#endif
