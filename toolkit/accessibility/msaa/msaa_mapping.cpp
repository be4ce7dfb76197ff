// SPDX-License-Identifier: MIT
// A selector is a combo box whose items are list items in a list, as in the
// system's own combo box: the model calls them a menu for AT-SPI's readers.
#include "toolkit/accessibility/msaa/msaa_mapping.h"

#include <oleacc.h>

namespace toolkit::win32 {

namespace {

constexpr std::int32_t kFirstNodeId = 65536;

}  // namespace

long MsaaRole(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::Frame:
      return ROLE_SYSTEM_CLIENT;
    case AccessibleRole::ComboBox:
      return ROLE_SYSTEM_COMBOBOX;
    case AccessibleRole::Menu:
    case AccessibleRole::List:
      return ROLE_SYSTEM_LIST;
    case AccessibleRole::MenuItem:
    case AccessibleRole::ListItem:
      return ROLE_SYSTEM_LISTITEM;
    case AccessibleRole::PushButton:
      return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::Link:
      return ROLE_SYSTEM_LINK;
    case AccessibleRole::Label:
      return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::None:
      break;
  }
  return 0;
}

long MsaaStates(AccessibleRole role, unsigned states, StateContext context) {
  long bits = 0;
  if ((states & kAccessibleEnabled) == 0) bits |= STATE_SYSTEM_UNAVAILABLE;
  // Scrolled out of a list on screen; or a closed combo box's list, or in one.
  if ((states & kAccessibleShowing) == 0) {
    const bool scrolledAway = context.containerShowing && role != AccessibleRole::Menu;
    bits |= scrolledAway ? STATE_SYSTEM_OFFSCREEN : STATE_SYSTEM_INVISIBLE;
  }
  if ((states & kAccessibleFocusable) != 0) bits |= STATE_SYSTEM_FOCUSABLE;
  // An inactive window's controls keep their focus but don't hold the keyboard.
  // As the system's list box: the list is focused along with its focused row.
  const bool focused = (states & kAccessibleFocused) != 0 || context.holdsKeyboard;
  if (focused && context.windowActive) bits |= STATE_SYSTEM_FOCUSED;
  if ((states & kAccessibleSelectable) != 0) bits |= STATE_SYSTEM_SELECTABLE;
  if ((states & kAccessibleSelected) != 0) bits |= STATE_SYSTEM_SELECTED;
  if ((states & kAccessibleExpandable) != 0)
    bits |= (states & kAccessibleExpanded) != 0 ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED;
  if (role == AccessibleRole::Link) bits |= STATE_SYSTEM_LINKED;
  return bits;
}

std::wstring DefaultActionName(AccessibleRole role, const std::vector<std::string>& actions,
                               unsigned states) {
  if (actions.empty()) return {};
  switch (role) {
    case AccessibleRole::ComboBox:
      return (states & kAccessibleExpanded) != 0 ? L"Close" : L"Open";
    case AccessibleRole::Link:
      return L"Jump";
    case AccessibleRole::PushButton:
      return L"Press";
    default:
      return L"Click";
  }
}

std::string KeyboardShortcut(AccessibleRole role) {
  return role == AccessibleRole::ComboBox ? "Alt+Down" : std::string();
}

LONG ChildIdOf(std::int32_t nodeId) {
  return nodeId <= 0 ? CHILDID_SELF : static_cast<LONG>(nodeId);
}

ChildIdTarget ResolveChildId(LONG childId, int childCount) {
  ChildIdTarget target;
  if (childId == CHILDID_SELF) {
    target.kind = ChildIdTarget::Self;
  } else if (childId >= kFirstNodeId) {
    target.kind = ChildIdTarget::Node;
    target.nodeId = childId;
  } else if (childId > 0 && childId <= childCount) {
    target.kind = ChildIdTarget::Position;
    target.position = static_cast<int>(childId - 1);
  }
  return target;
}

}  // namespace toolkit::win32
