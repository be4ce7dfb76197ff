// SPDX-License-Identifier: MIT
// The window for Linux screen readers: an AT-SPI2 application on the
// accessibility bus, shared by the X11 and the Wayland backends. Nothing
// happens before the first picture is on the screen; then, when there is a
// session bus at all, the bridge asks it whether accessibility is on and
// keeps listening, so a reader started later still finds the window. When
// the answer is yes it connects to the accessibility bus, serves the
// window's objects and embeds itself in the registry; when accessibility
// goes off it leaves, and it comes back when it goes on again, when the
// registry starts again, or (trying again at growing intervals) after the
// bus itself went away. A bus that does not read is not written to without
// bound: the window's events stop while its queue is full and what changed
// meanwhile is told once it reads again. Every call is asynchronous and
// time-limited, served from the run loop's own thread: a bus that is
// missing, slow or broken costs the window nothing.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "session_bus/accessibility_status.h"
#include "session_bus/connection.h"
#include "toolkit/accessibility/atspi/atspi_keys.h"
#include "toolkit/controls/accessibility.h"
#include "toolkit/desktop/descriptor_registry.h"
#include "toolkit/desktop/side_channel.h"
#include "toolkit/drawing/geometry.h"

namespace toolkit {

class Form;

// Where the window's picture stands on the screen, as far as the backend
// knows (a Wayland client never learns it), and its whole-pixel enlargement.
struct ScreenPlacement {
  Point origin{0, 0};
  int scale = 1;
};

class AtspiBridge final : public SideChannel, private AccessibilityObserver {
 public:
  AtspiBridge(Form& form, std::function<ScreenPlacement()> placement);
  ~AtspiBridge() override;
  AtspiBridge(const AtspiBridge&) = delete;
  AtspiBridge& operator=(const AtspiBridge&) = delete;

  void FirstPictureShown() override;
  // Its sockets and its calls' time limits, asked before each poll; it is
  // served only when one of them is ready or a limit came.
  void Register(DescriptorRegistry& registry) override;
  void AddWaits(DescriptorWaits& waits);
  void Dispatch();

  bool Registered() const { return registered_; }
  // Whether the window's events wait for the accessibility bus to read.
  bool Paused() const { return catchUp_ != nullptr; }

 private:
  // --- the way in and out (atspi_bridge.cpp) ---
  void StatusChanged();
  void Join();
  void ConnectTo(const std::string& address);
  void Embed();
  void Announce();
  void Failed();
  void Leave();
  void Pause();
  void Resume();
  bool SendEvent(session_bus::Message& event);

  // --- the answers (atspi_methods.cpp) ---
  bool Answer(session_bus::Message& call);
  bool AnswerRoot(session_bus::Message& call);
  bool AnswerAccessible(session_bus::Message& call, const AccessibleNode* node);
  bool AnswerComponent(session_bus::Message& call, const AccessibleNode& node);
  bool AnswerAction(session_bus::Message& call, const AccessibleNode& node);
  bool AnswerSelection(session_bus::Message& call, const AccessibleNode& node);
  bool AnswerProperties(session_bus::Message& call, const AccessibleNode* node);
  bool AnswerCache(session_bus::Message& call);
  void AppendProperty(session_bus::Message& reply, const std::string& interface, const std::string& name,
                      const AccessibleNode* node);
  void AppendRef(session_bus::Message& message, const AccessibleNode& node);
  void AppendRootRef(session_bus::Message& message);
  void AppendParentRef(session_bus::Message& message, const AccessibleNode& node);
  void AppendCacheItem(session_bus::Message& message, const AccessibleNode& node);
  Rect ScreenRect(const AccessibleNode& node, std::uint32_t coordinates) const;
  AccessibleNode AtPoint(const AccessibleNode& node, Point windowPoint) const;
  bool Reply(session_bus::Message& reply);

  // --- the events (atspi_events.cpp) ---
  void ChildrenReplaced(const AccessibleNode& container, int previousCount) override;
  void NameChanged(const AccessibleNode& node) override;
  void ValueChanged(const AccessibleNode& node) override;
  void ExpandedChanged(const AccessibleNode& node, bool expanded) override;
  void ShowingChanged(const AccessibleNode& node, bool showing) override;
  void SelectionMoved(const AccessibleNode& container, const AccessibleNode& previous,
                      const AccessibleNode& selected) override;
  void SelectionMovedAside(const AccessibleNode& container, const AccessibleNode& previous,
                           const AccessibleNode& selected) override;
  void FocusMoved(const AccessibleNode& previous, const AccessibleNode& focused) override;
  void WindowActivated(const AccessibleNode& window) override;
  void WindowDeactivated(const AccessibleNode& window) override;
  bool KeyConsumed(const DesktopKey& key) override;  // to the registry first (atspi_keys.h)
  void EmitState(const AccessibleNode& node, const char* state, bool on);
  void EmitObject(const std::string& path, const char* member, const std::string& detail,
                  std::int32_t detail1, const std::function<void(session_bus::Message&)>& anyData);
  void EmitWindow(const AccessibleNode& window, const char* member);

  Form& form_;
  std::function<ScreenPlacement()> placement_;
  std::unique_ptr<session_bus::AccessibilityStatus> status_;
  atspi::RegistryKeys keys_;                      // outlives bus_, whose calls may name it
  std::unique_ptr<session_bus::Connection> bus_;  // the accessibility bus
  std::string busName_;                           // ours there
  std::string desktopName_ = "org.a11y.atspi.Registry";
  std::string desktopPath_ = "/org/a11y/atspi/accessible/root";
  std::int32_t applicationId_ = 0;
  bool started_ = false;
  bool registering_ = false;
  bool registered_ = false;
  bool dropBus_ = false;       // let go at the next Dispatch, outside the bus's own handlers
  std::uint64_t attempt_ = 0;  // the registration in flight; a later one or a leave ends it
  int failures_ = 0;           // in a row, for the interval before the next try
  std::chrono::steady_clock::time_point retryAt_{};
  // While paused: what the reader was last told, to tell the difference later.
  std::unique_ptr<AccessibilityMonitor> catchUp_;
  bool lost_ = false;  // an event dropped past the hard bound
};

}  // namespace toolkit
