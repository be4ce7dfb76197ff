// SPDX-License-Identifier: MIT
#include "toolkit/controls/recording_accessibility.h"

#include <utility>

namespace toolkit {

// Turns accessibility reports and trees into plain text that can be compared line by line.
// DescribeNode gives the one-line form of a node, and both the tree dump and the observer's
// reports are built on it, so a change to its format shows in all of them. Each report is turned
// into text as it arrives and appended to lines_, so a line keeps what the node said at that
// moment. Take hands over the collected lines and starts afresh.
const char* RoleName(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::None:
      return "None";
    case AccessibleRole::Frame:
      return "Frame";
    case AccessibleRole::ComboBox:
      return "ComboBox";
    case AccessibleRole::Menu:
      return "Menu";
    case AccessibleRole::MenuItem:
      return "MenuItem";
    case AccessibleRole::List:
      return "List";
    case AccessibleRole::ListItem:
      return "ListItem";
    case AccessibleRole::PushButton:
      return "PushButton";
    case AccessibleRole::Link:
      return "Link";
    case AccessibleRole::Label:
      return "Label";
  }
  // Reached only by a value with no case above; leaving out a default lets compilers warn about an
  // enumerator not handled.
  return "?";
}

std::string DescribeNode(const AccessibleNode& node) {
  // Tested before the node is asked anything, so a report about an absent node still yields a
  // readable line.
  if (!node.Valid()) return "(none)";
  std::string text = std::string(RoleName(node.Role())) + " \"" + node.Name() + "\"";
  const std::string value = node.Value();
  if (!value.empty()) text += " = \"" + value + "\"";
  return text;
}

namespace {

// The words follow the order of the add calls, and bits not named there are dropped: focused with
// selected gives " [focused selected]", neither gives an empty string.
std::string StateText(unsigned states) {
  std::string text;
  auto add = [&](unsigned state, const char* name) {
    if ((states & state) == 0) return;
    // Empty text means this is the first state found, so it opens the bracket; later ones need
    // only a space.
    text += text.empty() ? " [" : " ";
    text += name;
  };
  add(kAccessibleActive, "active");
  add(kAccessibleFocused, "focused");
  add(kAccessibleSelected, "selected");
  add(kAccessibleExpanded, "expanded");
  if (!text.empty()) text += "]";
  return text;
}

// Parent before children, depth first, all into the one shared vector; a node at depth 2 is
// indented by 4 spaces.
void Describe(const AccessibleNode& node, int depth, WithStates states, std::vector<std::string>& lines) {
  std::string line(static_cast<std::size_t>(depth) * 2, ' ');
  line += DescribeNode(node);
  if (states == WithStates::Yes) line += StateText(node.States());
  lines.push_back(line);
  for (const AccessibleNode& child : node.Children()) Describe(child, depth + 1, states, lines);
}

}  // namespace

std::vector<std::string> DescribeTree(const AccessibleNode& node, WithStates states) {
  std::vector<std::string> lines;
  Describe(node, 0, states, lines);
  return lines;
}

void RecordingAccessibility::ChildrenReplaced(const AccessibleNode& container, int previousCount) {
  // The new count is read from the container here, so the report must come after its children were
  // replaced.
  lines_.push_back("children " + DescribeNode(container) + ": " + std::to_string(previousCount) + " -> " +
                   std::to_string(container.ChildCount()));
}

void RecordingAccessibility::NameChanged(const AccessibleNode& node) {
  lines_.push_back("name " + DescribeNode(node));
}

void RecordingAccessibility::ValueChanged(const AccessibleNode& node) {
  lines_.push_back("value " + DescribeNode(node));
}

void RecordingAccessibility::ExpandedChanged(const AccessibleNode& node, bool expanded) {
  lines_.push_back(std::string(expanded ? "expanded " : "collapsed ") + DescribeNode(node));
}

void RecordingAccessibility::ShowingChanged(const AccessibleNode& node, bool showing) {
  lines_.push_back(std::string(showing ? "showing " : "hidden ") + DescribeNode(node));
}

void RecordingAccessibility::SelectionMoved(const AccessibleNode& container, const AccessibleNode&,
                                            const AccessibleNode& selected) {
  lines_.push_back("selection " + DescribeNode(container) + " -> " + DescribeNode(selected));
}

void RecordingAccessibility::SelectionMovedAside(const AccessibleNode& container, const AccessibleNode&,
                                                 const AccessibleNode& selected) {
  // Only the "quiet" prefix sets this apart from SelectionMoved; neither writes down the previous
  // node.
  lines_.push_back("quiet selection " + DescribeNode(container) + " -> " + DescribeNode(selected));
}

void RecordingAccessibility::FocusMoved(const AccessibleNode& previous, const AccessibleNode& focused) {
  // With no previous focus only the "focus" line is written; otherwise "unfocus" comes first.
  if (previous.Valid()) lines_.push_back("unfocus " + DescribeNode(previous));
  lines_.push_back("focus " + DescribeNode(focused));
}

void RecordingAccessibility::WindowActivated(const AccessibleNode& window) {
  lines_.push_back("activated " + DescribeNode(window));
}

void RecordingAccessibility::WindowDeactivated(const AccessibleNode& window) {
  lines_.push_back("deactivated " + DescribeNode(window));
}

std::vector<std::string> RecordingAccessibility::Take() {
  // The exchange leaves lines_ definitely empty, which a plain move does not promise.
  return std::exchange(lines_, {});
}

}  // namespace toolkit
