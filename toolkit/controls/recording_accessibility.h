// SPDX-License-Identifier: MIT
// The accessibility observer that tests use: it writes down each report as
// one line, and the tree as indented lines, so a test compares text tables.
#pragma once

#include <string>
#include <vector>

#include "toolkit/controls/accessibility.h"

namespace toolkit {

const char* RoleName(AccessibleRole role);
// `Role "name"`, with ` = "value"` when there is a value.
std::string DescribeNode(const AccessibleNode& node);
// The tree under node, one node a line, two spaces a level; with states
// (focused, selected, expanded) in brackets when asked.
enum class WithStates { No, Yes };
std::vector<std::string> DescribeTree(const AccessibleNode& node, WithStates states = WithStates::No);

class RecordingAccessibility : public AccessibilityObserver {
 public:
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

  // Every line since the last Take, then none.
  std::vector<std::string> Take();

 private:
  std::vector<std::string> lines_;
};

}  // namespace toolkit
