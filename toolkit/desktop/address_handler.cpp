// SPDX-License-Identifier: MIT
#include "toolkit/desktop/address_handler.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace toolkit {

void OpenWithAddressHandler(const std::string& address, const std::function<void()>& inChild) {
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(address.c_str()), nullptr};
  // Written by the started process when the handler is not there to run:
  // the click is not lost without a word. Made before the fork, since only
  // write() is safe in the child.
  const std::string notStarted = "orlimet: cannot start the address handler " + program + "\n";
  const pid_t child = fork();
  if (child < 0) return;
  if (child == 0) {
    if (fork() == 0) {
      if (inChild) inChild();
      setsid();
      execvp(argv[0], argv.data());
      [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, notStarted.data(), notStarted.size());
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace toolkit
