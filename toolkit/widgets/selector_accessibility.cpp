// SPDX-License-Identifier: MIT
// The drop-down selector for a reader, in the shape screen readers know: a
// combo box holding one menu whose menu items are the selector's items. The
// combo box's value is the current item; while the list is open the combo
// box is expanded and the item under the list's focus holds the keyboard.
#include "toolkit/controls/form.h"
#include "toolkit/widgets/accessible_text.h"
#include "toolkit/widgets/drop_down_selector.h"

namespace toolkit {

namespace {

bool IsItem(int part, int count) {
  return part >= 0 && part < count;
}

}  // namespace

AccessibleRole DropDownSelector::PartRole(int part) const {
  if (part == kWholeControl) return AccessibleRole::ComboBox;
  if (part == kMenuPart) return AccessibleRole::Menu;
  return IsItem(part, ItemCount()) ? AccessibleRole::MenuItem : AccessibleRole::None;
}

std::string DropDownSelector::PartName(int part) const {
  if (part == kWholeControl || part == kMenuPart) return Control::PartName(kWholeControl);
  return IsItem(part, ItemCount()) ? ReadableItemText(ItemText(part)) : std::string();
}

std::string DropDownSelector::PartValue(int part) const {
  return part == kWholeControl ? ReadableItemText(ItemText(CurrentIndex())) : std::string();
}

unsigned DropDownSelector::PartStates(int part) const {
  if (part == kWholeControl) {
    unsigned states = Control::PartStates(part) | kAccessibleExpandable;
    if (open_) states |= kAccessibleExpanded;
    return states;
  }
  unsigned states = Enabled() ? kAccessibleEnabled : 0u;
  if (part == kMenuPart) return states | (open_ ? kAccessibleShowing : 0u);
  if (!IsItem(part, ItemCount())) return 0;
  states |= kAccessibleSelectable;
  if (open_ && part >= TopItem() && part < TopItem() + core_.FullyVisibleFrom(TopItem()))
    states |= kAccessibleShowing;
  if (part == SelectedPart(kMenuPart)) states |= kAccessibleSelected;
  if (open_ && part == HotItem() && HasFocus()) states |= kAccessibleFocused;
  return states;
}

Rect DropDownSelector::PartBounds(int part) const {
  if (part == kMenuPart && open_) return ListBoundsInWindow();
  if (IsItem(part, ItemCount()) && open_) {
    const Rect list = ListBoundsInWindow();
    const Rect item = ItemRect(part);
    return {list.x + item.x, list.y + item.y, item.width, item.height};
  }
  return BoundsInWindow();
}

int DropDownSelector::PartChildCount(int part) const {
  if (part == kWholeControl) return 1;
  return part == kMenuPart ? ItemCount() : 0;
}

int DropDownSelector::PartChild(int part, int index) const {
  if (part == kWholeControl) return index == 0 ? kMenuPart : kNoPart;
  return part == kMenuPart && IsItem(index, ItemCount()) ? index : kNoPart;
}

int DropDownSelector::PartParent(int part) const {
  return part == kMenuPart ? kWholeControl : kMenuPart;
}

// The open list's focused item, else the current one.
int DropDownSelector::SelectedPart(int part) const {
  if (part != kMenuPart) return kNoPart;
  const int selected = open_ ? HotItem() : CurrentIndex();
  return selected >= 0 ? selected : kNoPart;
}

bool DropDownSelector::SelectPart(int part, int childIndex) {
  if (part != kMenuPart || !IsItem(childIndex, ItemCount())) return false;
  if (open_) {
    SetHot(childIndex);
  } else {
    ChangeCurrentByUser(childIndex);
  }
  return true;
}

std::vector<std::string> DropDownSelector::PartActions(int part) const {
  if (part == kWholeControl) return {"press"};
  if (IsItem(part, ItemCount())) return {"click"};
  return {};
}

// The combo box's press opens or closes the list as a click on its face
// does; an item's click picks it as a click in the open list does.
bool DropDownSelector::DoPartAction(int part, int action) {
  if (action != 0) return false;
  if (part == kWholeControl) {
    if (open_) {
      Close();
    } else {
      SetFocus();
      Open();
    }
    return true;
  }
  if (!IsItem(part, ItemCount())) return false;
  if (open_) {
    CloseList(part);
  } else {
    ChangeCurrentByUser(part);
  }
  return true;
}

int DropDownSelector::FocusedPart() const {
  return open_ && HotItem() >= 0 ? HotItem() : kWholeControl;
}

}  // namespace toolkit
