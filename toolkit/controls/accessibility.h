// SPDX-License-Identifier: MIT
// What a screen reader is told of the window, with no desktop in it. Each
// control says its role, name, value, states and actions, and so do its
// parts: a list's rows, a selector's menu and the menu's items. A node is a
// control and one of its parts (kWholeControl for the control itself); the
// tree a reader walks holds the exposed controls only, a control that is not
// exposed (a panel, an overlay) lending its exposed children to its parent.
// AccessibilityMonitor compares the tree with what it last saw and tells an
// observer what changed; the desktop's adapters (AT-SPI, MSAA) are observers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "toolkit/drawing/geometry.h"

namespace toolkit {

class Control;
class Form;

enum class AccessibleRole { None, Frame, ComboBox, Menu, MenuItem, List, ListItem, PushButton, Link, Label };

enum AccessibleState : unsigned {
  kAccessibleEnabled = 1u << 0,
  kAccessibleShowing = 1u << 1,  // shown, with every ancestor
  kAccessibleFocusable = 1u << 2,
  kAccessibleFocused = 1u << 3,
  kAccessibleSelectable = 1u << 4,
  kAccessibleSelected = 1u << 5,
  kAccessibleExpandable = 1u << 6,
  kAccessibleExpanded = 1u << 7,
  kAccessibleActive = 1u << 8,  // the window has the keyboard
};

constexpr int kWholeControl = -1;
constexpr int kNoPart = -100;

// One object of the tree: a control, or a part of it.
class AccessibleNode {
 public:
  AccessibleNode() = default;
  AccessibleNode(Control* control, int part) : control_(control), part_(part) {}

  bool Valid() const { return control_ != nullptr && part_ != kNoPart; }
  Control* GetControl() const { return control_; }
  int Part() const { return part_; }
  // Unique in the window and the same for as long as the node exists: the
  // form is 0, a control's own node is 65536 times its creation index, its
  // parts follow it.
  std::int32_t Id() const;

  AccessibleRole Role() const;
  std::string Name() const;   // UTF-8
  std::string Value() const;  // UTF-8; a selector's current item
  // What a reader reads character by character (UTF-8): a combo box's value,
  // a row's or a label's name; empty for the rest.
  std::string Text() const;
  bool HasText() const;
  unsigned States() const;
  Rect BoundsInWindow() const;
  std::vector<std::string> Actions() const;
  bool DoAction(int index) const;

  int ChildCount() const;
  AccessibleNode Child(int index) const;
  std::vector<AccessibleNode> Children() const;
  AccessibleNode Parent() const;  // invalid for the form
  int IndexInParent() const;

  // For a node whose children can be selected (a list, a menu).
  AccessibleNode SelectedChild() const;
  bool SelectChild(int index) const;

  friend bool operator==(const AccessibleNode& a, const AccessibleNode& b) {
    return a.control_ == b.control_ && a.part_ == b.part_;
  }
  friend bool operator!=(const AccessibleNode& a, const AccessibleNode& b) { return !(a == b); }

 private:
  Control* control_ = nullptr;
  int part_ = kNoPart;
};

// The window's node, and a node found by its id (invalid when gone).
AccessibleNode WindowNode(Form& form);
AccessibleNode FindAccessible(Form& form, std::int32_t id);
// The node holding the keyboard focus: the focused control's focused part.
AccessibleNode FocusedNode(Form& form);

// A key as the desktop reported it, in X11's terms (the registry of Linux
// screen readers speaks them on both desktops), offered to a reader's key
// listeners before the form sees it.
struct DesktopKey {
  enum class Kind { Press, Release };
  Kind kind = Kind::Press;
  std::uint32_t keysym = 0;
  std::uint32_t hardwareCode = 0;  // the X key code: the evdev code + 8
  std::uint32_t modifiers = 0;     // the X modifier mask
  std::uint32_t time = 0;          // milliseconds, the desktop's clock
  std::string text;                // UTF-8 of what the key types; empty for none
};
// The key with the text of the character it types (0: none).
DesktopKey MakeDesktopKey(DesktopKey::Kind kind, std::uint32_t keysym, std::uint32_t hardwareCode,
                          std::uint32_t modifiers, std::uint32_t time, std::uint32_t character);

// Told what changed, after the input that changed it was handled.
class AccessibilityObserver {
 public:
  // A key before the form hears it: true when a reader's listener took it,
  // and the form then never hears it. The default takes none.
  virtual bool KeyConsumed(const DesktopKey& /*key*/) { return false; }
  // Every child of container is new; it had previousCount before.
  virtual void ChildrenReplaced(const AccessibleNode& container, int previousCount) = 0;
  virtual void NameChanged(const AccessibleNode& node) = 0;
  virtual void ValueChanged(const AccessibleNode& node) = 0;
  virtual void ExpandedChanged(const AccessibleNode& node, bool expanded) = 0;
  // A node came into view or went out of it (a row scrolled, a list opened).
  virtual void ShowingChanged(const AccessibleNode& node, bool showing) = 0;
  // The selected child of a container that holds the keyboard focus (or
  // holds what has it) changed, from `previous` (possibly invalid).
  virtual void SelectionMoved(const AccessibleNode& container, const AccessibleNode& previous,
                              const AccessibleNode& selected) = 0;
  // The same away from the focus: only the items' selected states change;
  // a reader is not to move its attention there.
  virtual void SelectionMovedAside(const AccessibleNode& container, const AccessibleNode& previous,
                                   const AccessibleNode& selected) = 0;
  // `previous` is whatever held the focus before, when it is still there.
  virtual void FocusMoved(const AccessibleNode& previous, const AccessibleNode& focused) = 0;
  virtual void WindowActivated(const AccessibleNode& window) = 0;
  virtual void WindowDeactivated(const AccessibleNode& window) = 0;

 protected:
  ~AccessibilityObserver() = default;
};

// Compares the window with what it saw at the last Update and reports the
// differences in a fixed order: children, names, values, expansion,
// showing, selections, focus, activation. The first Update only looks.
class AccessibilityMonitor {
 public:
  AccessibilityMonitor(Form& form, AccessibilityObserver& observer) : form_(form), observer_(observer) {}
  void Update();
  bool KeyConsumed(const DesktopKey& key) { return observer_.KeyConsumed(key); }

 private:
  struct Seen {
    std::vector<std::string> children;  // ids, with the names of items
    std::string name;
    std::string value;
    bool expanded = false;
    bool showing = false;
    std::int32_t selectedId = -1;
  };
  struct Picture {
    std::map<std::int32_t, Seen> nodes;
    std::int32_t focusedId = -1;
    bool active = false;
  };
  Picture Look() const;

  Form& form_;
  AccessibilityObserver& observer_;
  Picture last_;
  bool looked_ = false;
};

}  // namespace toolkit
