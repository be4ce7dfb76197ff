// SPDX-License-Identifier: MIT
// The model's reports as MSAA's events. Readers hear the focus only with
// STATE_SYSTEM_FOCUSED on the object (the model's focused state, masked in
// an inactive window), and each object's own child id keeps two events on
// different rows apart.
#include "toolkit/accessibility/msaa/msaa_bridge.h"

#include <utility>

#include "toolkit/accessibility/msaa/msaa_libraries.h"
#include "toolkit/accessibility/msaa/msaa_mapping.h"
#include "toolkit/accessibility/msaa/msaa_object.h"

namespace toolkit::win32 {

WinEventSink NotifyWinEventSink(HWND window) {
  return [window](DWORD event, LONG childId) { NotifyWinEvent(event, window, OBJID_CLIENT, childId); };
}

MsaaBridge::MsaaBridge(HWND window, Form& form, WinEventSink sink)
    : form_(form), sink_(std::move(sink)), context_(std::make_shared<MsaaContext>()) {
  context_->form = &form;
  context_->window = window;
  context_->libraries = &LoadMsaaLibraries();
  if (Ready()) form_.SetAccessibilityObserver(this);
}

MsaaBridge::~MsaaBridge() {
  if (context_->form != nullptr) form_.SetAccessibilityObserver(nullptr);
  context_->form = nullptr;
}

bool MsaaBridge::Ready() const {
  return context_->libraries->Loaded();
}

LRESULT MsaaBridge::AnswerClientQuery(WPARAM wParam) {
  IAccessible* root = WindowObject();
  if (root == nullptr) return 0;
  const LRESULT answer = context_->libraries->lresultFromObject(__uuidof(IAccessible), wParam, root);
  root->Release();  // the answer holds its own reference
  return answer > 0 ? answer : 0;
}

void MsaaBridge::SetScale(int factor) {
  context_->factor = factor;
}

IAccessible* MsaaBridge::WindowObject() {
  if (!Ready()) return nullptr;
  return MsaaObject::For(context_, WindowNode(form_).Id());
}

void MsaaBridge::Tell(DWORD event, const AccessibleNode& node) {
  if (node.Valid() && sink_) sink_(event, ChildIdOf(node.Id()));
}

void MsaaBridge::ChildrenReplaced(const AccessibleNode& container, int) {
  Tell(EVENT_OBJECT_REORDER, container);
}

void MsaaBridge::NameChanged(const AccessibleNode& node) {
  Tell(EVENT_OBJECT_NAMECHANGE, node);
}

void MsaaBridge::ValueChanged(const AccessibleNode& node) {
  Tell(EVENT_OBJECT_VALUECHANGE, node);
}

void MsaaBridge::ExpandedChanged(const AccessibleNode& node, bool) {
  Tell(EVENT_OBJECT_STATECHANGE, node);
}

// MSAA's readers ask an object's states when they read it: a row's
// offscreen state needs no event.
void MsaaBridge::ShowingChanged(const AccessibleNode&, bool) {}

void MsaaBridge::SelectionMoved(const AccessibleNode&, const AccessibleNode& previous,
                                const AccessibleNode& selected) {
  if (selected.Valid()) {
    Tell(EVENT_OBJECT_SELECTION, selected);
  } else {
    Tell(EVENT_OBJECT_SELECTIONREMOVE, previous);
  }
}

// A selection event names the item: readers announce it only when it has
// the focus, so one away from the focus is told the same way.
void MsaaBridge::SelectionMovedAside(const AccessibleNode& container, const AccessibleNode& previous,
                                     const AccessibleNode& selected) {
  SelectionMoved(container, previous, selected);
}

void MsaaBridge::FocusMoved(const AccessibleNode&, const AccessibleNode& focused) {
  if (form_.WindowActive()) Tell(EVENT_OBJECT_FOCUS, focused);
}

// The system tells of the window's own focus; then the focus inside it.
void MsaaBridge::WindowActivated(const AccessibleNode&) {
  Tell(EVENT_OBJECT_FOCUS, FocusedNode(form_));
}

void MsaaBridge::WindowDeactivated(const AccessibleNode&) {}

}  // namespace toolkit::win32
