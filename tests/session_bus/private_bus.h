// SPDX-License-Identifier: MIT
// A bus daemon of the test's own on a socket in a temporary folder, ended
// with the fixture; and a listening socket that never answers, for the
// time limits.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/support/temporary_folder.h"

class PrivateBus {
 public:
  PrivateBus() {
    const std::string socket = folder_.Path().string() + "/bus";
    address_ = "unix:path=" + socket;
    int ready[2];
    if (pipe(ready) != 0) return;
    daemon_ = fork();
    if (daemon_ == 0) {
      dup2(ready[1], 1);
      // Its complaint about the descriptor limit of an unprivileged test is noise.
      if (int quiet = open("/dev/null", O_WRONLY); quiet >= 0) dup2(quiet, 2);
      close(ready[0]);
      const std::string listen = "--address=" + address_;
      execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1",
             listen.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    // The daemon prints its address once it listens.
    char line[512];
    const ssize_t got = read(ready[0], line, sizeof line);
    close(ready[0]);
    started_ = got > 0;
  }
  ~PrivateBus() {
    if (daemon_ > 0) {
      kill(daemon_, SIGTERM);
      waitpid(daemon_, nullptr, 0);
    }
  }
  bool Started() const { return started_; }
  const std::string& Address() const { return address_; }
  std::string Folder() const { return folder_.Path().string(); }

 private:
  test_support::TemporaryFolder folder_;
  std::string address_;
  pid_t daemon_ = -1;
  bool started_ = false;
};

// Accepts nothing and says nothing: a bus gone quiet.
class SilentSocket {
 public:
  explicit SilentSocket(const std::string& path) : address_("unix:path=" + path) {
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    path.copy(where.sun_path, sizeof where.sun_path - 1);
    bind(listener_, reinterpret_cast<sockaddr*>(&where), sizeof where);
    listen(listener_, 4);
  }
  ~SilentSocket() { close(listener_); }
  const std::string& Address() const { return address_; }

 private:
  std::string address_;
  int listener_ = -1;
};
