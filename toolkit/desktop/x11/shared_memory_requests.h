// SPDX-License-Identifier: MIT
// The shared-memory requests made while the window lives, put into Xlib's
// own request buffer as the extension's library would. Sent through xcb
// instead, each would hand the socket from Xlib to xcb until Xlib's next
// request; a server that went away meanwhile would leave Xlib unable to
// send anything, even the requests of its own close.
#pragma once

#include <cstdint>

// Xlib alone: the source reads Xlib's internal header before the calls are
// mapped (xlib.h).
#include <X11/Xlib.h>

namespace toolkit::x11 {

// The segment's whole picture (width x height, the window's depth) onto the
// window at its top left. majorOpcode: MIT-SHM's on this server.
void PutSharedImage(Display* display, int majorOpcode, Window window, GC gc, std::uint32_t segment, int width,
                    int height, int depth);
void DetachShared(Display* display, int majorOpcode, std::uint32_t segment);

}  // namespace toolkit::x11
