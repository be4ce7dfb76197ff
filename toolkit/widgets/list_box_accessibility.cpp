// SPDX-License-Identifier: MIT
// The list box for a reader: a list of list items, the current row selected
// and, while the list has the keyboard, focused.
#include <algorithm>

#include "toolkit/controls/form.h"
#include "toolkit/widgets/accessible_text.h"
#include "toolkit/widgets/list_box.h"

namespace toolkit {

namespace {

bool IsRow(int part, int count) {
  return part >= 0 && part < count;
}

}  // namespace

AccessibleRole ListBox::PartRole(int part) const {
  if (part == kWholeControl) return AccessibleRole::List;
  return IsRow(part, ItemCount()) ? AccessibleRole::ListItem : AccessibleRole::None;
}

std::string ListBox::PartName(int part) const {
  if (part == kWholeControl) return Control::PartName(part);
  return IsRow(part, ItemCount()) ? ReadableItemText(ItemText(part)) : std::string();
}

unsigned ListBox::PartStates(int part) const {
  if (part == kWholeControl) return Control::PartStates(part);
  if (!IsRow(part, ItemCount())) return 0;
  unsigned states = kAccessibleSelectable | kAccessibleFocusable;
  if (Enabled()) states |= kAccessibleEnabled;
  const bool shown = part >= TopItem() && part < TopItem() + VisibleRows();
  if (shown && VisibleInWindow()) states |= kAccessibleShowing;
  if (part == CurrentIndex()) {
    states |= kAccessibleSelected;
    if (HasFocus()) states |= kAccessibleFocused;
  }
  return states;
}

Rect ListBox::PartBounds(int part) const {
  if (!IsRow(part, ItemCount())) return BoundsInWindow();
  const Rect area = TextArea();
  const Point at = ToWindow({area.x, area.y + (part - TopItem()) * RowHeight()});
  return {at.x, at.y, area.width, RowHeight()};
}

int ListBox::PartChildCount(int part) const {
  return part == kWholeControl ? ItemCount() : 0;
}

int ListBox::PartChild(int part, int index) const {
  return part == kWholeControl && IsRow(index, ItemCount()) ? index : kNoPart;
}

int ListBox::SelectedPart(int part) const {
  return part == kWholeControl && CurrentIndex() >= 0 ? CurrentIndex() : kNoPart;
}

// As the user's own pick: the row comes into view, and nothing is raised.
bool ListBox::SelectPart(int part, int childIndex) {
  if (part != kWholeControl || !IsRow(childIndex, ItemCount())) return false;
  MoveSelectionTo(childIndex);
  return true;
}

int ListBox::FocusedPart() const {
  return CurrentIndex() >= 0 ? CurrentIndex() : kWholeControl;
}

}  // namespace toolkit
