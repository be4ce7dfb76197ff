// SPDX-License-Identifier: MIT
// The toolkit's accessibility model in MSAA's terms: role constants, state
// bits, the default action's name and the child id each object is known by.
// Pure functions, so they are tested as tables without a window.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/controls/accessibility.h"

namespace toolkit::win32 {

// ROLE_SYSTEM_*; 0 for a role that is not exposed.
long MsaaRole(AccessibleRole role);

// What the model's states need besides themselves.
struct StateContext {
  bool containerShowing = true;  // the object's parent is on screen
  bool windowActive = true;      // the window has the keyboard
  bool holdsKeyboard = false;    // a control with the keyboard focus, which one of its parts may hold
};
// STATE_SYSTEM_* bits.
long MsaaStates(AccessibleRole role, unsigned states, StateContext context);

// The default action's name, as MSAA's own controls name theirs; empty when
// the object has no action.
std::wstring DefaultActionName(AccessibleRole role, const std::vector<std::string>& actions, unsigned states);

// The keys that open a combo box's list ("Alt+Down"), as the system's own
// combo box answers; empty for the rest.
std::string KeyboardShortcut(AccessibleRole role);

// A node's child id: unique in the window and never one of the positions
// 1..65535 that MSAA also accepts as child ids; the window itself is
// CHILDID_SELF.
LONG ChildIdOf(std::int32_t nodeId);
// What a child id names, seen from an object with childCount children.
struct ChildIdTarget {
  enum Kind { Self, Position, Node, Nothing } kind = Nothing;
  int position = -1;         // Position: the child's index, from 0
  std::int32_t nodeId = -1;  // Node
};
ChildIdTarget ResolveChildId(LONG childId, int childCount);

}  // namespace toolkit::win32
