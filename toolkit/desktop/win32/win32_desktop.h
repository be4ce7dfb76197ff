// SPDX-License-Identifier: MIT
// The real desktop on Windows: one Win32 popup window, fed by a GetMessageW
// run loop that turns window messages into the form's input and copies the
// composed picture to the window on WM_PAINT.
#pragma once

#include <functional>
#include <memory>

#include "toolkit/controls/form.h"
#include "toolkit/desktop/contrast_setting.h"
#include "toolkit/desktop/desktop_services.h"

namespace toolkit {

// The system's high-contrast setting, with the system colours while it is on.
ContrastSetting SystemContrast();

class Win32Desktop : public DesktopServices {
 public:
  Win32Desktop();
  ~Win32Desktop() override;

  Size ScreenSize() override;
  bool CreateMainWindow(std::string_view caption, Rect outer) override;
  // The icon is the program's own resource MAINICON; the picture is not needed.
  void SetIcon(const Picture& icon) override;
  void Show() override;
  void Minimize() override;
  void StartMove(MouseButton button) override;
  void OpenAddress(const std::string& address) override;
  void ShowMessageBox(std::string_view title, std::string_view text) override;
  void SetCursor(CursorShape cursor) override;
  void Present(const Picture& picture) override;

  // Waits for messages (and, while the form has one, its timer) and turns
  // them into the form's input.
  // Returns when a close request was handled or the session ends.
  void Run(Form& form) override;
  // The system's high contrast (SPI_GETHIGHCONTRAST) with its system colours:
  // told at the start of Run, before the first picture (one local call, no
  // round trip), and again whenever the system's settings or colours change
  // it. ask reads the setting: SystemContrast unless given.
  void WatchContrast(ContrastHandler onSetting, std::function<ContrastSetting()> ask = nullptr);

  struct State;  // the window and what its window procedure keeps; opaque

 private:
  std::unique_ptr<State> state_;
};

}  // namespace toolkit
