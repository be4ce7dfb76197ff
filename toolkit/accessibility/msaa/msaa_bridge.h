// SPDX-License-Identifier: MIT
// The window for MSAA screen readers: made at the first WM_GETOBJECT that
// asks for the client area (so a start without a reader costs nothing), it
// answers with the window's IAccessible and, as the form's accessibility
// observer from then on, tells readers what changed through NotifyWinEvent.
#pragma once

#include <oleacc.h>
#include <windows.h>

#include <functional>
#include <memory>

#include "toolkit/controls/accessibility.h"
#include "toolkit/controls/form.h"

namespace toolkit::win32 {

struct MsaaContext;

// How an event reaches readers: NotifyWinEvent on the client area, or a
// test's recorder. childId is the object's (msaa_mapping.h).
using WinEventSink = std::function<void(DWORD event, LONG childId)>;
WinEventSink NotifyWinEventSink(HWND window);

class MsaaBridge : public AccessibilityObserver {
 public:
  // window may be null (tests): places are then in the window's coordinates.
  MsaaBridge(HWND window, Form& form, WinEventSink sink);
  ~MsaaBridge();  // the form hears no more; objects a reader holds answer that they are gone
  MsaaBridge(const MsaaBridge&) = delete;
  MsaaBridge& operator=(const MsaaBridge&) = delete;

  // oleacc and oleaut32 were found.
  bool Ready() const;
  // The answer to WM_GETOBJECT for OBJID_CLIENT; 0 when there is none.
  LRESULT AnswerClientQuery(WPARAM wParam);
  // The window's enlargement on a dense screen, for places on the screen.
  void SetScale(int factor);
  // The window's object, with a reference for the caller; null when not Ready.
  IAccessible* WindowObject();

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

 private:
  void Tell(DWORD event, const AccessibleNode& node);

  Form& form_;
  WinEventSink sink_;
  std::shared_ptr<MsaaContext> context_;
};

}  // namespace toolkit::win32
