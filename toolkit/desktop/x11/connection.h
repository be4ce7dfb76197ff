// SPDX-License-Identifier: MIT
// The one connection to the X server: the display, every atom the program
// uses, the primary monitor and the screen's resources (all asked for when
// it opens, their answers collected when first needed), protocol errors
// logged once and never
// fatal, a lost connection reported instead of ending the process, and a
// descriptor that becomes readable when SIGTERM, SIGINT or SIGHUP arrives.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "toolkit/desktop/end_signals.h"
#include "toolkit/desktop/x11/picture_visual.h"
#include "toolkit/desktop/x11/start_queries.h"
#include "toolkit/desktop/x11/xlib.h"
#include "toolkit/drawing/geometry.h"

namespace toolkit::x11 {

enum AtomName : int {
  kWmProtocols,
  kWmDeleteWindow,
  kWmTakeFocus,
  kNetWmPing,
  kNetWmPid,
  kNetWmName,
  kNetWmIcon,
  kNetWmWindowType,
  kNetWmWindowTypeNormal,
  kNetWmWindowTypeDialog,
  kNetSupported,
  kNetWmMoveResize,
  kMotifWmHints,
  kUtf8String,
  kAtomCount
};

class Connection {
 public:
  // nullptr when the display can't be opened; `problem` then says which display.
  static std::unique_ptr<Connection> Open(std::string& problem);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  Display* Dpy() const { return display_; }
  int ScreenNumber() const { return screen_; }
  Window Root() const { return root_; }
  // The visual of the program's windows and pictures.
  const PictureVisual& WindowVisual() const { return visual_; }
  Atom AtomOf(AtomName name) {
    CollectStartAnswers();
    return atoms_[name];
  }
  int Descriptor() const { return ConnectionNumber(display_); }
  int SignalDescriptor() const { return ends_.Descriptor(); }

  // The primary monitor in root coordinates (XRandR), the whole root window
  // where XRandR is missing or names no monitor.
  Rect PrimaryMonitor() {
    CollectStartAnswers();
    return primary_;
  }
  // The screen's own resource string, where it has one (waited for only
  // where it has).
  const std::optional<std::string>& ScreenResources();
  // Whether the server offers MIT-SHM (it may still refuse a segment).
  // (The first of these waits for the start's first answers.)
  bool OffersSharedMemory() { return SharedMemoryOpcode() != 0; }
  int SharedMemoryOpcode() {
    if (sharedMemoryOpcode_ < 0) sharedMemoryOpcode_ = startQueries_->SharedMemoryOpcode();
    return sharedMemoryOpcode_;
  }
  // Whether the window manager offers _NET_WM_MOVERESIZE.
  bool WindowManagerMoves();

  // The server went away: every further request is pointless.
  bool Lost() const { return lost_; }
  // After requests sent through xcb: a connection that failed there is lost
  // (Xlib would only notice at its next read, and would send on meanwhile).
  bool LostAfterXcb();
  // Counts protocol errors of the requests made from here on instead of
  // logging them, e.g. while reading a property of another program's window
  // that may be gone.
  void BeginErrorTrap();
  // The errors of the requests made since BeginErrorTrap (one round trip).
  int EndErrorTrap();

  // Stops speaking to the server at once and for good, as though it were
  // lost: after an end signal the program ends whatever the server does, so
  // no round trip may wait on it on the way out (a stopped server answers
  // none), not even the one closing the display makes.
  void Abandon();

  // Reads what the signal descriptor holds; true when a signal ended the run.
  bool SignalArrived() { return ends_.Arrived(); }

  // For the child that runs another program: the signal mask it started with.
  void RestoreSignalsForChild() const;

 private:
  Connection() = default;
  // Waits for the start's answers not yet in, once.
  void CollectStartAnswers() {
    if (startQueries_ != nullptr) CollectPending();
  }
  void CollectPending();
  static int OnProtocolError(Display* display, XErrorEvent* error);
  static void OnConnectionLost(Display* display, void* self);

  Display* display_ = nullptr;
  int screen_ = 0;
  Window root_ = 0;
  PictureVisual visual_;
  Atom atoms_[kAtomCount] = {};
  EndSignals ends_;
  bool lost_ = false;
  bool errorLogged_ = false;
  bool trapping_ = false;
  unsigned long trapFrom_ = 0;  // the serial of the first request trapped
  int trappedErrors_ = 0;
  std::unique_ptr<StartQueries> startQueries_;  // until collected
  Rect primary_{};
  std::optional<std::string> screenResources_;
  int sharedMemoryOpcode_ = -1;  // until the start's first answers are in
};

}  // namespace toolkit::x11
