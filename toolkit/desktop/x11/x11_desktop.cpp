// SPDX-License-Identifier: MIT
// The X11 backend registers the connection and the end signals in the
// shared run loop's poll (run_loop.h) and hands each event to the form
// whole; the rest of the loop is the shared one. Moving uses the
// window manager's move mode (_NET_WM_MOVERESIZE) where it offers one; the
// window manager then takes the button's release, so the form hears a
// stand-in release at once and the real one, should it still come, is
// dropped (move_release.h). Without a window manager the window follows the
// pointer while the button is held.
//
// What this backend does and does not do:
//   icon          yes: _NET_WM_ICON from the picture given
//   minimize      yes: XIconifyWindow
//   density       a whole factor from Xft.dpi (under 144: 1; under 240: 2; else 3)
//   cursor shapes arrow and hand (the core cursor font)
//   move          the window manager's move; without one, the window follows the pointer
//   message box   the program's own, in a titled window of its own
//   key repeat    the X server's: each repeat is another KeyPress
#include "toolkit/desktop/x11/x11_desktop.h"

#include <poll.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "toolkit/desktop/address_handler.h"
#include "toolkit/desktop/descriptor_registry.h"
#include "toolkit/desktop/double_click.h"
#include "toolkit/desktop/message_box.h"
#include "toolkit/desktop/move_release.h"
#include "toolkit/desktop/run_loop.h"
#include "toolkit/desktop/screen_scale.h"
#include "toolkit/desktop/x11/connection.h"
#include "toolkit/desktop/x11/input_translation.h"
#include "toolkit/desktop/x11/shared_image.h"
#include "toolkit/desktop/x11/theme_name_watch.h"
#include "toolkit/desktop/x11/top_level_window.h"
#include "toolkit/desktop/x11/xlib.h"
#include "toolkit/desktop/x11/xsettings.h"
// After the program's own headers: Xlib's macros would reach into them.
#include <X11/Xlib-xcb.h>

namespace toolkit {

using x11::Connection;
using x11::TopLevelWindow;

namespace {

constexpr long kMoveDirection = 8;      // _NET_WM_MOVERESIZE_MOVE
constexpr long kSourceApplication = 1;  // a request from an ordinary program

// The state bit of a held button: Button1Mask for button 1, and on from there.
unsigned HeldMask(MouseButton button) {
  unsigned number = x11::XButtonOf(button);
  return number == 0 ? 0 : static_cast<unsigned>(Button1Mask) << (number - 1);
}

// The factor the display's own resources (read as it opened) ask for.
int DisplayScale(Connection& connection) {
  std::optional<double> dpi;
  if (const char* resources = XResourceManagerString(connection.Dpy())) dpi = XftDpiFromResources(resources);
  return dpi ? ScaleFactorFromDpi(*dpi) : 1;
}

// A dense screen's factor, from the Xft.dpi resource of the screen (or of
// the display where the screen has none).
int ScreenScale(Connection& connection) {
  std::optional<double> dpi;
  if (connection.ScreenResources()) dpi = XftDpiFromResources(*connection.ScreenResources());
  if (!dpi) return DisplayScale(connection);
  return ScaleFactorFromDpi(*dpi);
}

// A place and size in picture pixels on the screen from the monitor's top-left.
Rect OnScreen(Rect picture, Rect monitor, int scale) {
  const Point place = ScreenPlace({picture.x, picture.y}, {picture.width, picture.height},
                                  {monitor.width, monitor.height}, scale);
  return {monitor.x + place.x, monitor.y + place.y, picture.width * scale, picture.height * scale};
}

}  // namespace

struct X11Desktop::State {
  std::unique_ptr<Connection> connection;
  std::unique_ptr<x11::SharedImage> mainImage;  // made ahead, until the main window takes it
  std::unique_ptr<TopLevelWindow> main;
  std::optional<Picture> icon;
  Cursor arrow = 0;
  Cursor hand = 0;
  bool ended = false;  // a signal or the lost connection: every loop returns
  int scale = 1;       // screen pixels a side of each picture pixel takes
  ClickCounter clicks;
  Form* running = nullptr;  // the main window's form, while Run runs
  // The window manager's move takes the release; the form has a stand-in.
  MoveRelease moveRelease;
  // Following the pointer where no window manager moves the window.
  bool following = false;
  MouseButton followButton = MouseButton::None;
  Point pointerStart{};
  Point windowStart{};
  bool pointerGrabbed = false;                  // while the form's pop-up is open
  std::optional<std::uint32_t> keyRepeatDelay;  // asked when first needed, not at start
  bool doubleClickTimeAsked = false;            // likewise
  // The input focus, asked for right behind the map: the crossings the map
  // makes take its answer, read as they come, instead of a round trip each.
  std::optional<unsigned int> focusAfterMap;

  // The desktop's theme name, once asked for after the first picture.
  std::unique_ptr<x11::ThemeNameWatch> themeName;

  Display* Dpy() const { return connection->Dpy(); }
  void GrabPointer(bool grab);
  std::uint32_t KeyRepeatDelay();
  void ShowCursor(Window window, CursorShape shape);
  void AskDoubleClickTime();
  // Runs the window's form until it closed or the session ended.
  void RunWindow(TopLevelWindow& window, Form& form, SideChannel* side = nullptr);
  void Handle(XEvent& event, TopLevelWindow& window, Form& form, bool& exposed);
  void HandleProtocol(const XClientMessageEvent& message, Form& form);
  void FollowCrossing(const XCrossingEvent& event, Form& form);
  Window InputFocusAt(const XCrossingEvent& event);
  void HandleButton(const XButtonEvent& event, TopLevelWindow& window, Form& form);
  void HandleMotion(const XMotionEvent& event, TopLevelWindow& window, Form& form);
  void HandleKey(XKeyEvent& event, Form& form);
};

std::unique_ptr<X11Desktop> X11Desktop::Open(std::string& problem, Size mainPicture) {
  auto connection = Connection::Open(problem);
  if (connection == nullptr) return nullptr;
  auto state = std::make_unique<State>();
  state->connection = std::move(connection);
  // The image is made for the display's factor while the server's first
  // answers are on their way; a screen whose own resources ask for another
  // (seldom) has the main window make its image anew.
  Connection& opened = *state->connection;
  const int displayScale = DisplayScale(opened);
  state->mainImage =
      x11::SharedImage::Create(opened, {mainPicture.width * displayScale, mainPicture.height * displayScale});
  state->scale = ScreenScale(opened);
  if (state->scale != displayScale) state->mainImage.reset();
  return std::unique_ptr<X11Desktop>(new X11Desktop(std::move(state)));
}

X11Desktop::X11Desktop(std::unique_ptr<State> state) : state_(std::move(state)) {}

X11Desktop::~X11Desktop() {
  state_->main.reset();
  state_->mainImage.reset();
  if (!state_->connection->Lost()) {
    if (state_->focusAfterMap) xcb_discard_reply(XGetXCBConnection(state_->Dpy()), *state_->focusAfterMap);
    if (state_->arrow != 0) XFreeCursor(state_->Dpy(), state_->arrow);
    if (state_->hand != 0) XFreeCursor(state_->Dpy(), state_->hand);
  }
}

Size X11Desktop::ScreenSize() {
  const Rect monitor = state_->connection->PrimaryMonitor();
  return {monitor.width / state_->scale, monitor.height / state_->scale};
}

bool X11Desktop::CreateMainWindow(std::string_view caption, Rect outer) {
  if (state_->main != nullptr || state_->connection->Lost()) return false;
  Rect monitor = state_->connection->PrimaryMonitor();
  state_->main = std::make_unique<TopLevelWindow>(
      *state_->connection, caption, ApplicationId(), OnScreen(outer, monitor, state_->scale),
      x11::WindowFrame::Borderless, state_->scale, std::move(state_->mainImage));
  if (state_->icon) state_->main->SetIcon(*state_->icon);
  return true;
}

void X11Desktop::SetIcon(const Picture& icon) {
  state_->icon = icon;
  if (state_->main != nullptr) state_->main->SetIcon(icon);
}

void X11Desktop::Show() {
  if (state_->main == nullptr || state_->connection->Lost()) return;
  state_->main->Map();
  if (state_->focusAfterMap) return;
  xcb_connection_t* xcb = XGetXCBConnection(state_->Dpy());
  state_->focusAfterMap = xcb_get_input_focus(xcb).sequence;
  xcb_flush(xcb);
}

void X11Desktop::Minimize() {
  if (state_->main == nullptr || state_->connection->Lost()) return;
  XIconifyWindow(state_->Dpy(), state_->main->Id(), state_->connection->ScreenNumber());
  XFlush(state_->Dpy());
}

void X11Desktop::StartMove(MouseButton button) {
  State& s = *state_;
  if (s.main == nullptr || button == MouseButton::None || s.connection->Lost()) return;
  Display* display = s.Dpy();
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
  unsigned mask = 0;
  if (!XQueryPointer(display, s.main->Id(), &root, &child, &rootX, &rootY, &windowX, &windowY, &mask)) return;
  if ((mask & HeldMask(button)) == 0) return;  // a press already released moves nothing
  if (!s.connection->WindowManagerMoves()) {
    int x = 0, y = 0;
    Window ignored = 0;
    XTranslateCoordinates(display, s.main->Id(), s.connection->Root(), 0, 0, &x, &y, &ignored);
    s.following = true;
    s.followButton = button;
    s.pointerStart = {rootX, rootY};
    s.windowStart = {x, y};
    return;
  }
  // The press's implicit grab is ours; the window manager must be able to take the pointer.
  XUngrabPointer(display, CurrentTime);
  s.pointerGrabbed = false;
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = s.main->Id();
  request.xclient.message_type = s.connection->AtomOf(x11::kNetWmMoveResize);
  request.xclient.format = 32;
  request.xclient.data.l[0] = rootX;
  request.xclient.data.l[1] = rootY;
  request.xclient.data.l[2] = kMoveDirection;
  request.xclient.data.l[3] = x11::XButtonOf(button);
  request.xclient.data.l[4] = kSourceApplication;
  XSendEvent(display, s.connection->Root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &request);
  XFlush(display);
  if (s.running != nullptr)
    s.moveRelease.Started(*s.running, button, PictureFromScreen({windowX, windowY}, s.scale));
}

// The started handler gets the signals as the program found them.
void X11Desktop::OpenAddress(const std::string& address) {
  const Connection& connection = *state_->connection;
  OpenWithAddressHandler(address, [&connection] { connection.RestoreSignalsForChild(); });
}

void X11Desktop::ShowMessageBox(std::string_view title, std::string_view text) {
  State& s = *state_;
  if (s.ended || s.connection->Lost()) return;
  MessageBox box(title, text);
  const Size client = box.Layout().client;
  const Rect monitor = s.connection->PrimaryMonitor();
  const Point at = CentredOrigin(ScreenSize(), client);
  TopLevelWindow window(*s.connection, box.Title(), ApplicationId(),
                        OnScreen({at.x, at.y, client.width, client.height}, monitor, s.scale),
                        x11::WindowFrame::Titled, s.scale);
  if (s.icon) window.SetIcon(*s.icon);
  Form& form = box.GetForm();
  window.Map();
  s.RunWindow(window, form);
}

void X11Desktop::SetCursor(CursorShape cursor) {
  if (state_->main != nullptr) state_->ShowCursor(state_->main->Id(), cursor);
}

// Made on first use: until the pointer first needs the hand, the window
// shows what its parent shows.
void X11Desktop::State::ShowCursor(Window window, CursorShape cursor) {
  if (connection->Lost()) return;
  Cursor& shape = cursor == CursorShape::Hand ? hand : arrow;
  if (shape == 0) shape = XCreateFontCursor(Dpy(), cursor == CursorShape::Hand ? XC_hand2 : XC_left_ptr);
  XDefineCursor(Dpy(), window, shape);
  XFlush(Dpy());
}

void X11Desktop::Present(const Picture& picture) {
  if (state_->main != nullptr) state_->main->Presenter().Present(picture);
}

void X11Desktop::Run(Form& form) {
  State& s = *state_;
  if (s.main == nullptr || s.ended) return;
  s.running = &form;
  s.RunWindow(*s.main, form, Side());
  s.GrabPointer(false);
  s.running = nullptr;
}

void X11Desktop::WatchThemeName(std::function<void(const std::string&)> onName) {
  if (state_->connection->Lost()) return;
  state_->themeName = std::make_unique<x11::ThemeNameWatch>(*state_->connection, std::move(onName));
}

int X11Desktop::Scale() const {
  return state_->scale;
}

Point X11Desktop::WindowOriginOnScreen() {
  State& s = *state_;
  if (s.main == nullptr || s.connection->Lost()) return {0, 0};
  int x = 0, y = 0;
  ::Window child = 0;
  XTranslateCoordinates(s.Dpy(), s.main->Id(), DefaultRootWindow(s.Dpy()), 0, 0, &x, &y, &child);
  return {x, y};
}

// While a list is open every press is the program's, wherever it is, as the
// classic desktop's open list holds the mouse: a press outside the window
// closes the list too, even where the window manager keeps the focus.
// Another program's grab leaves the list as it is, closed by the keys and by
// the loss of the focus.
void X11Desktop::State::GrabPointer(bool grab) {
  if (main == nullptr || connection->Lost()) return;
  if (grab) {
    const unsigned events =
        ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;
    pointerGrabbed = XGrabPointer(Dpy(), main->Id(), False, events, GrabModeAsync, GrabModeAsync,
                                  x11::kNoResource, x11::kNoResource, CurrentTime) == GrabSuccess;
  } else if (pointerGrabbed) {
    XUngrabPointer(Dpy(), CurrentTime);
    pointerGrabbed = false;
  }
  XFlush(Dpy());
}

namespace {

// One window's events from the connection, for the shared run loop, and
// the window's desktop as its form's host.
class X11Events : public EventSource {
 public:
  X11Events(X11Desktop::State& state, TopLevelWindow& window, Form& form)
      : state_(state), window_(window), form_(form) {}

  NextEvent HandleNext() override;
  void Register(DescriptorRegistry& registry) override;
  // The map is on its way: the picture is composed meanwhile and put at the
  // first Expose, when the window can show it (a put before would be lost
  // under a window manager that has not mapped the window yet).
  void ShowFirst(Form& form) override { window_.Presenter().Compose(form); }
  void Present(Form& form) override { window_.Presenter().Present(form); }
  void Refresh() override;
  bool Wait(DescriptorRegistry& registry, std::optional<std::uint32_t> timeoutMs) override;
  // The first picture is put at the first Expose.
  bool PictureShown() const override { return exposedOnce_; }
  bool Signalled() const { return signalled_; }

  // While the main window's list is open the pointer is grabbed; the
  // message box opens no list.
  void PopupChanged(bool open) override { state_.GrabPointer(open); }
  void CursorChanged(CursorShape shape) override { state_.ShowCursor(window_.Id(), shape); }
  std::uint32_t KeyRepeatDelayMs() override { return state_.KeyRepeatDelay(); }

 private:
  X11Desktop::State& state_;
  TopLevelWindow& window_;
  Form& form_;
  bool exposed_ = false;
  bool exposedOnce_ = false;
  bool signalled_ = false;  // an end signal arrived
};

}  // namespace

void X11Desktop::State::RunWindow(TopLevelWindow& window, Form& form, SideChannel* side) {
  X11Events events(*this, window, form);
  if (RunForm(form, events, side) != RunEnd::SessionEnded) return;
  ended = true;
  if (events.Signalled()) connection->Abandon();
}

namespace {

// Asked to read, Xlib reads everything the server holds for us into its
// queue, whose memory it keeps for good: the events it has read go first,
// and it reads again only once they are done.
bool EventWaits(Display* display) {
  return XEventsQueued(display, QueuedAlready) > 0 || XEventsQueued(display, QueuedAfterFlush) > 0;
}

// A run of motions is one move to where the last of them ends: only that
// one is translated (a storm of them costs one move, not thousands).
void SkipToLastMotion(Display* display, XEvent& event) {
  while (XEventsQueued(display, QueuedAlready) > 0) {
    XEvent next;
    XPeekEvent(display, &next);
    if (next.type != MotionNotify || next.xmotion.window != event.xmotion.window ||
        next.xmotion.state != event.xmotion.state) {
      return;
    }
    XNextEvent(display, &event);
  }
}

}  // namespace

NextEvent X11Events::HandleNext() {
  Connection& connection = *state_.connection;
  if (connection.Lost()) return NextEvent::SessionEnded;
  if (!EventWaits(connection.Dpy()))
    return connection.Lost() ? NextEvent::SessionEnded : NextEvent::NoneWaiting;
  XEvent event;
  XNextEvent(connection.Dpy(), &event);
  if (event.type == MotionNotify) SkipToLastMotion(connection.Dpy(), event);
  form_.Receive([&] { state_.Handle(event, window_, form_, exposed_); });
  exposedOnce_ = exposedOnce_ || exposed_;  // the loop puts the picture before it next waits
  return NextEvent::Handled;
}

void X11Events::Refresh() {
  if (exposed_) window_.Presenter().Repaint();
  exposed_ = false;
}

// What the connection brings is read in HandleNext (Xlib reads it into its
// queue); an end signal ends the run.
void X11Events::Register(DescriptorRegistry& registry) {
  Connection& connection = *state_.connection;
  registry.Add(connection.Descriptor(), POLLIN, [] {});
  registry.Add(connection.SignalDescriptor(), POLLIN, [this, &connection] {
    if (connection.SignalArrived()) signalled_ = true;
  });
}

bool X11Events::Wait(DescriptorRegistry& registry, std::optional<std::uint32_t> timeoutMs) {
  exposed_ = false;
  Connection& connection = *state_.connection;
  XFlush(connection.Dpy());
  if (connection.Lost()) return false;
  if (XPending(connection.Dpy()) > 0) return true;  // read already
  if (registry.Poll(timeoutMs) == DescriptorRegistry::Polled::Failed) return false;
  return !signalled_ && !connection.Lost();
}

void X11Desktop::State::Handle(XEvent& event, TopLevelWindow& window, Form& form, bool& exposed) {
  if (event.type == MappingNotify) {
    XRefreshKeyboardMapping(&event.xmapping);
    return;
  }
  if (themeName && themeName->Handle(event)) return;
  if (event.xany.window != window.Id()) return;
  switch (event.type) {
    case Expose:
      if (event.xexpose.count == 0) exposed = true;
      break;
    case ButtonPress:
    case ButtonRelease:
      HandleButton(event.xbutton, window, form);
      break;
    case MotionNotify:
      HandleMotion(event.xmotion, window, form);
      break;
    case EnterNotify:
      form.InputPointerMove(PictureFromScreen({event.xcrossing.x, event.xcrossing.y}, scale));
      FollowCrossing(event.xcrossing, form);
      break;
    case LeaveNotify:
      form.InputPointerLeftWindow();
      FollowCrossing(event.xcrossing, form);
      break;
    case FocusIn:
    case FocusOut:
      if (x11::FocusEventChangesActivation(event.xfocus.mode, event.xfocus.detail)) {
        if (event.type == FocusIn) {
          form.InputWindowActivated();
        } else {
          form.InputWindowDeactivated();
        }
      }
      break;
    case KeyPress:
    case KeyRelease:
      HandleKey(event.xkey, form);
      break;
    case ClientMessage:
      HandleProtocol(event.xclient, form);
      break;
    default:
      break;
  }
}

// The focus as the server had it after the crossing: the answer asked for
// behind the map where the server made the crossing before it read that
// question (the event's serial is the last request it had read), else asked now.
Window X11Desktop::State::InputFocusAt(const XCrossingEvent& event) {
  if (focusAfterMap) {
    const unsigned int asked = *focusAfterMap;
    const bool madeBefore = static_cast<std::int32_t>(static_cast<std::uint32_t>(event.serial) - asked) < 0;
    if (!madeBefore) {
      xcb_discard_reply(XGetXCBConnection(Dpy()), asked);
      focusAfterMap.reset();
    } else if (xcb_get_input_focus_reply_t* reply =
                   xcb_get_input_focus_reply(XGetXCBConnection(Dpy()), {asked}, nullptr)) {
      const Window focus = reply->focus;
      std::free(reply);
      focusAfterMap.reset();
      return focus;
    } else {
      focusAfterMap.reset();
    }
  }
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(Dpy(), &focus, &revert);
  return focus;
}

// Without a window manager the keys go where the pointer is: the window
// looks active only while it gets them.
void X11Desktop::State::FollowCrossing(const XCrossingEvent& event, Form& form) {
  const Window focus = InputFocusAt(event);
  const bool keysFollowPointer = focus == PointerRoot || focus == connection->Root();
  switch (x11::CrossingActivation(event.type == EnterNotify, event.mode, event.detail, keysFollowPointer,
                                  pointerGrabbed || following)) {
    case x11::CrossingEffect::Activate:
      form.InputWindowActivated();
      break;
    case x11::CrossingEffect::Deactivate:
      form.InputWindowDeactivated();
      break;
    case x11::CrossingEffect::None:
      break;
  }
}

void X11Desktop::State::HandleProtocol(const XClientMessageEvent& message, Form& form) {
  if (message.message_type != connection->AtomOf(x11::kWmProtocols) || message.format != 32) return;
  const Atom protocol = static_cast<Atom>(message.data.l[0]);
  if (protocol == connection->AtomOf(x11::kWmDeleteWindow)) {
    form.PostClose();
  } else if (protocol == connection->AtomOf(x11::kWmTakeFocus)) {
    XSetInputFocus(Dpy(), message.window, RevertToParent, static_cast<Time>(message.data.l[1]));
  } else if (protocol == connection->AtomOf(x11::kNetWmPing)) {
    XEvent reply{};
    reply.xclient = message;
    reply.xclient.window = connection->Root();
    XSendEvent(Dpy(), connection->Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &reply);
  }
}

// The keyboard's repeat delay, which a held scroll-bar arrow waits as well:
// asked of the server once, when the form first needs it (a few round trips
// that the start need not wait for); the classic 400 ms where it tells none.
std::uint32_t X11Desktop::State::KeyRepeatDelay() {
  if (!keyRepeatDelay) {
    unsigned delay = 0, interval = 0;
    const bool told = !connection->Lost() && XkbGetAutoRepeatRate(Dpy(), XkbUseCoreKbd, &delay, &interval);
    keyRepeatDelay = told && delay > 0 ? delay : 400;
  }
  return *keyRepeatDelay;
}

// The double-click time of a desktop that keeps its settings in XSETTINGS
// (GNOME, Xfce, a settings daemon), asked once at the first press; without
// one the classic 500 ms stand.
void X11Desktop::State::AskDoubleClickTime() {
  if (doubleClickTimeAsked) return;
  doubleClickTimeAsked = true;
  Display* display = Dpy();
  std::string selection = "_XSETTINGS_S" + std::to_string(connection->ScreenNumber());
  std::string property = "_XSETTINGS_SETTINGS";
  char* names[2] = {selection.data(), property.data()};
  Atom atoms[2] = {};
  if (!XInternAtoms(display, names, 2, True, atoms) || atoms[0] == 0 || atoms[1] == 0)
    return;  // no daemon ever
  const Window owner = XGetSelectionOwner(display, atoms[0]);
  if (owner == 0) return;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  connection->BeginErrorTrap();  // the owner may be gone by now
  const int status = XGetWindowProperty(display, owner, atoms[1], 0, 1L << 16, False, atoms[1], &type,
                                        &format, &count, &after, &data);
  connection->EndErrorTrap();
  if (status == Success && data != nullptr && format == 8) {
    const auto ms = x11::XSettingsInteger(data, count, "Net/DoubleClickTime");
    if (ms && *ms > 0 && *ms <= 5000) clicks.SetInterval(static_cast<std::uint32_t>(*ms));
  }
  if (data != nullptr) XFree(data);
}

void X11Desktop::State::HandleButton(const XButtonEvent& event, TopLevelWindow&, Form& form) {
  const x11::TranslatedButton translated = x11::TranslateButton(event.button);
  const Point position = PictureFromScreen({event.x, event.y}, scale);
  if (translated.action == x11::PointerAction::Wheel) {
    if (event.type == ButtonPress) form.InputWheel(position, translated.wheelNotches);
    return;
  }
  if (translated.action != x11::PointerAction::Button) return;
  if (event.type == ButtonPress) {
    moveRelease.Pressed();
    // On the screen, so a window moved between the presses makes no double-click,
    // and in picture pixels, so the rectangle is as large on a dense screen.
    AskDoubleClickTime();
    int count = clicks.Press(translated.button, PictureFromScreen({event.x_root, event.y_root}, scale),
                             static_cast<std::uint32_t>(event.time));
    form.InputMouseDown(translated.button, position, count);
    return;
  }
  if (moveRelease.Drops(translated.button)) return;
  if (following && translated.button == followButton) following = false;
  form.InputMouseUp(translated.button, position);
}

void X11Desktop::State::HandleMotion(const XMotionEvent& event, TopLevelWindow& window, Form& form) {
  if (following) {
    if ((event.state & HeldMask(followButton)) == 0) {
      following = false;
    } else {
      window.SetPosition(
          {windowStart.x + event.x_root - pointerStart.x, windowStart.y + event.y_root - pointerStart.y});
    }
  }
  form.InputPointerMove(PictureFromScreen({event.x, event.y}, scale));
}

void X11Desktop::State::HandleKey(XKeyEvent& event, Form& form) {
  char text[16];
  KeySym keySym = NoSymbol;
  XLookupString(&event, text, sizeof text, &keySym, nullptr);
  const x11::TranslatedKey key = x11::TranslateKey(keySym, event.state);
  const bool press = event.type == KeyPress;
  if (form.OfferKeyToReader(MakeDesktopKey(press ? DesktopKey::Kind::Press : DesktopKey::Kind::Release,
                                           static_cast<std::uint32_t>(keySym), event.keycode, event.state,
                                           static_cast<std::uint32_t>(event.time), key.character)) ||
      !press)
    return;
  form.InputKeyDown(key.key, key.modifiers);
  if (key.character != 0) form.InputCharacter(key.character);
}

}  // namespace toolkit
