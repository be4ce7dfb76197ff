// SPDX-License-Identifier: MIT
// A top-level window with what a window manager reads from it: the name in
// Latin-1 and UTF-8, the class, the protocols answered, fixed size, the
// place asked for, the input hint, the process id, the icon; without a
// frame (Motif hints) for the main window, with one for the message box.
#pragma once

#include <memory>
#include <string_view>

#include "toolkit/desktop/x11/connection.h"
#include "toolkit/desktop/x11/image_presenter.h"
#include "toolkit/desktop/x11/xlib.h"
#include "toolkit/drawing/picture.h"

namespace toolkit::x11 {

enum class WindowFrame { Borderless, Titled };

class TopLevelWindow {
 public:
  // caption: Windows-1251; windowClass: the instance and class names of
  // WM_CLASS (the application id); outer: root coordinates; scale: the
  // screen pixels a side of each picture pixel takes (outer is already that
  // large); prepared: a shared image made ahead for the window's picture.
  TopLevelWindow(Connection& connection, std::string_view caption, const std::string& windowClass, Rect outer,
                 WindowFrame frame, int scale = 1, std::unique_ptr<SharedImage> prepared = nullptr);
  ~TopLevelWindow();
  TopLevelWindow(const TopLevelWindow&) = delete;
  TopLevelWindow& operator=(const TopLevelWindow&) = delete;

  Window Id() const { return window_; }
  void SetIcon(const Picture& icon);
  void Map();
  void SetPosition(Point at);
  ImagePresenter& Presenter();

 private:
  Connection& connection_;
  Window window_ = 0;
  Size size_;  // of the window, in screen pixels
  int scale_ = 1;
  std::unique_ptr<SharedImage> prepared_;  // until the presenter takes it
  std::unique_ptr<ImagePresenter> presenter_;
};

}  // namespace toolkit::x11
