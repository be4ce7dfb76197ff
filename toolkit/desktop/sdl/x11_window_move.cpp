// The EWMH move request: _NET_WM_MOVERESIZE with direction 8 (move), the
// pressed button and the pointer's root position, sent to the root window
// when _NET_SUPPORTED names it, and a release of the button put back into
// our own event queue, since the real one goes to the window manager.
#include "toolkit/desktop/sdl/x11_window_move.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace toolkit {

namespace {

constexpr long kMoveDirection = 8;
constexpr long kSourceApplication = 1;

bool WindowManagerMoves(Display* display) {
  Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
  Atom moveResize = XInternAtom(display, "_NET_WM_MOVERESIZE", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type,
                         &format, &count, &remaining, &data) == Success &&
      data != nullptr) {
    if (type == XA_ATOM && format == 32) {
      const Atom* atoms = reinterpret_cast<const Atom*>(data);
      for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == moveResize;
    }
    XFree(data);
  }
  return found;
}

}  // namespace

X11MoveOutcome StartX11Move(SDL_Window* window, int buttonNumber, int& wmSupport) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return X11MoveOutcome::NotX11;
  }
  Display* display = info.info.x11.display;
  Window x11Window = info.info.x11.window;
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
  unsigned int mask = 0;
  XQueryPointer(display, x11Window, &root, &child, &rootX, &rootY, &windowX, &windowY, &mask);
  unsigned int heldMask = buttonNumber == 1 ? Button1Mask : buttonNumber == 2 ? Button2Mask : Button3Mask;
  if ((mask & heldMask) == 0) return X11MoveOutcome::ButtonReleased;
  if (wmSupport < 0) wmSupport = WindowManagerMoves(display) ? 1 : 0;
  if (wmSupport == 0) return X11MoveOutcome::NotSupported;
  // The press's implicit grab belongs to us; the window manager must be able to take the pointer.
  XUngrabPointer(display, CurrentTime);
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = x11Window;
  request.xclient.message_type = XInternAtom(display, "_NET_WM_MOVERESIZE", False);
  request.xclient.format = 32;
  request.xclient.data.l[0] = rootX;
  request.xclient.data.l[1] = rootY;
  request.xclient.data.l[2] = kMoveDirection;
  request.xclient.data.l[3] = buttonNumber;
  request.xclient.data.l[4] = kSourceApplication;
  XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
  XFlush(display);
  // The window manager takes the release too; without one of our own, SDL
  // would think the button still held and drop its next press.
  XEvent release{};
  release.xbutton.type = ButtonRelease;
  release.xbutton.display = display;
  release.xbutton.window = x11Window;
  release.xbutton.root = root;
  release.xbutton.time = CurrentTime;
  release.xbutton.x = windowX;
  release.xbutton.y = windowY;
  release.xbutton.x_root = rootX;
  release.xbutton.y_root = rootY;
  release.xbutton.state = mask;
  release.xbutton.button = static_cast<unsigned int>(buttonNumber);
  release.xbutton.same_screen = True;
  XPutBackEvent(display, &release);
  return X11MoveOutcome::WindowManagerMoves;
}

bool QueryX11Pointer(SDL_Window* window, int& rootX, int& rootY, unsigned& heldButtons) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  Window root = 0, child = 0;
  int windowX = 0, windowY = 0;
  unsigned int mask = 0;
  if (!XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY, &windowX,
                     &windowY, &mask)) {
    return false;
  }
  heldButtons =
      ((mask & Button1Mask) ? 1u : 0u) | ((mask & Button2Mask) ? 2u : 0u) | ((mask & Button3Mask) ? 4u : 0u);
  return true;
}

}  // namespace toolkit
