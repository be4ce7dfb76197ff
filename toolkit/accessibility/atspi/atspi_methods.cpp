// SPDX-License-Identifier: MIT
// The answers to a reader's questions: the interfaces Accessible,
// Application (the root), Component, Action and Selection, their properties,
// and the Cache's whole tree in one reply.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/accessibility/atspi/atspi_bridge.h"
#include "toolkit/accessibility/atspi/atspi_mapping.h"
#include "toolkit/accessibility/atspi/atspi_text.h"
#include "toolkit/controls/form.h"

namespace toolkit {

using session_bus::Message;

namespace {

constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
constexpr const char* kApplication = "org.a11y.atspi.Application";
constexpr const char* kComponent = "org.a11y.atspi.Component";
constexpr const char* kAction = "org.a11y.atspi.Action";
constexpr const char* kSelection = "org.a11y.atspi.Selection";
constexpr const char* kText = "org.a11y.atspi.Text";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
constexpr const char* kApplicationName = "Orlimet";
constexpr std::uint32_t kCoordinatesScreen = 0;
constexpr std::uint32_t kLayerWidget = 3;
constexpr std::uint32_t kLayerWindow = 7;

// Answer asks this before it hands a call to the Action, Selection or Text code, so those handlers
// see only nodes whose role lists the interface. Accessible and Component are on every role's list
// and are not asked about.
bool Offers(const AccessibleNode& node, const std::string& interface) {
  for (const std::string& offered : atspi::Interfaces(node.Role())) {
    if (offered == interface) return true;
  }
  return false;
}

// The combo box's selection is its menu's.
AccessibleNode SelectionHolder(const AccessibleNode& node) {
  return node.Role() == AccessibleRole::ComboBox ? node.Child(0) : node;
}

// The window picture's pixel under a point given in the window's
// coordinates on the screen (whole is the window there), worked out in 64
// bits: a reader's any two numbers cannot overflow it. None left of or above
// the window, where nothing of ours is.
std::optional<Point> PicturePoint(std::int32_t x, std::int32_t y, Rect whole, int scale) {
  // The subtraction comes first and is tested before the division, because division rounds towards
  // zero: one pixel left of the window at scale 2 would be -1 / 2 = 0 and pass for the first
  // column. With the window at x 100 and scale 2, a point at 151 gives 51 / 2 = 25.
  const std::int64_t across = std::int64_t{x} - whole.x;
  const std::int64_t down = std::int64_t{y} - whole.y;
  if (across < 0 || down < 0) return std::nullopt;
  const std::int64_t factor = scale > 0 ? scale : 1;
  // The quotient can still be larger than an int when the window lies at a negative position, so
  // it is capped before it is narrowed.
  return Point{static_cast<int>(std::min<std::int64_t>(across / factor, INT32_MAX)),
               static_cast<int>(std::min<std::int64_t>(down / factor, INT32_MAX))};
}

// The index starts at -1, which the range checks of the callers refuse, so a call from which no
// number is read does not pass for a question about item 0.
std::int32_t ReadIndex(Message& call) {
  std::int32_t index = -1;
  call.ReadInt32(index);
  return index;
}

}  // namespace

// False when there is no connection or the send fails. The handlers return this value, so their
// false can mean either a method they do not know or a reply that did not go out.
bool AtspiBridge::Reply(Message& reply) {
  return bus_ && bus_->Send(reply);
}

void AtspiBridge::AppendRootRef(Message& message) {
  message.Open('r', "so").AppendString(busName_).AppendObjectPath(atspi::kRootPath).Close();
}

// An invalid node is sent as the null path under our own bus name. The callers rely on this for a
// child index out of range, a missing selection and a point outside the node, and so need no error
// reply for them.
void AtspiBridge::AppendRef(Message& message, const AccessibleNode& node) {
  message.Open('r', "so");
  if (node.Valid()) {
    message.AppendString(busName_).AppendObjectPath(atspi::PathOf(node.Id()));
  } else {
    message.AppendString(busName_).AppendObjectPath(atspi::kNullPath);
  }
  message.Close();
}

void AtspiBridge::AppendParentRef(Message& message, const AccessibleNode& node) {
  const AccessibleNode parent = node.Parent();
  if (parent.Valid()) {
    AppendRef(message, parent);
  } else {
    AppendRootRef(message);  // the window's parent is the application
  }
}

// The node is looked up afresh from the path's id for each call, and nothing is kept between
// calls. A path that names no node gets an error reply, which counts as answered; false is left
// for an interface or method that has no answer here, and for a reply that could not be sent.
bool AtspiBridge::Answer(Message& call) {
  const std::string path = call.Path();
  if (path == atspi::kRootPath) return AnswerRoot(call);
  const std::optional<std::int32_t> id = atspi::IdOfPath(path);
  const AccessibleNode node = id ? FindAccessible(form_, *id) : AccessibleNode();
  if (!node.Valid()) {
    Message error =
        bus_->NewError(call, "org.freedesktop.DBus.Error.UnknownObject", "no such object: " + path);
    return Reply(error);
  }
  const std::string interface = call.Interface();
  if (interface == kProperties) return AnswerProperties(call, &node);
  if (interface == kAccessible) return AnswerAccessible(call, &node);
  if (interface == kComponent) return AnswerComponent(call, node);
  if (interface == kAction && Offers(node, kAction)) return AnswerAction(call, node);
  if (interface == kSelection && Offers(node, kSelection)) return AnswerSelection(call, node);
  if (interface == kText && Offers(node, kText)) {
    Message reply = bus_->NewReturn(call);
    // The text code knows no nodes or windows; it calls this back when a question is about places
    // on the screen. The lambda holds node by reference, so it must not outlive this call.
    const auto box = [this, &node](std::uint32_t coordinates) { return ScreenRect(node, coordinates); };
    // AnswerText only fills the reply. When it does not know the method it returns false, and the
    // && keeps the half-made reply from being sent.
    return atspi::AnswerText(call, reply, atspi::LineText(node.Text()), box) && Reply(reply);
  }
  return false;
}

bool AtspiBridge::AnswerRoot(Message& call) {
  const std::string interface = call.Interface();
  // A null node stands for the application in the two handlers shared with the ordinary nodes, so
  // both must test the pointer before they use it.
  if (interface == kProperties) return AnswerProperties(call, nullptr);
  if (interface == kAccessible) return AnswerAccessible(call, nullptr);
  if (interface != kApplication) return false;
  const std::string member = call.Member();
  if (member != "GetLocale" && member != "GetApplicationBusAddress") return false;
  Message reply = bus_->NewReturn(call);
  reply.AppendString("");
  return Reply(reply);
}

namespace {

constexpr std::uint32_t kRoleApplication = 75;

}  // namespace

// One answer for every object: node, or the application at the root (null),
// whose one child is the window.
bool AtspiBridge::AnswerAccessible(Message& call, const AccessibleNode* node) {
  const std::string member = call.Member();
  const AccessibleNode window = WindowNode(form_);
  // The root's list is made up here with the window as its one entry, so the child questions below
  // need no case of their own for the application.
  const std::vector<AccessibleNode> children = node ? node->Children() : std::vector<AccessibleNode>{window};
  Message reply = bus_->NewReturn(call);
  if (member == "GetChildAtIndex") {
    const std::int32_t index = ReadIndex(call);
    // With three children, 0 to 2 are inside; -1 and 3 get the null reference. The sign is tested
    // before the cast to size_t, which would turn -1 into a huge index.
    const bool inside = index >= 0 && index < static_cast<std::int32_t>(children.size());
    AppendRef(reply, inside ? children[static_cast<std::size_t>(index)] : AccessibleNode());
  } else if (member == "GetChildren") {
    reply.Open('a', "(so)");
    for (const AccessibleNode& child : children) AppendRef(reply, child);
    reply.Close();
  } else if (member == "GetIndexInParent") {
    // The window is the application's only child; the application has no parent of ours.
    reply.AppendInt32(!node ? -1 : node->Parent().Valid() ? node->IndexInParent() : 0);
  } else if (member == "GetRelationSet") {
    // An empty array still has to carry its element type, since D-Bus readers check the signature
    // of the whole reply.
    reply.Open('a', "(ua(so))").Close();
  } else if (member == "GetRole") {
    reply.AppendUint32(node ? atspi::RoleNumber(node->Role()) : kRoleApplication);
  } else if (member == "GetRoleName" || member == "GetLocalizedRoleName") {
    reply.AppendString(node ? atspi::RoleText(node->Role()) : "application");
  } else if (member == "GetState") {
    const auto words =
        node ? atspi::StateWords(node->Role(), node->States()) : std::array<std::uint32_t, 2>{0, 0};
    reply.Open('a', "u").AppendUint32(words[0]).AppendUint32(words[1]).Close();
  } else if (member == "GetAttributes") {
    reply.Open('a', "{ss}").Close();
  } else if (member == "GetApplication") {
    AppendRootRef(reply);
  } else if (member == "GetInterfaces") {
    reply.AppendStrings(node ? atspi::Interfaces(node->Role())
                             : std::vector<std::string>{kAccessible, kApplication});
  } else {
    // The reply made above is dropped unsent, and the caller learns from false that the method is
    // unknown.
    return false;
  }
  return Reply(reply);
}

// Extents in the window's picture, enlarged for a dense screen, moved to
// the window's place on the screen when that is asked and known.
Rect AtspiBridge::ScreenRect(const AccessibleNode& node, std::uint32_t coordinates) const {
  // The scale is applied before the origin is added, so the origin must already be in screen
  // pixels: x 10 at scale 2 in a window at 100 gives 120 on the screen. Any coordinate type but
  // the screen leaves the origin out and gives 20. Without a placement_ callback the defaults of
  // ScreenPlacement apply.
  const ScreenPlacement placement = placement_ ? placement_() : ScreenPlacement{};
  Rect r = node.BoundsInWindow();
  r = {r.x * placement.scale, r.y * placement.scale, r.width * placement.scale, r.height * placement.scale};
  if (coordinates == kCoordinatesScreen) {
    r.x += placement.origin.x;
    r.y += placement.origin.y;
  }
  return r;
}

// Goes down to the deepest showing node under the point. Where children overlap, the first in
// child order wins, and a child that is not showing hides its whole subtree from the search. The
// node passed in is not tested itself, so callers check first that it contains the point.
AccessibleNode AtspiBridge::AtPoint(const AccessibleNode& node, Point windowPoint) const {
  for (const AccessibleNode& child : node.Children()) {
    if ((child.States() & kAccessibleShowing) && child.BoundsInWindow().Contains(windowPoint))
      return AtPoint(child, windowPoint);
  }
  return node;
}

bool AtspiBridge::AnswerComponent(Message& call, const AccessibleNode& node) {
  const std::string member = call.Member();
  Message reply = bus_->NewReturn(call);
  if (member == "GetExtents") {
    std::uint32_t coordinates = 0;
    call.ReadUint32(coordinates);
    const Rect r = ScreenRect(node, coordinates);
    reply.Open('r', "iiii")
        .AppendInt32(r.x)
        .AppendInt32(r.y)
        .AppendInt32(r.width)
        .AppendInt32(r.height)
        .Close();
  } else if (member == "GetPosition") {
    std::uint32_t coordinates = 0;
    call.ReadUint32(coordinates);
    const Rect r = ScreenRect(node, coordinates);
    reply.AppendInt32(r.x).AppendInt32(r.y);
  } else if (member == "GetSize") {
    // The 1 merely stands for a type other than the screen; the origin would not change the size
    // either way.
    const Rect r = ScreenRect(node, 1);
    reply.AppendInt32(r.width).AppendInt32(r.height);
  } else if (member == "Contains" || member == "GetAccessibleAtPoint") {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t coordinates = 0;
    call.ReadInt32(x);
    call.ReadInt32(y);
    call.ReadUint32(coordinates);
    const ScreenPlacement placement = placement_ ? placement_() : ScreenPlacement{};
    // This undoes ScreenRect: the window's own rectangle in the reader's coordinate type is the
    // zero point, and the scale is divided out. With the window's picture starting at 0, 0, shown
    // at 100, 50 with scale 2, the screen point 120, 70 becomes 10, 10, which can be compared with
    // BoundsInWindow.
    const std::optional<Point> inWindow =
        PicturePoint(x, y, ScreenRect(WindowNode(form_), coordinates), placement.scale);
    const bool inside = inWindow && node.BoundsInWindow().Contains(*inWindow);
    if (member == "Contains") {
      reply.AppendBool(inside);
    } else {
      // The node must contain the point before its children are searched, so a child that reaches
      // beyond the node's bounds is not found out there.
      AppendRef(reply, inside ? AtPoint(node, *inWindow) : AccessibleNode());
    }
  } else if (member == "GetLayer") {
    reply.AppendUint32(node.Role() == AccessibleRole::Frame ? kLayerWindow : kLayerWidget);
  } else if (member == "GetAlpha") {
    reply.AppendDouble(1.0);
  } else if (member == "GrabFocus") {
    Control* control = node.GetControl();
    bool taken = false;
    // Focus belongs to whole controls. A list item is a part of one, so it is selected through its
    // parent and then the control takes the focus, but only if the selection was accepted;
    // otherwise the focus stays where it is and the answer is false.
    if (node.Part() == kWholeControl && control->TakesFocus()) {
      control->SetFocus();
      taken = true;
    } else if (node.Role() == AccessibleRole::ListItem) {
      taken = node.Parent().SelectChild(node.IndexInParent());
      if (taken) control->SetFocus();
    }
    reply.AppendBool(taken);
  } else {
    return false;
  }
  return Reply(reply);
}

bool AtspiBridge::AnswerAction(Message& call, const AccessibleNode& node) {
  const std::string member = call.Member();
  // An action's index is its position in this list, here and in DoAction, so the order of
  // Actions() is what readers address.
  const std::vector<std::string> actions = node.Actions();
  Message reply = bus_->NewReturn(call);
  if (member == "GetActions") {
    reply.Open('a', "(sss)");
    for (const std::string& action : actions) {
      reply.Open('r', "sss").AppendString(action).AppendString("").AppendString("").Close();
    }
    reply.Close();
  } else if (member == "GetName" || member == "GetLocalizedName" || member == "GetDescription" ||
             member == "GetKeyBinding") {
    const std::int32_t index = ReadIndex(call);
    // An index out of range gives an empty string, not an error. Description and key binding share
    // the branch and are empty for known actions too.
    const bool known = index >= 0 && index < static_cast<std::int32_t>(actions.size());
    const bool named = member == "GetName" || member == "GetLocalizedName";
    reply.AppendString(known && named ? actions[static_cast<std::size_t>(index)] : std::string());
  } else if (member == "DoAction") {
    // Answered first: the action may end the program (the close button).
    const std::int32_t index = ReadIndex(call);
    const bool known = index >= 0 && index < static_cast<std::int32_t>(actions.size());
    // The answer tells whether the index names an action, not how the action went, since it is
    // sent before the action runs.
    reply.AppendBool(known);
    Reply(reply);
    if (known) node.DoAction(index);
    // True even if the reply could not be sent: the action has been run, and the call must not be
    // taken for an unhandled one. Nothing of the bridge is used after DoAction.
    return true;
  } else {
    return false;
  }
  return Reply(reply);
}

bool AtspiBridge::AnswerSelection(Message& call, const AccessibleNode& node) {
  const std::string member = call.Member();
  const AccessibleNode holder = SelectionHolder(node);
  // Read before SelectChild can change it, which does no harm because the branches that use it do
  // not select.
  const AccessibleNode selected = holder.SelectedChild();
  Message reply = bus_->NewReturn(call);
  if (member == "GetSelectedChild") {
    // At most one child is selected, so 0 is the only index into the selection that can name
    // something. This index counts selected children, while SelectChild and IsChildSelected count
    // all children of the holder, which for a combo box is its menu.
    AppendRef(reply, ReadIndex(call) == 0 ? selected : AccessibleNode());
  } else if (member == "SelectChild") {
    reply.AppendBool(holder.SelectChild(ReadIndex(call)));
  } else if (member == "IsChildSelected") {
    const std::int32_t index = ReadIndex(call);
    reply.AppendBool(selected.Valid() && selected.IndexInParent() == index);
  } else if (member == "DeselectSelectedChild" || member == "DeselectChild" || member == "SelectAll" ||
             member == "ClearSelection") {
    reply.AppendBool(false);  // one item is always chosen
  } else {
    return false;
  }
  return Reply(reply);
}

// Writes the value as a variant, the form both Get and GetAll need. A name it does not know
// appends nothing, which would leave a dictionary entry without its value, so callers pass names
// from PropertyNames, and a property added there needs its branch here.
void AtspiBridge::AppendProperty(Message& reply, const std::string& interface, const std::string& name,
                                 const AccessibleNode* node) {
  auto text = [&](const std::string& value) { reply.Open('v', "s").AppendString(value).Close(); };
  auto number = [&](std::int32_t value) { reply.Open('v', "i").AppendInt32(value).Close(); };
  if (interface == kAccessible) {
    if (name == "Name") {
      text(node ? node->Name() : kApplicationName);
    } else if (name == "Description" || name == "Locale") {
      text("");
    } else if (name == "AccessibleId") {
      text(node ? std::to_string(node->Id()) : std::string());
    } else if (name == "ChildCount") {
      number(node ? node->ChildCount() : 1);
    } else if (name == "Parent") {
      // The variant's type is the reference pair itself. The application has no parent among our
      // nodes; its parent is the desktop object held in desktopName_ and desktopPath_.
      reply.Open('v', "(so)");
      if (node) {
        AppendParentRef(reply, *node);
      } else {
        reply.Open('r', "so").AppendString(desktopName_).AppendObjectPath(desktopPath_).Close();
      }
      reply.Close();
    }
  } else if (interface == kApplication && node == nullptr) {
    if (name == "ToolkitName") {
      text(kApplicationName);
    } else if (name == "Version") {
      text("1.0");
    } else if (name == "AtspiVersion") {
      text("2.1");
    } else if (name == "Id") {
      number(applicationId_);
    }
  } else if (interface == kAction && node) {
    if (name == "NActions") number(static_cast<std::int32_t>(node->Actions().size()));
  } else if (interface == kSelection && node) {
    if (name == "NSelectedChildren") number(SelectionHolder(*node).SelectedChild().Valid() ? 1 : 0);
  } else if (interface == kText && node) {
    if (name == "CharacterCount") number(atspi::LineText(node->Text()).Count());
    if (name == "CaretOffset") number(0);
  }
}

namespace {

// Serves as the check for Get and as the contents of GetAll. An interface with no entry gives an
// empty list: Get then answers with an error, and GetAll with an empty dictionary.
std::vector<std::string> PropertyNames(const std::string& interface, bool root) {
  if (interface == kAccessible)
    return {"Name", "Description", "Parent", "ChildCount", "Locale", "AccessibleId"};
  if (interface == kApplication && root) return {"ToolkitName", "Version", "AtspiVersion", "Id"};
  if (interface == kAction && !root) return {"NActions"};
  if (interface == kSelection && !root) return {"NSelectedChildren"};
  if (interface == kText && !root) return {"CharacterCount", "CaretOffset"};
  return {};
}

}  // namespace

bool AtspiBridge::AnswerProperties(Message& call, const AccessibleNode* node) {
  const std::string member = call.Member();
  std::string interface;
  // Get, Set and GetAll all have the interface's name as their first argument, so it is read
  // before the method is told apart; a property name, where there is one, must be read after it.
  call.ReadString(interface);
  if (member == "Set") {
    std::string name;
    call.ReadString(name);
    // The application's Id is the one value a reader can change; AppendProperty gives it back
    // later. Enter comes last in the condition, so the variant is opened only for that property.
    // Other properties stay as they are, and the caller gets the same empty reply.
    if (node == nullptr && interface == kApplication && name == "Id" && call.Enter('v', "i")) {
      call.ReadInt32(applicationId_);
      call.Exit();
    }
    Message reply = bus_->NewReturn(call);
    return Reply(reply);
  }
  const std::vector<std::string> names = PropertyNames(interface, node == nullptr);
  Message reply = bus_->NewReturn(call);
  if (member == "Get") {
    std::string name;
    call.ReadString(name);
    bool known = false;
    for (const std::string& offered : names) known = known || offered == name;
    if (!known) {
      Message error =
          bus_->NewError(call, "org.freedesktop.DBus.Error.UnknownProperty", "no property " + name);
      return Reply(error);
    }
    AppendProperty(reply, interface, name, node);
  } else if (member == "GetAll") {
    reply.Open('a', "{sv}");
    for (const std::string& name : names) {
      reply.Open('e', "sv").AppendString(name);
      AppendProperty(reply, interface, name, node);
      reply.Close();
    }
    reply.Close();
  } else {
    return false;
  }
  return Reply(reply);
}

// One item of the cache: the object, its application, its parent, its
// place, its child count, interfaces, name, role, description and states.
void AtspiBridge::AppendCacheItem(Message& message, const AccessibleNode& node) {
  // The order and types of the fields below must follow this signature, and AnswerCache opens its
  // array with the same one, so a change has to be made in both places.
  message.Open('r', "(so)(so)(so)iiassusau");
  AppendRef(message, node);
  AppendRootRef(message);
  AppendParentRef(message, node);
  // The window's parent is the application, where its index is 0, the same number GetIndexInParent
  // gives.
  message.AppendInt32(node.Parent().Valid() ? node.IndexInParent() : 0);
  message.AppendInt32(node.ChildCount());
  message.AppendStrings(atspi::Interfaces(node.Role()));
  message.AppendString(node.Name());
  message.AppendUint32(atspi::RoleNumber(node.Role()));
  message.AppendString("");
  const auto words = atspi::StateWords(node.Role(), node.States());
  message.Open('a', "u").AppendUint32(words[0]).AppendUint32(words[1]).Close();
  message.Close();
}

bool AtspiBridge::AnswerCache(Message& call) {
  if (call.Interface() != "org.a11y.atspi.Cache" || call.Member() != "GetItems") return false;
  Message reply = bus_->NewReturn(call);
  reply.Open('a', "((so)(so)(so)iiassusau)");
  // Walks the tree with a stack of its own instead of recursion. The last child comes off first,
  // so items are not in reading order; each carries its parent and index, from which a reader can
  // rebuild the tree. The application itself is not among the items.
  std::vector<AccessibleNode> pending{WindowNode(form_)};
  while (!pending.empty()) {
    // This has to be a copy: pop_back destroys the element, and the pushes below may move the
    // vector's storage.
    const AccessibleNode node = pending.back();
    pending.pop_back();
    AppendCacheItem(reply, node);
    for (const AccessibleNode& child : node.Children()) pending.push_back(child);
  }
  reply.Close();
  return Reply(reply);
}

}  // namespace toolkit
