// SPDX-License-Identifier: MIT
// Well-known names taken and given up on a test's bus, as a service does.
#pragma once

#include <cstdint>
#include <string>

#include "session_bus/connection.h"

namespace session_bus {

// Takes a well-known name; true once this connection owns it.
inline bool TakeName(Connection& connection, const std::string& name) {
  Message call = connection.NewMethodCall(
      {"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName"});
  call.AppendString(name).AppendUint32(4);  // do not queue
  CallResult result = connection.Call(call, Milliseconds(2000));
  std::uint32_t answer = 0;
  return result.Ok() && result.reply.ReadUint32(answer) && answer == 1;  // the owner now
}

inline bool GiveUpName(Connection& connection, const std::string& name) {
  Message call = connection.NewMethodCall(
      {"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ReleaseName"});
  call.AppendString(name);
  return connection.Call(call, Milliseconds(2000)).Ok();
}

}  // namespace session_bus
