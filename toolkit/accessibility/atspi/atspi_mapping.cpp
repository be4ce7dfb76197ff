// SPDX-License-Identifier: MIT
#include "toolkit/accessibility/atspi/atspi_mapping.h"

#include <cstdlib>

namespace toolkit::atspi {

namespace {

// AT-SPI2's numbers (AtspiRole, AtspiStateType), as its D-Bus interface fixes them.
enum : std::uint32_t {
  kRoleInvalid = 0,
  kRoleComboBox = 11,
  kRoleFrame = 23,
  kRoleLabel = 29,
  kRoleList = 31,
  kRoleListItem = 32,
  kRoleMenu = 33,
  kRoleMenuItem = 35,
  kRolePushButton = 43,
  kRoleLink = 88,
};

// These are positions in the state set, not masks: Set turns 23 into bit 23 of the first word. All
// of them lie below 32, so the second word StateWords returns stays zero.
enum : unsigned {
  kStateActive = 1,
  kStateCollapsed = 5,
  kStateEnabled = 8,
  kStateExpandable = 9,
  kStateExpanded = 10,
  kStateFocusable = 11,
  kStateFocused = 12,
  kStateSelectable = 22,
  kStateSelected = 23,
  kStateSensitive = 24,
  kStateShowing = 25,
  kStateSingleLine = 26,
  kStateVisible = 30,
};

// The state must be below 64, or the index runs past the two words. 30 gives word 0 and the bit
// 0x40000000; 33 would give word 1 and the bit 2.
void Set(std::array<std::uint32_t, 2>& words, unsigned state) {
  words[state / 32] |= 1u << (state % 32);
}

}  // namespace

// There is no default, so a compiler that checks switches over enums can point out a role added
// without a case. None ends at kRoleInvalid.
std::uint32_t RoleNumber(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::Frame:
      return kRoleFrame;
    case AccessibleRole::ComboBox:
      return kRoleComboBox;
    case AccessibleRole::Menu:
      return kRoleMenu;
    case AccessibleRole::MenuItem:
      return kRoleMenuItem;
    case AccessibleRole::List:
      return kRoleList;
    case AccessibleRole::ListItem:
      return kRoleListItem;
    case AccessibleRole::PushButton:
      return kRolePushButton;
    case AccessibleRole::Link:
      return kRoleLink;
    case AccessibleRole::Label:
      return kRoleLabel;
    case AccessibleRole::None:
      break;
  }
  return kRoleInvalid;
}

// Needs the same cases as RoleNumber, since GetRole answers from that one and GetRoleName from
// this. The results are string literals: callers may keep the pointer and must not free it.
const char* RoleText(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::Frame:
      return "frame";
    case AccessibleRole::ComboBox:
      return "combo box";
    case AccessibleRole::Menu:
      return "menu";
    case AccessibleRole::MenuItem:
      return "menu item";
    case AccessibleRole::List:
      return "list";
    case AccessibleRole::ListItem:
      return "list item";
    case AccessibleRole::PushButton:
      return "push button";
    case AccessibleRole::Link:
      return "link";
    case AccessibleRole::Label:
      return "label";
    case AccessibleRole::None:
      break;
  }
  return "invalid";
}

std::array<std::uint32_t, 2> StateWords(AccessibleRole role, unsigned states) {
  std::array<std::uint32_t, 2> words{0, 0};
  // Enabled and showing set two AT-SPI states each. Both together give bits 8, 24, 25 and 30, so
  // the first word is 0x43000100.
  if (states & kAccessibleEnabled) {
    Set(words, kStateEnabled);
    Set(words, kStateSensitive);
  }
  if (states & kAccessibleShowing) {
    Set(words, kStateShowing);
    Set(words, kStateVisible);
  }
  if (states & kAccessibleFocusable) Set(words, kStateFocusable);
  if (states & kAccessibleFocused) Set(words, kStateFocused);
  if (states & kAccessibleSelectable) Set(words, kStateSelectable);
  if (states & kAccessibleSelected) Set(words, kStateSelected);
  if (states & kAccessibleActive) Set(words, kStateActive);
  // Expanded and collapsed exclude each other, and both are left out unless the node can expand,
  // whatever kAccessibleExpanded says.
  if (states & kAccessibleExpandable) {
    Set(words, kStateExpandable);
    Set(words, (states & kAccessibleExpanded) ? kStateExpanded : kStateCollapsed);
  }
  if (role == AccessibleRole::ListItem || role == AccessibleRole::MenuItem) Set(words, kStateSingleLine);
  return words;
}

// AtspiBridge::Answer checks Action, Selection and Text against this list, and GetInterfaces and
// the cache send it to readers, so a name added here needs a handler there and its properties in
// PropertyNames.
std::vector<std::string> Interfaces(AccessibleRole role) {
  std::vector<std::string> names{"org.a11y.atspi.Accessible", "org.a11y.atspi.Component"};
  switch (role) {
    case AccessibleRole::ComboBox:
      names.push_back("org.a11y.atspi.Action");
      names.push_back("org.a11y.atspi.Selection");
      names.push_back("org.a11y.atspi.Text");
      break;
    case AccessibleRole::Menu:
    case AccessibleRole::List:
      names.push_back("org.a11y.atspi.Selection");
      break;
    case AccessibleRole::MenuItem:
    case AccessibleRole::PushButton:
    case AccessibleRole::Link:
      names.push_back("org.a11y.atspi.Action");
      break;
    case AccessibleRole::ListItem:
    case AccessibleRole::Label:
      names.push_back("org.a11y.atspi.Text");
      break;
    case AccessibleRole::Frame:
    case AccessibleRole::None:
      break;
  }
  return names;
}

std::string PathOf(std::int32_t id) {
  return std::string(kObjectPrefix) + "/" + std::to_string(id);
}

std::optional<std::int32_t> IdOfPath(const std::string& path) {
  const std::string prefix = std::string(kObjectPrefix) + "/";
  if (path.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const std::string digits = path.substr(prefix.size());
  // This check also turns away the root's path, whose last part is not a number. At most nine
  // digits keep the value within 32 bits (999999999 is below 2147483647), so the cast loses
  // nothing.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return static_cast<std::int32_t>(std::strtol(digits.c_str(), nullptr, 10));
}

}  // namespace toolkit::atspi
