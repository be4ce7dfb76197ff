// SPDX-License-Identifier: MIT
// The real desktop on X11 through Xlib: one connection, the borderless main
// window, the program's own message box in a window of its own, and the run
// loop that waits on the connection and on the ends of the session in one
// poll, timed out only while the form has a timer (a press held on a list).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "toolkit/controls/form.h"
#include "toolkit/desktop/desktop_services.h"

namespace toolkit {

class X11Desktop : public DesktopServices {
 public:
  // nullptr when no display can be opened; `problem` then names the display.
  // mainPicture: the main window's picture size, whose shared image is made
  // at once, so the server readies its memory while the program starts.
  static std::unique_ptr<X11Desktop> Open(std::string& problem, Size mainPicture);
  ~X11Desktop() override;

  // The primary monitor's size; the main window's place is taken on it.
  Size ScreenSize() override;
  bool CreateMainWindow(std::string_view caption, Rect outer) override;
  void SetIcon(const Picture& icon) override;
  void Show() override;
  void Minimize() override;
  void StartMove(MouseButton button) override;
  void OpenAddress(const std::string& address) override;
  void ShowMessageBox(std::string_view title, std::string_view text) override;
  void SetCursor(CursorShape cursor) override;
  void Present(const Picture& picture) override;

  // Until a close request was handled, a signal (SIGTERM, SIGINT, SIGHUP)
  // arrived or the connection was lost.
  void Run(Form& form) override;
  // Where the main window's top-left corner is on the screen (asked of the
  // server), and the screen pixels a side of each picture pixel takes.
  Point WindowOriginOnScreen();
  int Scale() const;
  // The desktop's theme name (XSETTINGS' Net/ThemeName; "" with none), read
  // now and told again at each change, while the window runs.
  void WatchThemeName(std::function<void(const std::string&)> onName);

  struct State;  // the connection and the windows; opaque

 private:
  explicit X11Desktop(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace toolkit
