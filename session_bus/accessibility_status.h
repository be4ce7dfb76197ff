// SPDX-License-Identifier: MIT
// Whether the desktop wants accessibility, and where its accessibility bus
// is: asked of org.a11y.Bus on the session bus (at-spi2-core's launcher),
// then watched, so that accessibility turned off and on again, or an at-spi
// that is started again under a new name, is heard. Only the name's owner is
// believed: any peer on the session bus can send a PropertiesChanged. The
// address named by $AT_SPI_BUS_ADDRESS comes first (a sandbox sets it and
// may give no access to org.a11y.Bus); when it is set and no owner of
// org.a11y.Bus answers, accessibility counts as wanted, since the desktop
// named its bus. Nothing here waits; the connection's Process runs it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "session_bus/connection.h"

namespace session_bus {

class AccessibilityStatus {
 public:
  // Asks on session (nullptr: there is no session bus) and keeps watching;
  // onChange runs from session's Process whenever Enabled() may have changed.
  AccessibilityStatus(std::unique_ptr<Connection> session, std::function<void()> onChange,
                      Milliseconds limit);
  AccessibilityStatus(const AccessibilityStatus&) = delete;
  AccessibilityStatus& operator=(const AccessibilityStatus&) = delete;

  bool Enabled() const;
  // The unique name of org.a11y.Bus's owner as last heard; empty for none.
  const std::string& Owner() const { return owner_; }
  // The accessibility bus's address: $AT_SPI_BUS_ADDRESS when set, else the
  // owner's GetAddress; onAddress hears "" when neither gives one.
  void AskAddress(std::function<void(const std::string& address)> onAddress);

  // The session bus (nullptr when there is none or it broke), for the loop.
  Connection* Session() const { return session_.get(); }
  // Reads what arrived; drops the session bus once it broke.
  void Process();

 private:
  void Ask();
  void OwnerChanged(Message& signal);
  void PropertiesChanged(Message& signal);
  bool ReadStatus(Message& properties);  // an a{sv} of org.a11y.Status
  void Told();

  std::unique_ptr<Connection> session_;
  std::function<void()> onChange_;
  Milliseconds limit_;
  std::string namedAddress_;  // $AT_SPI_BUS_ADDRESS
  std::string owner_;
  std::uint64_t asked_ = 0;        // the latest question; an older answer is stale
  std::uint64_t answeredAsk_ = 0;  // the latest question that came back (or never left)
  bool answered_ = false;          // the owner said what the status is
  bool isEnabled_ = false;
  bool screenReaderEnabled_ = false;
};

}  // namespace session_bus
