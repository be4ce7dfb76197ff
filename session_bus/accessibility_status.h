// SPDX-License-Identifier: MIT
// Whether the desktop wants accessibility (org.a11y.Status: IsEnabled or
// ScreenReaderEnabled), asked of the session bus and then watched, over its
// socket and D-Bus's wire format directly: the one question a start without
// a screen reader asks costs no library. Nothing here waits: the caller's
// event loop polls Descriptor() and calls Process(). It gives up when the
// first answer does not come within its limit, and on anything it does not
// understand.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace session_bus {

class AccessibilityStatus {
 public:
  // Connected to the session bus ($DBUS_SESSION_BUS_ADDRESS, else
  // $XDG_RUNTIME_DIR/bus) with the question on its way; nullptr without one.
  static std::unique_ptr<AccessibilityStatus> Ask(std::chrono::milliseconds limit = std::chrono::seconds(5));
  // Only for a unix socket path.
  static std::unique_ptr<AccessibilityStatus> AskAt(const std::string& socketPath,
                                                    std::chrono::milliseconds limit);
  ~AccessibilityStatus();
  AccessibilityStatus(const AccessibilityStatus&) = delete;
  AccessibilityStatus& operator=(const AccessibilityStatus&) = delete;

  int Descriptor() const { return socket_; }
  short PollEvents() const;
  int TimeoutMilliseconds() const;  // until the limit of the first answer; -1 after it
  // Sends and reads what it can; false once the connection broke, the limit
  // passed without an answer, or the bus said what this can't read.
  bool Process();
  bool Answered() const { return answered_; }
  bool Enabled() const { return enabled_; }

  // The address's unix socket, for a D-Bus address ("unix:path=..." or
  // "unix:abstract=..."; the latter as "@name"); empty for any other kind.
  static std::string SocketOfAddress(const std::string& address);

 private:
  AccessibilityStatus(int socket, std::chrono::milliseconds limit);
  bool ReadMessages();
  bool HandleMessage(const std::vector<std::uint8_t>& message);

  int socket_ = -1;
  std::vector<std::uint8_t> out_;
  std::vector<std::uint8_t> in_;
  bool authenticated_ = false;
  bool answered_ = false;
  bool isEnabled_ = false;
  bool screenReaderEnabled_ = false;
  bool enabled_ = false;
  std::chrono::steady_clock::time_point deadline_;
};

}  // namespace session_bus
