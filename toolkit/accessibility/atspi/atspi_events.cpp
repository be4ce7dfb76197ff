// SPDX-License-Identifier: MIT
// What changed in the window, as AT-SPI2 signals: object:state-changed,
// object:selection-changed, object:children-changed,
// object:property-change:accessible-name and window:activate.
#include <string>

#include "toolkit/accessibility/atspi/atspi_bridge.h"
#include "toolkit/accessibility/atspi/atspi_mapping.h"
#include "toolkit/controls/form.h"

namespace toolkit {

using session_bus::Message;

namespace {

void AppendZero(Message& any) {
  any.Open('v', "i").AppendInt32(0).Close();
}

}  // namespace

void AtspiBridge::EmitObject(const std::string& path, const char* member, const std::string& detail,
                             std::int32_t detail1, const std::function<void(Message&)>& anyData) {
  if (!bus_) return;
  Message signal = bus_->NewSignal(path, "org.a11y.atspi.Event.Object", member);
  signal.AppendString(detail).AppendInt32(detail1).AppendInt32(0);
  if (anyData) {
    anyData(signal);
  } else {
    AppendZero(signal);
  }
  signal.Open('a', "{sv}").Close();
  SendEvent(signal);
}

void AtspiBridge::EmitState(const AccessibleNode& node, const char* state, bool on) {
  if (node.Valid()) EmitObject(atspi::PathOf(node.Id()), "StateChanged", state, on ? 1 : 0, nullptr);
}

void AtspiBridge::EmitWindow(const AccessibleNode& window, const char* member) {
  if (!bus_) return;
  Message signal = bus_->NewSignal(atspi::PathOf(window.Id()), "org.a11y.atspi.Event.Window", member);
  signal.AppendString("").AppendInt32(0).AppendInt32(0);
  signal.Open('v', "s").AppendString(window.Name()).Close();
  signal.Open('a', "{sv}").Close();
  SendEvent(signal);
}

// The rows of a list and the items of a menu are the control's parts 0 to
// n - 1: the ones that went are named by the same ids the new ones take.
void AtspiBridge::ChildrenReplaced(const AccessibleNode& container, int previousCount) {
  const std::string path = atspi::PathOf(container.Id());
  for (int index = previousCount - 1; index >= 0; --index) {
    const AccessibleNode gone(container.GetControl(), index);
    EmitObject(path, "ChildrenChanged", "remove", index, [&](Message& any) {
      any.Open('v', "(so)");
      any.Open('r', "so").AppendString(busName_).AppendObjectPath(atspi::PathOf(gone.Id())).Close();
      any.Close();
    });
  }
  const std::vector<AccessibleNode> children = container.Children();
  for (std::size_t index = 0; index < children.size(); ++index) {
    EmitObject(path, "ChildrenChanged", "add", static_cast<std::int32_t>(index), [&](Message& any) {
      any.Open('v', "(so)");
      AppendRef(any, children[index]);
      any.Close();
    });
  }
  // A reader's library keeps the names it has seen by path: the new child
  // at an old path says its own.
  for (std::size_t index = 0; index < children.size() && index < static_cast<std::size_t>(previousCount);
       ++index)
    NameChanged(children[index]);
}

void AtspiBridge::NameChanged(const AccessibleNode& node) {
  EmitObject(atspi::PathOf(node.Id()), "PropertyChange", "accessible-name", 0,
             [&](Message& any) { any.Open('v', "s").AppendString(node.Name()).Close(); });
}

// A combo box's value is its menu's selected item: readers hear it through
// selection-changed on the combo box.
void AtspiBridge::ValueChanged(const AccessibleNode& node) {
  EmitObject(atspi::PathOf(node.Id()), "SelectionChanged", "", 0, nullptr);
}

// A reader's cache holds both states: each is told.
void AtspiBridge::ExpandedChanged(const AccessibleNode& node, bool expanded) {
  EmitState(node, "expanded", expanded);
  EmitState(node, "collapsed", !expanded);
}

void AtspiBridge::ShowingChanged(const AccessibleNode& node, bool showing) {
  EmitState(node, "showing", showing);
  EmitState(node, "visible", showing);
}

void AtspiBridge::SelectionMoved(const AccessibleNode& container, const AccessibleNode& previous,
                                 const AccessibleNode& selected) {
  SelectionMovedAside(container, previous, selected);
  EmitObject(atspi::PathOf(container.Id()), "SelectionChanged", "", 0, nullptr);
}

// Without selection-changed: Orca moves its attention to the selected child
// of any container that says its selection changed.
void AtspiBridge::SelectionMovedAside(const AccessibleNode&, const AccessibleNode& previous,
                                      const AccessibleNode& selected) {
  if (previous.Valid() && previous != selected) EmitState(previous, "selected", false);
  EmitState(selected, "selected", true);
}

void AtspiBridge::FocusMoved(const AccessibleNode& previous, const AccessibleNode& focused) {
  if (previous.Valid() && previous != focused) EmitState(previous, "focused", false);
  EmitState(focused, "focused", true);
}

// As a toolkit's focused widget gets the focus back with its window: Orca
// speaks the window, then what has the keyboard in it.
void AtspiBridge::WindowActivated(const AccessibleNode& window) {
  EmitWindow(window, "Activate");
  EmitState(window, "active", true);
  EmitState(FocusedNode(form_), "focused", true);
}

bool AtspiBridge::KeyConsumed(const DesktopKey& key) {
  return registered_ && bus_ && keys_.Consumed(*bus_, key);
}

void AtspiBridge::WindowDeactivated(const AccessibleNode& window) {
  EmitWindow(window, "Deactivate");
  EmitState(window, "active", false);
}

}  // namespace toolkit
