// SPDX-License-Identifier: MIT
// Keys offered to the registry's device event controller, as GTK's and
// Qt's bridges offer them: screen readers (Orca) hear the keyboard through
// it and answer whether one of their commands took the key. The call waits
// for that answer, at most kKeyAnswerLimit; a registry that does not answer
// in time is offered no more keys until it answers again (one offer at a
// time goes out without waiting, to hear when it does), so a stalled
// registry costs the window one wait, not one a key.
#pragma once

#include "session_bus/connection.h"
#include "toolkit/controls/accessibility.h"

namespace toolkit::atspi {

// Orca answers in 1 to 3 ms, 10 ms when a command of its runs first;
// GTK 3 waits longer than that for it, and so do we, well short of a
// noticeable hold-up of a key.
constexpr session_bus::Milliseconds kKeyAnswerLimit{250};

// The method call for a key: NotifyListenersSync((uinnisb)).
session_bus::Message KeyOffer(session_bus::Connection& bus, const DesktopKey& key);

class RegistryKeys {
 public:
  // Whether a listener consumed the key; false when it did not, or when
  // the registry did not say in time.
  bool Consumed(session_bus::Connection& bus, const DesktopKey& key);
  bool Quiet() const { return quiet_; }

 private:
  void Probe(session_bus::Connection& bus, const DesktopKey& key);

  session_bus::Connection* bus_ = nullptr;  // the one the state below is about
  bool quiet_ = false;                      // since a timeout or a failure
  bool probing_ = false;                    // an offer without waiting is out
};

}  // namespace toolkit::atspi
