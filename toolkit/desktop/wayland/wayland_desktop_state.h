// SPDX-License-Identifier: MIT
// What the Wayland desktop's two sources share: the connection's state, its
// windows and the listeners' entry points. wayland_desktop.cpp has the
// registry, the outputs, the windows and the run loop; wayland_seat.cpp turns
// the seat's pointer and keyboard events into the forms' input.
#pragma once

#include <poll.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "toolkit/desktop/double_click.h"
#include "toolkit/desktop/end_signals.h"
#include "toolkit/desktop/move_release.h"
#include "toolkit/desktop/run_loop.h"
#include "toolkit/desktop/wayland/wayland_calls.h"
#include "toolkit/desktop/wayland/wayland_desktop.h"
#include "toolkit/desktop/wayland/wayland_input.h"
#include "toolkit/desktop/wayland/wayland_keyboard.h"
#include "toolkit/desktop/wayland/wayland_surface.h"

namespace toolkit {

struct WaylandDesktop::State {
  struct Output {
    State* owner = nullptr;  // told when the scale changes
    wl_output* output = nullptr;
    std::uint32_t name = 0;
    int scale = 1;
    int pendingScale = 1;
    Size mode{};
  };

  // A top-level surface and the form it shows.
  struct Window {
    std::unique_ptr<WaylandSurface> surface;
    Form* form = nullptr;
  };

  // First, so that the program's signal mask comes back after all the rest went.
  EndSignals ends;
  wl_display* display = nullptr;
  wl_registry* registry = nullptr;
  WaylandGlobals globals;
  WaylandOffer offer;  // what the registry offered, for the refusal's message
  wl_seat* seat = nullptr;
  wl_pointer* pointer = nullptr;
  wl_keyboard* keyboard = nullptr;
  std::vector<std::unique_ptr<Output>> outputs;
  bool ended = false;  // a signal came or the compositor went away

  std::string applicationId;  // every surface's app id
  Window main;
  Window box;

  // Pointer.
  wl_surface* pointerSurface = nullptr;
  std::uint32_t enterSerial = 0;
  Point pointerAt{};
  ClickCounter clicks;
  WheelGatherer wheel;
  std::map<MouseButton, std::uint32_t> heldPressSerials;
  MoveRelease moveRelease;  // the compositor's move keeps the release; the form has a stand-in
  // Cursor, loaded at the first pointer entry.
  wl_cursor_theme* cursorTheme = nullptr;
  int cursorThemeScale = 0;
  wl_surface* cursorSurface = nullptr;
  CursorShape cursor = CursorShape::Arrow;

  // Keyboard.
  wl_surface* keyboardSurface = nullptr;
  WaylandKeyboard keys;
  bool repeatDue = false;    // the repeat timer fired: its strokes wait
  bool displayRead = false;  // the last poll read the display's events

  ~State();
  Form* FormOf(wl_surface* surface) const;
  WaylandSurface* SurfaceOf(wl_surface* surface) const;
  int OutputScale(wl_output* output) const;
  void OutputsChanged();
  void ApplyCursor();
  void ShowCursor(CursorShape shape);
  void Deliver(Form* form, const std::function<void(Form&)>& input);
  void DeliverStroke(const KeyStroke& stroke);
  // Handles the events and key repeats that wait (one batch).
  NextEvent HandleWaiting();
  // Reads and handles the events the compositor sent so far, waiting for
  // none; a broken connection is found by the next HandleWaiting.
  void HandleArrived();
  // The connection, the end signals and the key repeat, for the run loop's poll.
  void Register(DescriptorRegistry& registry);
  // Waits until events or a key repeat wait, or the timeout passed; false
  // when the run must end.
  bool Wait(DescriptorRegistry& registry, std::optional<std::uint32_t> timeoutMs);
  // Feeds the window's form until it handled a close request or the run ended.
  void RunWindow(Window& window, SideChannel* side = nullptr);
  std::unique_ptr<WaylandSurface> MakeSurface(std::string_view captionCp1251, Size size, WindowFrame frame);

  // Listeners.
  static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version);
  static void GlobalRemove(void* data, wl_registry* registry, std::uint32_t name);
  static void Capabilities(void* data, wl_seat* seat, std::uint32_t capabilities);
  static const wl_seat_listener kSeatListener;  // with the pointer's and keyboard's, in wayland_seat.cpp
};

}  // namespace toolkit
