// SPDX-License-Identifier: MIT
// Handing an address to the desktop's default handler, for both Linux
// backends: `xdg-open ADDRESS` through fork and exec, never through a shell.
#pragma once

#include <functional>
#include <string>

namespace toolkit {

// Starts xdg-open with the address as its one argument in a session of its
// own. The double fork leaves no child of ours behind to reap; inChild runs
// in the started process before the exec (to give it back the signals as the
// program found them). A handler that cannot be started is one line on
// standard error; its answer once started is not looked at.
void OpenWithAddressHandler(const std::string& address, const std::function<void()>& inChild);

}  // namespace toolkit
