// SPDX-License-Identifier: MIT
// Xlib ends the process on a lost connection unless its exit handler
// returns, and prints and ignores nothing by itself on protocol errors:
// both handlers are set here. Xlib's handlers carry no pointer of ours, so
// the connection is found again through a context entry on the root window.
#include "toolkit/desktop/x11/connection.h"

#include <X11/Xlib-xcb.h>
#include <signal.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "toolkit/desktop/x11/xlib.h"

namespace toolkit::x11 {

namespace {

const char* const kAtomNames[kAtomCount] = {
    "WM_PROTOCOLS",
    "WM_DELETE_WINDOW",
    "WM_TAKE_FOCUS",
    "_NET_WM_PING",
    "_NET_WM_PID",
    "_NET_WM_NAME",
    "_NET_WM_ICON",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_SUPPORTED",
    "_NET_WM_MOVERESIZE",
    "_MOTIF_WM_HINTS",
    "UTF8_STRING",
};

XContext ConnectionContext() {
  return static_cast<XContext>(XrmStringToQuark("orlimet-connection"));
}

// Printing is left to the exit handler's caller: nothing to say here.
int QuietIoError(Display*) {
  return 0;
}

}  // namespace

std::unique_ptr<Connection> Connection::Open(std::string& problem) {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') {
    problem = "(DISPLAY is not set)";
    return nullptr;
  }
  if (!LoadX11Libraries(problem)) return nullptr;
  Display* display = XOpenDisplay(name);
  // Xlib takes any screen number after the dot (":0.-1", ":0.7") and leaves
  // it to every later call to index past its screens.
  if (display != nullptr && (DefaultScreen(display) < 0 || DefaultScreen(display) >= ScreenCount(display))) {
    XCloseDisplay(display);
    display = nullptr;
  }
  if (display == nullptr) {
    problem = std::string("\"") + name + "\"";
    return nullptr;
  }
  std::unique_ptr<Connection> connection(new Connection);
  connection->display_ = display;
  connection->screen_ = DefaultScreen(display);
  connection->root_ = RootWindow(display, connection->screen_);
  connection->visual_ = PictureVisual(display, connection->screen_);
  XSaveContext(display, connection->root_, ConnectionContext(), reinterpret_cast<XPointer>(connection.get()));
  XSetErrorHandler(&Connection::OnProtocolError);
  XSetIOErrorHandler(&QuietIoError);
  XSetIOErrorExitHandler(display, &Connection::OnConnectionLost, connection.get());
  connection->startQueries_ =
      std::make_unique<StartQueries>(display, connection->screen_, kAtomNames, kAtomCount);

  // The ends of a session arrive through ends_, in the one poll; a write to
  // a server that went away is an error to report, not a signal.
  signal(SIGPIPE, SIG_IGN);
  return connection;
}

Connection::~Connection() {
  startQueries_.reset();
  XDeleteContext(display_, root_, ConnectionContext());
  XCloseDisplay(display_);
}

void Connection::CollectPending() {
  SharedMemoryOpcode();
  StartAnswers answers = startQueries_->Collect();
  startQueries_.reset();
  std::copy(answers.atoms.begin(), answers.atoms.end(), atoms_);
  primary_ = answers.primaryMonitor.value_or(
      Rect{0, 0, DisplayWidth(display_, screen_), DisplayHeight(display_, screen_)});
  screenResources_ = std::move(answers.screenResources);
}

const std::optional<std::string>& Connection::ScreenResources() {
  if (startQueries_ != nullptr && startQueries_->ScreenHasResources()) CollectPending();
  return screenResources_;
}

int Connection::OnProtocolError(Display* display, XErrorEvent* error) {
  XPointer found = nullptr;
  Connection* self = nullptr;
  if (XFindContext(display, DefaultRootWindow(display), ConnectionContext(), &found) == 0) {
    self = reinterpret_cast<Connection*>(found);
  }
  // Only errors of the requests made since the trap began count: earlier
  // ones are logged as ever, with no sync needed to keep them apart.
  if (self != nullptr && self->trapping_ && error->serial >= self->trapFrom_) {
    ++self->trappedErrors_;
    return 0;
  }
  if (self != nullptr && self->errorLogged_) return 0;
  if (self != nullptr) self->errorLogged_ = true;
  char text[160] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "orlimet: X error ignored: %s (request %d.%d, resource 0x%lx)\n", text,
               error->request_code, error->minor_code, error->resourceid);
  return 0;
}

// Xlib is made to see the failure too (reading finds it and calls the exit
// handler, which sets lost_), so that it sends nothing more, not even at close.
bool Connection::LostAfterXcb() {
  if (!lost_ && xcb_connection_has_error(XGetXCBConnection(display_)) != 0) {
    XEventsQueued(display_, QueuedAfterReading);
    lost_ = true;
  }
  return lost_;
}

// Shut down, the socket reads as ended: Xlib sees the connection fail (the
// exit handler sets lost_) and closes the display without syncing. The
// server frees the windows and the rest when the socket closes.
void Connection::Abandon() {
  if (lost_) return;
  shutdown(ConnectionNumber(display_), SHUT_RDWR);
  XEventsQueued(display_, QueuedAfterReading);
  lost_ = true;
}

void Connection::OnConnectionLost(Display*, void* self) {
  static_cast<Connection*>(self)->lost_ = true;
}

void Connection::BeginErrorTrap() {
  trapFrom_ = NextRequest(display_);
  trapping_ = true;
  trappedErrors_ = 0;
}

// After the sync every error of the trapped requests has been handled.
int Connection::EndErrorTrap() {
  XSync(display_, False);
  trapping_ = false;
  return trappedErrors_;
}

void Connection::RestoreSignalsForChild() const {
  signal(SIGPIPE, SIG_DFL);
  ends_.RestoreForChild();
}

// Asked at every move: a window manager may come or go during a run.
bool Connection::WindowManagerMoves() {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  bool found = false;
  CollectStartAnswers();
  if (XGetWindowProperty(display_, root_, atoms_[kNetSupported], 0, 4096, False, XA_ATOM, &type, &format,
                         &count, &remaining, &data) == Success &&
      data != nullptr) {
    if (type == XA_ATOM && format == 32) {
      const Atom* atoms = reinterpret_cast<const Atom*>(data);
      for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == atoms_[kNetWmMoveResize];
    }
    XFree(data);
  }
  return found;
}

}  // namespace toolkit::x11
