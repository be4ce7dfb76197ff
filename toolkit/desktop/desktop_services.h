// SPDX-License-Identifier: MIT
// What the program asks of the desktop: one interface with the X11, Wayland
// and Win32 implementations for real windows and a recording fake for tests.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/controls/control.h"
#include "toolkit/controls/event.h"
#include "toolkit/controls/form.h"
#include "toolkit/desktop/side_channel.h"
#include "toolkit/drawing/geometry.h"
#include "toolkit/drawing/picture.h"

namespace toolkit {

// The place of a window of this size centred on a screen of that size, in
// picture pixels; halves round down, also for a window larger than the
// screen (then at negative offsets).
Point CentredOrigin(Size screen, Size window);

// Where a window placed at `place` (picture pixels from the primary screen's
// top-left) stands in the pixels of a screen `screen` of them large, the
// window enlarged factor times: the place is taken from the centre, so the
// centred place stands centred on the screen's own pixels (the halves of
// their difference, as on a screen of factor 1), and any other keeps its
// distance from there. At factor 1, the place itself.
Point ScreenPlace(Point place, Size window, Size screen, int factor);

class DesktopServices {
 public:
  virtual ~DesktopServices() = default;

  // Every place and size of this interface is in picture pixels: on a dense
  // screen the backend enlarges the window by a whole factor, so one picture
  // pixel is factor x factor pixels of the screen, and converts.

  // The full size of the primary screen (not the work area), for centring:
  // the screen's pixels divided by the factor.
  virtual Size ScreenSize() = 0;
  // A real window, borderless from the start at this outer place (from the
  // primary screen's top-left; a Wayland compositor places windows itself)
  // and size, hidden until shown, never resizable. caption: Windows-1251.
  virtual bool CreateMainWindow(std::string_view caption, Rect outer) = 0;
  virtual void SetIcon(const Picture& icon) = 0;
  virtual void Show() = 0;
  // Iconifies the window; it keeps its task-bar entry and restores as usual.
  virtual void Minimize() = 0;
  // Moves the window with the pointer while the pressed button is held.
  virtual void StartMove(MouseButton button) = 0;
  // Hands the address to the desktop's default handler, never through a shell.
  virtual void OpenAddress(const std::string& address) = 0;
  // Modal, no owner, one OK button, no icon; returns when dismissed (or when
  // the session ends). Windows-1251 texts.
  virtual void ShowMessageBox(std::string_view title, std::string_view text) = 0;
  virtual void SetCursor(CursorShape cursor) = 0;
  // Copies the finished picture to the window in one step.
  virtual void Present(const Picture& picture) = 0;
  // Feeds the main window's events to the form and presents its picture
  // (RunForm, run_loop.h) until a close request was handled or the session
  // ended: an end signal (SIGTERM, SIGINT, SIGHUP; on Windows the session's
  // end) or the desktop going away.
  virtual void Run(Form& form) = 0;
  // Served by Run's loop too, from the first picture on (the screen reader's
  // bridge on Linux); none by default.
  void SetSideChannel(SideChannel* side) { side_ = side; }
  // The name the desktop knows the program by (reverse-DNS, the desktop
  // entry's name without ".desktop"): the Wayland app id and the X11 class
  // of every window it makes. Set before the first window.
  void SetApplicationId(std::string id) { applicationId_ = std::move(id); }
  const std::string& ApplicationId() const { return applicationId_; }

 protected:
  SideChannel* Side() const { return side_; }

 private:
  SideChannel* side_ = nullptr;
  std::string applicationId_;
};

// Records every call as a line of text, for tests. The lines, one per call
// (ScreenSize, a question, is not recorded):
//   "CreateMainWindow X,Y WxH"   e.g. "CreateMainWindow 764,365 391x349"
//   "SetIcon WxH"                e.g. "SetIcon 32x32"
//   "Show", "Minimize"
//   "StartMove BUTTON"           BUTTON: None, Left, Right or Middle
//   "OpenAddress ADDRESS"        the address as given
//   "MessageBox"                 title and text are kept below
//   "SetCursor SHAPE"            SHAPE: Arrow or Hand
//   "Present WxH"                e.g. "Present 391x349"
//   "Run"                        then the Present lines of the run
// Run is the shared run loop over inputBatches: each batch is what waits at
// once, each input handed to the form as one event, before one present; the
// session ends when none is left. While it runs the form's clock is nowMs,
// a fake one (a batch may move it on, and a wait while a timer of the form
// is set lasts until that timer is due), and the form's cursor changes
// become SetCursor calls.
class RecordingDesktop : public DesktopServices {
 public:
  Size screenSize{1920, 1080};
  std::vector<std::string> calls;  // e.g. "Minimize", "OpenAddress https://...", "StartMove Right"
  Rect windowBounds{};
  std::string windowCaption;  // Windows-1251, as given
  bool windowCreated = false;
  bool windowShown = false;
  bool minimized = false;
  int presentCount = 0;
  std::string messageBoxTitle;  // Windows-1251, as given
  std::string messageBoxText;
  Picture icon;
  Picture lastPresented;
  CursorShape cursor = CursorShape::Arrow;
  std::deque<std::vector<std::function<void(Form&)>>> inputBatches;
  std::uint32_t nowMs = 0;

  Size ScreenSize() override;
  bool CreateMainWindow(std::string_view caption, Rect outer) override;
  void SetIcon(const Picture& picture) override;
  void Show() override;
  void Minimize() override;
  void StartMove(MouseButton button) override;
  void OpenAddress(const std::string& address) override;
  void ShowMessageBox(std::string_view title, std::string_view text) override;
  void SetCursor(CursorShape shape) override;
  void Present(const Picture& picture) override;
  void Run(Form& form) override;
};

}  // namespace toolkit
