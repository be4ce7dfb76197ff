// SPDX-License-Identifier: MIT
// A bus daemon of the test's own on a socket in a temporary folder, ended
// with the fixture, that a test can stop (SIGSTOP: a bus that does not read)
// and end and start again at the same address; and a listening socket that
// never answers, for the time limits.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/temporary_folder.h"

class PrivateBus {
 public:
  PrivateBus() : address_("unix:path=" + folder_.Path().string() + "/bus") { Start(); }
  ~PrivateBus() { End(); }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  bool Started() const { return started_; }
  const std::string& Address() const { return address_; }
  std::string Folder() const { return folder_.Path().string(); }

  // Stops and continues the daemon: while stopped it reads nothing.
  void Stop() {
    if (daemon_ > 0) kill(daemon_, SIGSTOP);
  }
  void Continue() {
    if (daemon_ > 0) kill(daemon_, SIGCONT);
  }
  // Ends the daemon (every connection breaks) and starts a new one at the
  // same address.
  bool Restart() {
    End();
    unlink((Folder() + "/bus").c_str());
    Start();
    return started_;
  }

 private:
  void Start() {
    int ready[2];
    started_ = false;
    if (pipe(ready) != 0) return;
    daemon_ = fork();
    if (daemon_ == 0) {
      dup2(ready[1], 1);
      // Its complaint about the descriptor limit of an unprivileged test is noise.
      if (int quiet = open("/dev/null", O_WRONLY); quiet >= 0) dup2(quiet, 2);
      close(ready[0]);
      const std::string listen = "--address=" + address_;
      const std::string config = "--config-file=" + WriteConfig();
      execlp("dbus-daemon", "dbus-daemon", config.c_str(), "--nofork", "--nopidfile", "--print-address=1",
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
  // A session bus that starts no service on demand: the system's own
  // services (at-spi2-core's launcher among them) stay out of the test.
  std::string WriteConfig() const {
    const std::string path = Folder() + "/bus.conf";
    if (FILE* file = fopen(path.c_str(), "w")) {
      fputs(
          "<busconfig><type>session</type><auth>EXTERNAL</auth><listen>unix:tmpdir=/tmp</listen>\n"
          "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
          "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n",
          file);
      fclose(file);
    }
    return path;
  }
  void End() {
    if (daemon_ <= 0) return;
    kill(daemon_, SIGCONT);
    kill(daemon_, SIGTERM);
    waitpid(daemon_, nullptr, 0);
    daemon_ = -1;
  }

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
