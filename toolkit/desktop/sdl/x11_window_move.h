// The window manager's move mode on X11 (the EWMH move request), kept apart
// from the toolkit's headers because Xlib's macros (None, Bool, Status...)
// clash with ordinary names.
#pragma once

struct SDL_Window;

namespace toolkit {

enum class X11MoveOutcome {
  WindowManagerMoves,  // the request went to the window manager; a release of
                       // the button follows in our queue, to be swallowed
  ButtonReleased,      // the button is no longer held: no move at all
  NotSupported,        // no EWMH move mode: follow the pointer instead
  NotX11,              // not an X11 window
};

// Asks the window manager to move the window with the pointer while the
// button (X11 number: 1 left, 2 middle, 3 right) is held. wmSupport caches
// whether the manager offers the move mode: -1 unknown, 0 no, 1 yes.
X11MoveOutcome StartX11Move(SDL_Window* window, int buttonNumber, int& wmSupport);

// The pointer's root position and held buttons (bit 0 left, 1 middle, 2
// right, as SDL's button masks), asked of the X server itself; false when
// the window is not an X11 one.
bool QueryX11Pointer(SDL_Window* window, int& rootX, int& rootY, unsigned& heldButtons);

}  // namespace toolkit
