// SPDX-License-Identifier: MIT
// The properties are all set before the window is mapped, so the window
// manager sees the finished window at once.
#include "toolkit/desktop/x11/top_level_window.h"

#include <unistd.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "encoding/cp1251.h"
#include "toolkit/desktop/x11/xlib.h"

namespace toolkit::x11 {

namespace {

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status; flag 2
// says the decorations field counts, and 0 there asks for none.
constexpr long kMotifHintsDecorations = 2;

void SetNames(Connection& connection, Window window, std::string_view caption) {
  Display* display = connection.Dpy();
  std::string utf8 = encoding::Cp1251ToUtf8(caption);
  // WM_NAME is Latin-1; a character it lacks is written as "?".
  std::string latin1;
  for (char byte : caption) {
    char32_t unicode = encoding::Cp1251ToUnicode(static_cast<unsigned char>(byte));
    latin1 += unicode <= 0xFF ? static_cast<char>(unicode) : '?';
  }
  XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
  XChangeProperty(display, window, connection.AtomOf(kNetWmName), connection.AtomOf(kUtf8String), 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.data()),
                  static_cast<int>(utf8.size()));
}

}  // namespace

TopLevelWindow::TopLevelWindow(Connection& connection, std::string_view caption,
                               const std::string& windowClass, Rect outer, WindowFrame frame, int scale,
                               std::unique_ptr<SharedImage> prepared)
    : connection_(connection),
      size_{outer.width, outer.height},
      scale_(scale),
      prepared_(std::move(prepared)) {
  Display* display = connection.Dpy();
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = kNoResource;  // nothing is drawn before our picture
  attributes.border_pixel = 0;
  // Releases too: a screen reader hears both (its own modifier key's release above all).
  attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                          PointerMotionMask | EnterWindowMask | LeaveWindowMask | FocusChangeMask |
                          StructureNotifyMask;
  unsigned long attributeMask = CWBackPixmap | CWBorderPixel | CWEventMask;
  const PictureVisual& visual = connection.WindowVisual();
  if (!visual.IsDefault()) {
    attributes.colormap = visual.OwnColormap();
    attributeMask |= CWColormap;
  }
  window_ = XCreateWindow(display, connection.Root(), outer.x, outer.y, static_cast<unsigned>(outer.width),
                          static_cast<unsigned>(outer.height), 0,
                          visual.IsDefault() ? CopyFromParent : visual.Depth(), InputOutput,
                          visual.IsDefault() ? CopyFromParent : visual.Get(), attributeMask, &attributes);

  SetNames(connection, window_, caption);
  // The desktop finds the window's desktop entry by its class.
  std::string name = windowClass;
  XClassHint classHint{name.data(), name.data()};
  XSetClassHint(display, window_, &classHint);

  XSizeHints size{};
  size.flags = USPosition | PPosition | PMinSize | PMaxSize | PWinGravity;
  size.x = outer.x;
  size.y = outer.y;
  size.min_width = size.max_width = outer.width;
  size.min_height = size.max_height = outer.height;
  size.win_gravity = NorthWestGravity;
  XSetWMNormalHints(display, window_, &size);

  // The input hint with WM_TAKE_FOCUS: the window manager may hand us the
  // keyboard, and keys work from the first moment.
  XWMHints wmHints{};
  wmHints.flags = InputHint | StateHint;
  wmHints.input = True;
  wmHints.initial_state = NormalState;
  XSetWMHints(display, window_, &wmHints);

  Atom protocols[] = {connection.AtomOf(kWmDeleteWindow), connection.AtomOf(kWmTakeFocus),
                      connection.AtomOf(kNetWmPing)};
  // Set as a property: XSetWMProtocols would ask the server for the atom of
  // WM_PROTOCOLS again (Xlib's own atom cache never saw ours).
  XChangeProperty(display, window_, connection.AtomOf(kWmProtocols), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(protocols), 3);

  long pid = getpid();
  XChangeProperty(display, window_, connection.AtomOf(kNetWmPid), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  char host[HOST_NAME_MAX + 1] = {};
  if (gethostname(host, sizeof host - 1) == 0) {
    XChangeProperty(display, window_, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(host), static_cast<int>(std::string(host).size()));
  }
  Atom type =
      connection.AtomOf(frame == WindowFrame::Titled ? kNetWmWindowTypeDialog : kNetWmWindowTypeNormal);
  XChangeProperty(display, window_, connection.AtomOf(kNetWmWindowType), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&type), 1);
  if (frame == WindowFrame::Borderless) {
    long motif[5] = {kMotifHintsDecorations, 0, 0, 0, 0};
    XChangeProperty(display, window_, connection.AtomOf(kMotifWmHints), connection.AtomOf(kMotifWmHints), 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(motif), 5);
  }
  // The picture's image at once: the server attaches and maps its shared
  // memory while the program builds what the window will show.
  Presenter();
}

TopLevelWindow::~TopLevelWindow() {
  presenter_.reset();
  if (!connection_.Lost()) {
    XDestroyWindow(connection_.Dpy(), window_);
    XFlush(connection_.Dpy());
  }
}

// _NET_WM_ICON: width, height, then ARGB pixels, each in a long.
void TopLevelWindow::SetIcon(const Picture& icon) {
  if (icon.Width() <= 0 || icon.Height() <= 0) return;
  std::vector<unsigned long> data;
  data.reserve(2 + static_cast<std::size_t>(icon.Width()) * icon.Height());
  data.push_back(static_cast<unsigned long>(icon.Width()));
  data.push_back(static_cast<unsigned long>(icon.Height()));
  const std::uint32_t* pixels = icon.Pixels();
  for (int i = 0; i < icon.Width() * icon.Height(); ++i) data.push_back(0xFF000000ul | pixels[i]);
  XChangeProperty(connection_.Dpy(), window_, connection_.AtomOf(kNetWmIcon), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()),
                  static_cast<int>(data.size()));
}

// The picture's image is made first: its shared memory is attached before
// the window is mapped, so the first Expose comes after the answer.
void TopLevelWindow::Map() {
  Presenter();
  XMapRaised(connection_.Dpy(), window_);
  XFlush(connection_.Dpy());
}

void TopLevelWindow::SetPosition(Point at) {
  XMoveWindow(connection_.Dpy(), window_, at.x, at.y);
}

ImagePresenter& TopLevelWindow::Presenter() {
  if (presenter_ == nullptr) {
    presenter_ = std::make_unique<ImagePresenter>(connection_, window_, size_, scale_, std::move(prepared_));
  }
  return *presenter_;
}

}  // namespace toolkit::x11
