#include "toolkit/desktop/address_handler.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace toolkit {

void OpenWithAddressHandler(const std::string& address, const std::function<void()>& inChild) {
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(address.c_str()), nullptr};
  const pid_t child = fork();
  if (child < 0) return;
  if (child == 0) {
    if (fork() == 0) {
      if (inChild) inChild();
      setsid();
      execvp(argv[0], argv.data());
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace toolkit
