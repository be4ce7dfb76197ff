// SPDX-License-Identifier: MIT
#include "toolkit/controls/accessibility.h"

#include <functional>
#include <set>

#include "encoding/utf8.h"
#include "toolkit/controls/control.h"
#include "toolkit/controls/form.h"

namespace toolkit {

// --- what every control says by default ---

AccessibleRole Control::PartRole(int part) const {
  // A kind of control that has parts overrides this. Here a part gets role None, which
  // FindAccessible takes to mean that no such part exists.
  return part == kWholeControl ? accessibleRole_ : AccessibleRole::None;
}

std::string Control::PartName(int part) const {
  return part == kWholeControl ? accessibleName_ : std::string();
}

unsigned Control::PartStates(int part) const {
  // Bits for parts come only from an override; the whole control's are worked out afresh on each
  // call, so nothing has to be kept in step with the setters.
  if (part != kWholeControl) return 0;
  unsigned states = 0;
  if (Enabled()) states |= kAccessibleEnabled;
  // Showing takes the ancestors into account, while Enabled above is the control's own flag alone.
  if (VisibleInWindow()) states |= kAccessibleShowing;
  if (TakesFocus()) states |= kAccessibleFocusable;
  // A control whose focus sits on one of its parts doesn't claim the focus itself, so a reader
  // isn't told of two focused nodes at once.
  if (HasFocus() && FocusedPart() == kWholeControl) states |= kAccessibleFocused;
  return states;
}

Rect Control::PartBounds(int /*part*/) const {
  // Without an override a part is given the whole control's rectangle, in window coordinates.
  return BoundsInWindow();
}

std::vector<std::string> HotArea::PartActions(int part) const {
  // A hot area the program gave no role is not in the tree, so it offers no action either.
  if (part != kWholeControl || PartRole(part) == AccessibleRole::None) return {};
  return {"click"};
}

bool HotArea::DoPartAction(int part, int action) {
  // The index refers to the list PartActions returns, where 0 is the click. False tells the caller
  // that nothing was done.
  if (part != kWholeControl || action != 0 || !onClick) return false;
  const auto now = std::chrono::steady_clock::now();
  // After a click that ran at 0 s, a call at 0.4 s returns true without running the handler, and
  // one at 1.0 s runs it. A swallowed call doesn't move clickedAt_, so the second counts from the
  // last click that ran, here or in HandleEvent. clicked_ is needed because the default clickedAt_
  // is a real point on the clock and could look recent.
  if (clicked_ && now - clickedAt_ < std::chrono::seconds(1)) return true;  // done already
  // Noted before the handler runs, so a repeat arriving from within onClick already counts as
  // done.
  clicked_ = true;
  clickedAt_ = now;
  onClick(*this);
  return true;
}

// --- the tree ---

namespace {

// The id space each control gets for itself and its parts. Ids are 32 bits signed, so the highest
// creation index that fits is 32767 (32767 * 65536 = 2147418112); the next one would overflow.
constexpr std::int32_t kIdsPerControl = 65536;

// Looks at the control's own visible flag, not its ancestors'; a walk down from the form leaves
// hidden branches out by not entering them.
bool Exposed(const Control& control) {
  return control.Visible() && control.PartRole(kWholeControl) != AccessibleRole::None;
}

// The exposed controls under control, a control that isn't exposed lending
// its own, in creation order.
void CollectExposed(Control& control, std::vector<Control*>& found) {
  // With children A, a visible panel without a role holding B and C, and D, the result is A, B, C,
  // D. A hidden control lends nothing, so its whole subtree is left out. An exposed one is not
  // entered, since its own children belong to its node.
  for (const auto& child : control.Children()) {
    if (Exposed(*child)) {
      found.push_back(child.get());
    } else if (child->Visible()) {
      CollectExposed(*child, found);
    }
  }
}

// The node is container or lies under it.
bool Holds(const AccessibleNode& container, const AccessibleNode& node) {
  if (!container.Valid()) return false;
  // Climbs by Parent, so a part reaches its control's node and then that control's exposed
  // ancestors. A node holds itself, which lets a focused list count as the place of its own
  // selection.
  for (AccessibleNode up = node; up.Valid(); up = up.Parent()) {
    if (up == container) return true;
  }
  return false;
}

// Depth first through hidden and unexposed controls too; the caller decides whether the control
// found may be shown to a reader.
Control* FindByCreationIndex(Control& control, int index) {
  if (control.CreationIndex() == index) return &control;
  for (const auto& child : control.Children()) {
    if (Control* found = FindByCreationIndex(*child, index)) return found;
  }
  return nullptr;
}

}  // namespace

std::int32_t AccessibleNode::Id() const {
  // The monitor stores this -1 as "no node", and FindAccessible turns any negative id back into an
  // invalid node.
  if (!Valid()) return -1;
  const std::int32_t base = control_->CreationIndex() * kIdsPerControl;
  // Part 4 of the control with creation index 3 gets 3 * 65536 + 4 + 3 = 196615. The shift by 3
  // keeps part 0 apart from the control's own node at offset 0. FindAccessible undoes the same
  // sum, so the two must change together.
  return part_ == kWholeControl ? base : base + part_ + 3;
}

AccessibleRole AccessibleNode::Role() const {
  return Valid() ? control_->PartRole(part_) : AccessibleRole::None;
}
std::string AccessibleNode::Name() const {
  return Valid() ? control_->PartName(part_) : std::string();
}
std::string AccessibleNode::Value() const {
  return Valid() ? control_->PartValue(part_) : std::string();
}
unsigned AccessibleNode::States() const {
  return Valid() ? control_->PartStates(part_) : 0;
}
bool AccessibleNode::HasText() const {
  const AccessibleRole role = Role();
  return role == AccessibleRole::ComboBox || role == AccessibleRole::ListItem ||
         role == AccessibleRole::Label;
}
std::string AccessibleNode::Text() const {
  if (!HasText()) return {};
  return Role() == AccessibleRole::ComboBox ? Value() : Name();
}
Rect AccessibleNode::BoundsInWindow() const {
  return Valid() ? control_->PartBounds(part_) : Rect{};
}

std::vector<std::string> AccessibleNode::Actions() const {
  return Valid() ? control_->PartActions(part_) : std::vector<std::string>();
}

namespace {

// A reader's action is input as a click is: handed to the form as one
// event, refused once a close was requested, the queue run after it.
bool AsInput(Control& control, const std::function<bool()>& act) {
  Form* form = control.OwnerForm();
  // A control that hasn't joined a form has no queue to go through, so the action runs directly.
  if (form == nullptr) return act();
  // Stays false when the form doesn't run the action, which the reader then sees as a failure. The
  // lambda writes to this local, so it has to run before Receive returns.
  bool done = false;
  form->Receive([&] { done = act(); });
  return done;
}

}  // namespace

bool AccessibleNode::DoAction(int index) const {
  return Valid() && AsInput(*control_, [&] { return control_->DoPartAction(part_, index); });
}

std::vector<AccessibleNode> AccessibleNode::Children() const {
  std::vector<AccessibleNode> children;
  if (!Valid()) return children;
  // Parts come first, then the exposed controls. ChildCount and Child follow the same order, and
  // an index from one is used with the others.
  const int parts = control_->PartChildCount(part_);
  children.reserve(static_cast<std::size_t>(parts));
  for (int i = 0; i < parts; ++i) children.emplace_back(control_, control_->PartChild(part_, i));
  if (part_ == kWholeControl) {
    std::vector<Control*> exposed;
    CollectExposed(*control_, exposed);
    for (Control* control : exposed) children.emplace_back(control, kWholeControl);
  }
  return children;
}

int AccessibleNode::ChildCount() const {
  if (!Valid()) return 0;
  int count = control_->PartChildCount(part_);
  // Controls hang under the whole control only; a part has no children but parts.
  if (part_ == kWholeControl) {
    std::vector<Control*> exposed;
    CollectExposed(*control_, exposed);
    count += static_cast<int>(exposed.size());
  }
  return count;
}

AccessibleNode AccessibleNode::Child(int index) const {
  if (!Valid() || index < 0) return {};
  const int parts = control_->PartChildCount(part_);
  if (index < parts) return {control_, control_->PartChild(part_, index)};
  if (part_ != kWholeControl) return {};
  std::vector<Control*> exposed;
  CollectExposed(*control_, exposed);
  // With 2 parts, index 3 is the exposed control at 1. An index past the end gives an invalid
  // node.
  const auto at = static_cast<std::size_t>(index - parts);
  return at < exposed.size() ? AccessibleNode(exposed[at], kWholeControl) : AccessibleNode();
}

AccessibleNode AccessibleNode::Parent() const {
  if (!Valid()) return {};
  if (part_ != kWholeControl) return {control_, control_->PartParent(part_)};
  for (Control* up = control_->Parent(); up != nullptr; up = up->Parent()) {
    // The mirror of CollectExposed: unexposed controls are passed over, so a child lent by a panel
    // names the node that lists it. The root is accepted even when it isn't exposed, so that the
    // climb ends at the window.
    if (up->Parent() == nullptr || Exposed(*up)) return {up, kWholeControl};
  }
  return {};
}

int AccessibleNode::IndexInParent() const {
  // The form's parent is invalid and has no children, so the form gets -1, as does a node its
  // parent doesn't list.
  const std::vector<AccessibleNode> siblings = Parent().Children();
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i] == *this) return static_cast<int>(i);
  }
  return -1;
}

AccessibleNode AccessibleNode::SelectedChild() const {
  if (!Valid()) return {};
  // kNoPart becomes a default node, whose id is -1; the monitor relies on that for "nothing
  // selected".
  const int part = control_->SelectedPart(part_);
  return part == kNoPart ? AccessibleNode() : AccessibleNode(control_, part);
}

bool AccessibleNode::SelectChild(int index) const {
  return Valid() && AsInput(*control_, [&] { return control_->SelectPart(part_, index); });
}

AccessibleNode WindowNode(Form& form) {
  return {&form, kWholeControl};
}

AccessibleNode FindAccessible(Form& form, std::int32_t id) {
  if (id < 0) return {};
  // Id 196615 gives control 3 and offset 7, hence part 4; 196608 gives offset 0, the control
  // itself.
  Control* control = FindByCreationIndex(form, id / kIdsPerControl);
  if (control == nullptr) return {};
  const int offset = id % kIdsPerControl;
  const int part = offset == 0 ? kWholeControl : offset - 3;
  // Rows that went away are caught here: their control still exists, but it answers None for a
  // part it no longer has.
  if (control->PartRole(part) == AccessibleRole::None) return {};
  if (part == kWholeControl && control != &form) {
    // Only what the tree shows: an exposed control whose ancestors are shown.
    if (!Exposed(*control)) return {};
  }
  return {control, part};
}

AccessibleNode FocusedNode(Form& form) {
  Control* focused = form.Focused();
  // Focus on a control that isn't in the tree is told as no focus.
  if (focused == nullptr || !Exposed(*focused)) return {};
  return {focused, focused->FocusedPart()};
}

// --- keys ---

DesktopKey MakeDesktopKey(DesktopKey::Kind kind, std::uint32_t keysym, std::uint32_t hardwareCode,
                          std::uint32_t modifiers, std::uint32_t time, std::uint32_t character) {
  DesktopKey key{kind, keysym, hardwareCode, modifiers, time, {}};
  if (character != 0) encoding::AppendUtf8(key.text, character);
  return key;
}

// --- the monitor ---

AccessibilityMonitor::Picture AccessibilityMonitor::Look() const {
  Picture picture;
  // A list of nodes still to visit instead of recursion. The order of visits doesn't matter, since
  // the picture is keyed by id.
  std::vector<AccessibleNode> pending{WindowNode(form_)};
  while (!pending.empty()) {
    AccessibleNode node = pending.back();
    pending.pop_back();
    Seen& seen = picture.nodes[node.Id()];
    seen.name = node.Name();
    seen.value = node.Value();
    const unsigned states = node.States();
    seen.expanded = (states & kAccessibleExpanded) != 0;
    seen.showing = (states & kAccessibleShowing) != 0;
    seen.selectedId = node.SelectedChild().Id();
    for (const AccessibleNode& child : node.Children()) {
      // Rows and menu items keep their ids when refilled: their texts tell
      // the new ones; a control renamed is the same child.
      const AccessibleRole role = child.Role();
      const bool item = role == AccessibleRole::ListItem || role == AccessibleRole::MenuItem;
      // A row with id 196615 named "Paris" is kept as "196615:Paris", so a new text in the same
      // row changes its parent's list and is told as replaced children.
      seen.children.push_back(std::to_string(child.Id()) + (item ? ":" + child.Name() : std::string()));
      pending.push_back(child);
    }
  }
  picture.focusedId = FocusedNode(form_).Id();
  picture.active = (WindowNode(form_).States() & kAccessibleActive) != 0;
  return picture;
}

void AccessibilityMonitor::Update() {
  // A picture holds ids and texts, not pointers, so the last one can be compared even after
  // controls have gone. The passes below look each node up again by id.
  Picture now = Look();
  if (!looked_) {
    last_ = std::move(now);
    looked_ = true;
    return;
  }
  // Children first, so that a reader has the new rows when the focus lands
  // on one; a node whose parent's children were replaced is new, not renamed.
  std::set<std::int32_t> renewed;
  for (const auto& [id, seen] : now.nodes) {
    auto before = last_.nodes.find(id);
    // A node not seen before has nothing to compare with; its arrival shows in its parent's list.
    // Nodes that went are told the same way, as the passes walk the new picture only.
    if (before == last_.nodes.end() || before->second.children == seen.children) continue;
    observer_.ChildrenReplaced(FindAccessible(form_, id), static_cast<int>(before->second.children.size()));
    // Only direct children are marked as renewed, not what lies below them.
    for (const AccessibleNode& child : FindAccessible(form_, id).Children()) renewed.insert(child.Id());
  }
  for (const auto& [id, seen] : now.nodes) {
    auto before = last_.nodes.find(id);
    if (before == last_.nodes.end() || renewed.count(id) != 0) continue;
    if (before->second.name != seen.name) observer_.NameChanged(FindAccessible(form_, id));
  }
  for (const auto& [id, seen] : now.nodes) {
    auto before = last_.nodes.find(id);
    if (before != last_.nodes.end() && before->second.value != seen.value)
      observer_.ValueChanged(FindAccessible(form_, id));
  }
  for (const auto& [id, seen] : now.nodes) {
    auto before = last_.nodes.find(id);
    if (before != last_.nodes.end() && before->second.expanded != seen.expanded)
      observer_.ExpandedChanged(FindAccessible(form_, id), seen.expanded);
  }
  // A reader keeps the states it has seen by path, a renewed row's too.
  for (const auto& [id, seen] : now.nodes) {
    auto before = last_.nodes.find(id);
    if (before != last_.nodes.end() && before->second.showing != seen.showing)
      observer_.ShowingChanged(FindAccessible(form_, id), seen.showing);
  }
  // Only the selection around the focus is news; one elsewhere (a list
  // refilled beside the focus) changes its items' states quietly.
  const AccessibleNode focused = FindAccessible(form_, now.focusedId);
  auto report = [&](const AccessibleNode& container, const AccessibleNode& previous,
                    const AccessibleNode& selected) {
    if (Holds(container, focused)) {
      observer_.SelectionMoved(container, previous, selected);
    } else {
      observer_.SelectionMovedAside(container, previous, selected);
    }
  };
  for (const auto& [id, seen] : now.nodes) {
    auto before = last_.nodes.find(id);
    // This pass takes the selections whose id changed, the next one those whose id stayed, so a
    // container is reported at most once. Going from nothing to a row has -1 before, which gives
    // an invalid previous node.
    if (before == last_.nodes.end() || before->second.selectedId == seen.selectedId) continue;
    report(FindAccessible(form_, id), FindAccessible(form_, before->second.selectedId),
           FindAccessible(form_, seen.selectedId));
  }
  for (const auto& [id, seen] : now.nodes) {
    auto before = last_.nodes.find(id);
    if (before == last_.nodes.end() || before->second.selectedId != seen.selectedId) continue;
    // The same index in rows replaced is a new selection.
    if (seen.selectedId >= 0 && renewed.count(seen.selectedId) != 0)
      report(FindAccessible(form_, id), AccessibleNode(), FindAccessible(form_, seen.selectedId));
  }
  const bool focusRenewed = now.focusedId >= 0 && renewed.count(now.focusedId) != 0;
  // A focused row that was replaced keeps its id, so comparing ids alone would leave the reader on
  // the old text.
  if (now.focusedId != last_.focusedId || focusRenewed) {
    // Whatever lost the focus hears so; a row renewed in place keeps it.
    const AccessibleNode previous = FindAccessible(form_, last_.focusedId);
    observer_.FocusMoved(previous.Valid() && previous != focused ? previous : AccessibleNode(), focused);
  }
  if (now.active != last_.active) {
    if (now.active) {
      observer_.WindowActivated(WindowNode(form_));
    } else {
      observer_.WindowDeactivated(WindowNode(form_));
    }
  }
  // Replaced only after the last report, since the passes above read the old picture.
  last_ = std::move(now);
}

}  // namespace toolkit
