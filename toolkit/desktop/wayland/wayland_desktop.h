// SPDX-License-Identifier: MIT
// The real desktop on a Wayland compositor: one connection, the main window
// and the message box as top-level surfaces, and the run loop that waits on
// the connection, the end signals and (only while a key is held) the key
// repeat timer in one poll, turning the compositor's events into the form's
// input. The compositor places the window: a Wayland client cannot.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/controls/form.h"
#include "toolkit/desktop/desktop_services.h"

namespace toolkit {

// How a connect ended: a desktop, none there (or no Wayland libraries to
// reach it), a compositor that did not answer within kWaylandAnswerLimitMs,
// or SIGTERM, SIGINT or SIGHUP while it was awaited.
enum class WaylandConnectEnd : int { Connected, Unavailable, NoAnswer, EndSignal };
constexpr int kWaylandAnswerLimitMs = 2000;

// What a compositor offered of the globals a window needs: wl_compositor's
// version (0: none), wl_shm, xdg_wm_base.
struct WaylandOffer {
  std::uint32_t compositorVersion = 0;
  bool sharedMemory = false;
  bool shell = false;
};

// Why such a compositor is not used, for one line on standard error ("" when
// it is), e.g. "it offers wl_compositor 3 (4 is needed)".
std::string WaylandRefusal(const WaylandOffer& offer);

class WaylandDesktop : public DesktopServices {
 public:
  using ConnectEnd = WaylandConnectEnd;
  // The compositor that WAYLAND_DISPLAY names, when it answers within the
  // limit and offers what a window needs (compositor, shared memory,
  // xdg-shell); else nullptr, and `end` says why: none there, one that did
  // not answer, or SIGTERM, SIGINT or SIGHUP while it was awaited. The
  // Wayland libraries are loaded here, only when WAYLAND_DISPLAY is set.
  static std::unique_ptr<WaylandDesktop> Connect(ConnectEnd& end);
  ~WaylandDesktop() override;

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

  // Runs the window until a close request was handled, SIGTERM, SIGINT or
  // SIGHUP came, or the compositor went away; every one is an orderly end.
  void Run(Form& form) override;

  struct State;  // the connection, its listeners and the windows: the source's own

 private:
  explicit WaylandDesktop(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace toolkit
