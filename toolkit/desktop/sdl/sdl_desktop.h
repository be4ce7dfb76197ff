// The real desktop on SDL2 (X11 where the window manager's move mode is used),
// and the run loop that waits for SDL events and feeds them to a form.
#pragma once

#include <memory>

#include "toolkit/controls/form.h"
#include "toolkit/desktop/desktop_services.h"

namespace toolkit {

class SdlDesktop : public DesktopServices {
 public:
  SdlDesktop();
  ~SdlDesktop() override;

  bool Initialised() const;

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

  // Waits for events (no polling, no timer), translates them into the form's
  // input, drains its queue, composes and presents when something is invalid.
  // Returns when a close request was handled or the session ends.
  void Run(Form& form);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace toolkit
