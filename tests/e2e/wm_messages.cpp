// SPDX-License-Identifier: MIT
// wm_messages WINDOW ping|take-focus|stale-focus|delete: sends the window the
// message a window manager would and checks the answer. Exit 0 when the
// program answered as it should.
//   ping         _NET_WM_PING: the reply comes back to the root window
//   take-focus   WM_TAKE_FOCUS: the window then holds the keyboard focus
//   stale-focus  WM_TAKE_FOCUS once the window is unmapped (a race with the
//                window manager): the focus request fails with an X error
//   delete       WM_DELETE_WINDOW: nothing to check here (the caller waits for the exit)
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

void SendProtocol(Display* display, Window window, Window named, const char* protocol, long timestamp) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = named;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, protocol, False));
  event.xclient.data.l[1] = timestamp;
  event.xclient.data.l[2] = static_cast<long>(window);
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

bool PingAnswered(Display* display, Window window) {
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  const long stamp = 4242;
  SendProtocol(display, window, window, "_NET_WM_PING", stamp);
  for (int i = 0; i < 200; ++i) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == ClientMessage && event.xclient.window == root && event.xclient.data.l[1] == stamp &&
          event.xclient.data.l[2] == static_cast<long>(window)) {
        return true;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool FocusTaken(Display* display, Window window) {
  XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
  SendProtocol(display, window, window, "WM_TAKE_FOCUS", CurrentTime);
  for (int i = 0; i < 200; ++i) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == window) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: wm_messages WINDOW ping|take-focus|stale-focus|delete\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 2;
  Window window = std::strtoul(argv[1], nullptr, 0);
  bool ok = true;
  if (std::strcmp(argv[2], "ping") == 0) {
    ok = PingAnswered(display, window);
  } else if (std::strcmp(argv[2], "take-focus") == 0) {
    ok = FocusTaken(display, window);
  } else if (std::strcmp(argv[2], "stale-focus") == 0) {
    XUnmapWindow(display, window);
    XSync(display, False);
    SendProtocol(display, window, window, "WM_TAKE_FOCUS", CurrentTime);
  } else if (std::strcmp(argv[2], "delete") == 0) {
    SendProtocol(display, window, window, "WM_DELETE_WINDOW", CurrentTime);
  } else {
    return 2;
  }
  XCloseDisplay(display);
  return ok ? 0 : 1;
}
