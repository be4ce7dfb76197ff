// SPDX-License-Identifier: MIT
// The window for MSAA readers, headless: the model's roles, states, default
// actions and child ids in MSAA's terms as tables, then a small window read
// through its IAccessible objects as a reader in the same process would,
// with the events its changes raise.
#include <gtest/gtest.h>
#include <oleacc.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/windows/msaa_reading.h"
#include "toolkit/accessibility/msaa/msaa_bridge.h"
#include "toolkit/accessibility/msaa/msaa_mapping.h"
#include "toolkit/controls/form.h"
#include "toolkit/widgets/drop_down_selector.h"
#include "toolkit/widgets/list_box.h"

namespace toolkit::win32 {
namespace {

using msaa_reading::RoleText;
using msaa_reading::Utf8;

// Checks the mapping functions on plain values first, then drives a form through a bridge that has
// no window behind it. The fixture's callback turns each raised event into a line of text as it
// arrives and stores it in `heard`, which Take hands over and empties. Describe and Walk write
// objects in the same notation, so trees, single objects and events are all compared as strings.
// Input and changes to controls take effect through the form's queue, so a test drains it before
// it looks at the events. An IAccessible obtained from Child or QueryInterface carries a reference
// that its receiver releases.
TEST(MsaaMapping, Roles) {
  const std::pair<AccessibleRole, long> table[] = {
      {AccessibleRole::None, 0},
      {AccessibleRole::Frame, ROLE_SYSTEM_CLIENT},
      {AccessibleRole::ComboBox, ROLE_SYSTEM_COMBOBOX},
      {AccessibleRole::Menu, ROLE_SYSTEM_LIST},  // a combo box's list, as the system's own
      {AccessibleRole::MenuItem, ROLE_SYSTEM_LISTITEM},
      {AccessibleRole::List, ROLE_SYSTEM_LIST},
      {AccessibleRole::ListItem, ROLE_SYSTEM_LISTITEM},
      {AccessibleRole::PushButton, ROLE_SYSTEM_PUSHBUTTON},
      {AccessibleRole::Link, ROLE_SYSTEM_LINK},
  };
  // The role's number goes into the message because a failure inside the loop wouldn't tell which
  // row it was.
  for (const auto& [role, msaa] : table) EXPECT_EQ(MsaaRole(role), msaa) << static_cast<int>(role);
}

TEST(MsaaMapping, States) {
  // The usual case, from which rows take a bit away. Without Enabled the button becomes
  // UNAVAILABLE; without Showing a list's row is OFFSCREEN, while a combo box's list or its item
  // is INVISIBLE.
  constexpr unsigned kOn = kAccessibleEnabled | kAccessibleShowing;
  struct Case {
    const char* what;
    AccessibleRole role;
    unsigned states;
    // What the node's own bits can't tell. With the second value false, a row with the Focused bit
    // loses STATE_SYSTEM_FOCUSED but keeps FOCUSABLE and SELECTED. With the third true, a list
    // without the Focused bit gains STATE_SYSTEM_FOCUSED, unless the second is false.
    StateContext context;
    long msaa;
  } const cases[] = {
      {"a push button", AccessibleRole::PushButton, kOn, {}, 0},
      {"a disabled one", AccessibleRole::PushButton, kAccessibleShowing, {}, STATE_SYSTEM_UNAVAILABLE},
      {"a link", AccessibleRole::Link, kOn, {}, STATE_SYSTEM_LINKED},
      {"the focused row",
       AccessibleRole::ListItem,
       kOn | kAccessibleFocusable | kAccessibleFocused | kAccessibleSelectable | kAccessibleSelected,
       {},
       STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_SELECTED},
      {"the focused row of an inactive window",
       AccessibleRole::ListItem,
       kOn | kAccessibleFocusable | kAccessibleFocused | kAccessibleSelected,
       {true, false},
       STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTED},
      {"a row scrolled out of the list",
       AccessibleRole::ListItem,
       kAccessibleEnabled | kAccessibleSelectable,
       {true, true},
       STATE_SYSTEM_OFFSCREEN | STATE_SYSTEM_SELECTABLE},
      {"a closed combo box's list",
       AccessibleRole::Menu,
       kAccessibleEnabled,
       {true, true},
       STATE_SYSTEM_INVISIBLE},
      {"an item of a closed list",
       AccessibleRole::MenuItem,
       kAccessibleEnabled,
       {false, true},
       STATE_SYSTEM_INVISIBLE},
      {"a closed combo box",
       AccessibleRole::ComboBox,
       kOn | kAccessibleFocusable | kAccessibleExpandable,
       {},
       STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_COLLAPSED},
      {"an open one",
       AccessibleRole::ComboBox,
       kOn | kAccessibleExpandable | kAccessibleExpanded,
       {},
       STATE_SYSTEM_EXPANDED},
      {"the active window", AccessibleRole::Frame, kOn | kAccessibleActive, {}, 0},
      {"the list holding the keyboard, its row focused",
       AccessibleRole::List,
       kOn,
       {true, true, true},
       STATE_SYSTEM_FOCUSED},
      {"the same in an inactive window", AccessibleRole::List, kOn, {true, false, true}, 0},
  };
  // The whole mask is compared, so a state bit too many fails just as a missing one does.
  for (const Case& c : cases) EXPECT_EQ(MsaaStates(c.role, c.states, c.context), c.msaa) << c.what;
}

TEST(MsaaMapping, OnlyTheComboBoxesHaveAShortcut) {
  EXPECT_EQ(KeyboardShortcut(AccessibleRole::ComboBox), "Alt+Down");
  for (AccessibleRole role : {AccessibleRole::List, AccessibleRole::ListItem, AccessibleRole::PushButton,
                              AccessibleRole::Link, AccessibleRole::MenuItem, AccessibleRole::Frame})
    EXPECT_EQ(KeyboardShortcut(role), "");
}

// The word follows the role, not the action's own name: the same "click" gives Press, Jump or
// Click. For a combo box the Expanded bit decides between Open and Close, and a node with no
// actions gets an empty name.
TEST(MsaaMapping, DefaultActionNames) {
  const std::vector<std::string> one{"click"};
  EXPECT_EQ(DefaultActionName(AccessibleRole::PushButton, one, 0), L"Press");
  EXPECT_EQ(DefaultActionName(AccessibleRole::Link, one, 0), L"Jump");
  EXPECT_EQ(DefaultActionName(AccessibleRole::ComboBox, {"press"}, 0), L"Open");
  EXPECT_EQ(DefaultActionName(AccessibleRole::ComboBox, {"press"}, kAccessibleExpanded), L"Close");
  EXPECT_EQ(DefaultActionName(AccessibleRole::MenuItem, one, 0), L"Click");
  EXPECT_EQ(DefaultActionName(AccessibleRole::ListItem, {}, 0), L"");
}

// One number carries two kinds of child id: 1 to 65535 are positions counted from one, and from
// 65536 up they are node ids, passed on unchanged. So 65535 among 70000 children is position
// 65534, but 65536 is a node id even though that many children exist.
TEST(MsaaMapping, ChildIds) {
  EXPECT_EQ(ChildIdOf(0), CHILDID_SELF);  // the window
  EXPECT_EQ(ChildIdOf(3 * 65536 + 7), 3 * 65536 + 7);
  struct Case {
    LONG childId;
    int childCount;
    ChildIdTarget::Kind kind;
    // Counted from zero, unlike the child id: id 3 of 3 children gives 2. It is -1 when the id
    // isn't a position.
    int position;
  } const cases[] = {
      {CHILDID_SELF, 3, ChildIdTarget::Self, -1}, {1, 3, ChildIdTarget::Position, 0},
      {3, 3, ChildIdTarget::Position, 2},         {4, 3, ChildIdTarget::Nothing, -1},
      {-5, 3, ChildIdTarget::Nothing, -1},        {65535, 70000, ChildIdTarget::Position, 65534},
      {65536, 70000, ChildIdTarget::Node, -1},
  };
  for (const Case& c : cases) {
    const ChildIdTarget target = ResolveChildId(c.childId, c.childCount);
    EXPECT_EQ(target.kind, c.kind) << c.childId;
    EXPECT_EQ(target.position, c.position) << c.childId;
    // The node id is compared only for this kind; the table says nothing of it for the others.
    if (c.kind == ChildIdTarget::Node) {
      EXPECT_EQ(target.nodeId, c.childId);
    }
  }
}

// --- a small window read through its objects ---

VARIANT Id(LONG childId) {
  VARIANT v{};
  // MSAA takes child ids as VT_I4 variants; such a variant owns nothing, so it needs no clearing.
  v.vt = VT_I4;
  v.lVal = childId;
  return v;
}
// Asks an object about itself rather than about one of its children.
const VARIANT kSelf = Id(CHILDID_SELF);

// `role "name" = "value" [focused selected]`, as the object says it.
std::string Describe(IAccessible* object, LONG childId = CHILDID_SELF) {
  const VARIANT id = Id(childId);
  // Zeroed because the results of the calls below aren't checked: where one leaves its variant
  // untouched, the line reads "other" with no marks.
  VARIANT role{}, state{};
  BSTR name = nullptr, value = nullptr;
  object->get_accRole(id, &role);
  object->get_accState(id, &state);
  object->get_accName(id, &name);
  object->get_accValue(id, &value);
  // Utf8 frees the string it is given, so `name` and `value` are each converted once and not
  // touched afterwards.
  std::string line = std::string(RoleText(role.lVal)) + " \"" + Utf8(name) + "\"";
  const std::string shown = Utf8(value);
  if (!shown.empty()) line += " = \"" + shown + "\"";
  // Marks are added in a fixed order, each with a leading space, and substr(1) drops the first
  // one: " focused selected" becomes "[focused selected]". Other states, such as collapsed or
  // offscreen, don't show in the line.
  std::string marks;
  if (state.lVal & STATE_SYSTEM_FOCUSED) marks += " focused";
  if (state.lVal & STATE_SYSTEM_SELECTED) marks += " selected";
  if (state.lVal & STATE_SYSTEM_EXPANDED) marks += " expanded";
  if (state.lVal & STATE_SYSTEM_INVISIBLE) marks += " invisible";
  if (!marks.empty()) line += " [" + marks.substr(1) + "]";
  return line;
}

// Takes a position from 1 or a node's own child id, since both go through get_accChild. The caller
// owns the returned reference; null means there was no such child object.
IAccessible* Child(IAccessible* parent, LONG position) {
  IDispatch* dispatch = nullptr;
  if (FAILED(parent->get_accChild(Id(position), &dispatch)) || dispatch == nullptr) return nullptr;
  IAccessible* child = nullptr;
  dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&child));
  // QueryInterface took a reference of its own for `child`, so the one from get_accChild is given
  // back here.
  dispatch->Release();
  return child;
}

// Writes the parent before its children, two spaces deeper per level. The lines go out through a
// parameter because ASSERT_NE needs a function returning void; when it fails, only this level's
// walk stops.
void Walk(IAccessible* object, int depth, std::vector<std::string>& lines) {
  lines.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + Describe(object));
  LONG count = 0;
  object->get_accChildCount(&count);
  for (LONG i = 1; i <= count; ++i) {
    IAccessible* child = Child(object, i);
    ASSERT_NE(child, nullptr) << lines.back() << " child " << i;
    Walk(child, depth + 1, lines);
    child->Release();
  }
}

// A form with a button, a closed combo box and a list that holds the keyboard, read through
// `root`. Tests reach these three as the window's children 1, 2 and 3, in the order they are
// added.
class MsaaWindow : public ::testing::Test {
 protected:
  MsaaWindow() : form({200, 200}) {
    form.SetCaption("Kvelm Orlimet");
    auto& panel = form.AddChild<Panel>(Rect{0, 0, 200, 200});  // not exposed: lends its children
    close = &panel.AddChild<HotArea>(Rect{180, 5, 10, 10});
    close->SetAccessibleRole(AccessibleRole::PushButton);
    close->SetAccessibleName("Close");
    close->onClick = [this](Control&) { ++closeClicks; };
    group = &panel.AddChild<DropDownSelector>(Rect{5, 5, 100, 20});
    group->SetFont(OpenFont({"MS Sans Serif", 14, FontWeight::Regular}));
    group->SetAccessibleName("Группа");
    group->AddItem("One");
    // Item texts go in as Windows-1251 bytes, while the accessible name above is UTF-8; readers
    // get both as UTF-8.
    group->AddItem("\xc4\xe2\xe0");  // "Два" in Windows-1251
    days = &panel.AddChild<ListBox>(Rect{5, 40, 150, 42});
    days->SetFont(OpenFont({"MS Sans Serif", 14, FontWeight::Regular}));
    days->SetAccessibleName("Days");
    // The tabs between a row's columns are read out as commas: "8, 8 Jan, Byte day".
    for (const char* row : {"8\t8 Jan\tByte day", "256\t13 Sep\tProgrammers' day", "300\t27 Oct\tLast"})
      days->AddItem(row);
    days->SetCurrentIndex(0);
    days->SetFocus();
    // Made after the controls are filled and focused, so that the setup isn't heard and the first
    // Press returns only its own events. EventLine reads through `root`, which therefore has to be
    // set before an event arrives.
    bridge = std::make_unique<MsaaBridge>(
        nullptr, form, [this](DWORD event, LONG childId) { heard.push_back(EventLine(event, childId)); });
    root = bridge->WindowObject();
  }
  ~MsaaWindow() override {
    // Runs before the members are destroyed, so the reference is normally given back while the
    // bridge still exists; a test that resets the bridge itself releases it afterwards.
    if (root != nullptr) root->Release();
  }

  // As an out-of-context reader reads an event: the object from the window's by its child id.
  std::string EventLine(DWORD event, LONG childId) {
    const char* kind = event == EVENT_OBJECT_FOCUS         ? "focus"
                       : event == EVENT_OBJECT_SELECTION   ? "selection"
                       : event == EVENT_OBJECT_VALUECHANGE ? "value"
                       : event == EVENT_OBJECT_REORDER     ? "reorder"
                       : event == EVENT_OBJECT_STATECHANGE ? "state"
                       : event == EVENT_OBJECT_NAMECHANGE  ? "name"
                                                           : "other";
    // The window's own object gets an extra reference so that the Release below fits both
    // branches.
    IAccessible* object = childId == CHILDID_SELF ? (root->AddRef(), root) : Child(root, childId);
    // An id that leads nowhere becomes text, so it shows up as a mismatch in the expected lines.
    if (object == nullptr) return std::string(kind) + " (no object)";
    // Described during the event, so the marks show the state a reader would find at that moment,
    // not the one at the end of the test.
    std::string line = std::string(kind) + " " + Describe(object);
    object->Release();
    return line;
  }
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    // The swap leaves `heard` empty, so the next Take returns only what came after this one.
    taken.swap(heard);
    return taken;
  }
  std::vector<std::string> Press(Key key, unsigned modifiers = 0) {
    form.InputKeyDown(key, modifiers);
    // The key is only queued until this call; taking the events before it would miss them.
    form.DrainQueue();
    return Take();
  }
  std::vector<std::string> Tree() {
    std::vector<std::string> lines;
    Walk(root, 0, lines);
    return lines;
  }

  Form form;
  HotArea* close = nullptr;
  DropDownSelector* group = nullptr;
  ListBox* days = nullptr;
  int closeClicks = 0;
  std::vector<std::string> heard;
  // Declared after `form` and `heard`, so it is destroyed before them: it refers to the form, and
  // its callback writes to the list.
  std::unique_ptr<MsaaBridge> bridge;
  IAccessible* root = nullptr;
};

TEST_F(MsaaWindow, AReaderWalksTheTreeByPositions) {
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(Tree(), (std::vector<std::string>{
                        "client \"Kvelm Orlimet\"",
                        "  push button \"Close\"",
                        "  combo box \"Группа\" = \"One\"",
                        "    list \"Группа\" [invisible]",
                        "      list item \"One\" [selected invisible]",
                        "      list item \"Два\" [invisible]",
                        "  list \"Days\" [focused]",
                        "    list item \"8, 8 Jan, Byte day\" [focused selected]",
                        "    list item \"256, 13 Sep, Programmers' day\"",
                        "    list item \"300, 27 Oct, Last\"",
                    }));
}

TEST_F(MsaaWindow, EveryObjectIsFoundFromTheWindowByItsOwnChildId) {
  // The row index counts from zero, so 1 is the same row as position 2 in the list below.
  const AccessibleNode second(days, 1);
  IAccessible* byId = Child(root, ChildIdOf(second.Id()));
  IAccessible* list = Child(root, 3);
  IAccessible* byPosition = Child(list, 2);
  ASSERT_NE(byId, nullptr);
  EXPECT_EQ(byId, byPosition);  // one object a node, while a reader holds it
  BSTR name = nullptr;
  // The window answers for a node deeper in the tree by its id, without the caller fetching the
  // object.
  EXPECT_EQ(root->get_accName(Id(ChildIdOf(second.Id())), &name), S_OK);
  EXPECT_EQ(Utf8(name), "256, 13 Sep, Programmers' day");
  IDispatch* parent = nullptr;
  ASSERT_EQ(byId->get_accParent(&parent), S_OK);
  EXPECT_EQ(static_cast<IUnknown*>(parent), static_cast<IUnknown*>(list));
  parent->Release();
  // Too large for a position, so it is taken as a node id, and no node has it.
  EXPECT_EQ(root->get_accName(Id(12345678), &name), E_INVALIDARG);
  // `byId` and `byPosition` are one object but hold two references, so both are released.
  for (IAccessible* object : {byId, list, byPosition}) object->Release();
}

TEST_F(MsaaWindow, TheFocusIsFocusedOnlyInTheActiveWindow) {
  VARIANT focused{};
  ASSERT_EQ(root->get_accFocus(&focused), S_OK);
  ASSERT_EQ(focused.vt, VT_DISPATCH);
  IAccessible* row = nullptr;
  focused.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&row));
  focused.pdispVal->Release();
  EXPECT_EQ(Describe(row), "list item \"8, 8 Jan, Byte day\" [focused selected]");
  form.InputWindowDeactivated();
  form.DrainQueue();
  // The object held from before is read again: it follows the node's present state instead of
  // keeping the old one.
  EXPECT_EQ(Describe(row), "list item \"8, 8 Jan, Byte day\" [selected]");
  EXPECT_EQ(root->get_accFocus(&focused), S_FALSE);
  // Deactivation takes the focused mark away without an event; activation then raises the focus
  // event again for the same row.
  EXPECT_TRUE(Take().empty());
  form.InputWindowActivated();
  form.DrainQueue();
  EXPECT_EQ(Take(), std::vector<std::string>{"focus list item \"8, 8 Jan, Byte day\" [focused selected]"});
  row->Release();
}

TEST_F(MsaaWindow, TheControlHoldingTheKeyboardIsFocusedWithItsPart) {
  IAccessible* list = Child(root, 3);
  IAccessible* combo = Child(root, 2);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(Describe(list), "list \"Days\" [focused]");
  Press(Key::Tab);
  EXPECT_EQ(Describe(list), "list \"Days\"");
  EXPECT_EQ(Describe(combo), "combo box \"Группа\" = \"One\" [focused]");
  form.InputWindowDeactivated();
  form.DrainQueue();
  EXPECT_EQ(Describe(combo), "combo box \"Группа\" = \"One\"");
  // A reader says how to open the list; the other objects have no keys.
  BSTR keys = nullptr;
  EXPECT_EQ(combo->get_accKeyboardShortcut(kSelf, &keys), S_OK);
  EXPECT_EQ(Utf8(keys), "Alt+Down");
  for (IAccessible* other : {list, root}) {
    BSTR none = nullptr;
    // No shortcut is S_FALSE with a null string, so there is nothing to free.
    EXPECT_EQ(other->get_accKeyboardShortcut(kSelf, &none), S_FALSE);
    EXPECT_EQ(none, nullptr);
  }
  list->Release();
  combo->Release();
}

TEST_F(MsaaWindow, KeysRaiseTheEventsOnTheObjectsThatChanged) {
  EXPECT_EQ(Press(Key::Down), (std::vector<std::string>{
                                  "selection list item \"256, 13 Sep, Programmers' day\" [focused selected]",
                                  "focus list item \"256, 13 Sep, Programmers' day\" [focused selected]",
                              }));
  EXPECT_EQ(Press(Key::Tab), std::vector<std::string>{"focus combo box \"Группа\" = \"One\" [focused]"});
  // The list stays closed, so the keyboard remains on the combo box: its value and the selected
  // item change, but no focus event is raised.
  EXPECT_EQ(Press(Key::Down), (std::vector<std::string>{
                                  "value combo box \"Группа\" = \"Два\" [focused]",
                                  "selection list item \"Два\" [selected invisible]",
                              }));
  // The list refilled: its rows are new, and told as such.
  days->Clear();
  days->AddItem("1\t1 Jan\tOne");
  days->SetCurrentIndex(0);
  form.DrainQueue();
  // Three changes give one reorder and one selection. Neither line is marked focused because Tab
  // moved the keyboard to the combo box earlier.
  EXPECT_EQ(Take(), (std::vector<std::string>{"reorder list \"Days\"",
                                              "selection list item \"1, 1 Jan, One\" [selected]"}));
}

TEST_F(MsaaWindow, DefaultActionsDoWhatTheClickDoes) {
  IAccessible* button = Child(root, 1);
  BSTR action = nullptr;
  EXPECT_EQ(button->get_accDefaultAction(kSelf, &action), S_OK);
  EXPECT_EQ(Utf8(action), "Press");
  EXPECT_EQ(button->accDoDefaultAction(kSelf), S_OK);
  // The click handler has already run when accDoDefaultAction returns; no drain is needed for it
  // here.
  EXPECT_EQ(closeClicks, 1);
  // The combo box opens as a click on it does; a row has no action.
  EXPECT_EQ(root->accDoDefaultAction(Id(2)), S_OK);
  form.DrainQueue();
  EXPECT_TRUE(group->IsOpen());
  std::vector<std::string> opened = Take();
  ASSERT_FALSE(opened.empty());
  // The keyboard is on the open list's item, as on screen, and in its combo box.
  EXPECT_EQ(opened, (std::vector<std::string>{"state combo box \"Группа\" = \"One\" [focused expanded]",
                                              "focus list item \"One\" [focused selected]"}));
  IAccessible* list = Child(root, 3);
  EXPECT_EQ(list->accDoDefaultAction(Id(1)), DISP_E_MEMBERNOTFOUND);
  // Taking the selection picks the row as the user would.
  EXPECT_EQ(list->accSelect(SELFLAG_TAKESELECTION, Id(3)), S_OK);
  EXPECT_EQ(days->CurrentIndex(), 2);
  list->Release();
  button->Release();
}

// Without a window the client area's origin is the screen's; on a dense
// screen every place is the enlarged window's.
TEST_F(MsaaWindow, PlacesAndHitsFollowTheWindowsEnlargement) {
  for (int factor : {1, 2}) {
    SCOPED_TRACE(factor);
    bridge->SetScale(factor);
    LONG left = 0, top = 0, width = 0, height = 0;
    // At factor 2 the button's 180, 5, 10, 10 has to come back as 360, 10, 20, 20.
    ASSERT_EQ(root->accLocation(&left, &top, &width, &height, Id(1)), S_OK);  // the close button
    EXPECT_EQ((std::vector<LONG>{left, top, width, height}),
              (std::vector<LONG>{180 * factor, 5 * factor, 10 * factor, 10 * factor}));
    VARIANT hit{};
    // A hit arrives as an object with its own reference, released once the IAccessible has been
    // queried from it. At factor 2 the point is 370, 18, inside the enlarged button.
    ASSERT_EQ(root->accHitTest(185 * factor, 9 * factor, &hit), S_OK);
    ASSERT_EQ(hit.vt, VT_DISPATCH);
    IAccessible* button = nullptr;
    hit.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&button));
    hit.pdispVal->Release();
    EXPECT_EQ(Describe(button), "push button \"Close\"");
    button->Release();
    ASSERT_EQ(root->accHitTest(20 * factor, 60 * factor, &hit), S_OK);  // the second row
    ASSERT_EQ(hit.vt, VT_DISPATCH);
    hit.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&button));
    hit.pdispVal->Release();
    EXPECT_EQ(Describe(button), "list item \"256, 13 Sep, Programmers' day\"");
    button->Release();
    // The form is 200 wide, so 250 lies outside it at both factors.
    EXPECT_EQ(root->accHitTest(250 * factor, 10, &hit), S_FALSE);  // beside the window
  }
}

TEST_F(MsaaWindow, AnObjectWhoseNodeWentSaysSo) {
  IAccessible* list = Child(root, 3);
  IAccessible* lastRow = Child(list, 3);
  days->Clear();
  days->AddItem("1\t1 Jan\tOne");
  VARIANT role{};
  // The refilled list has a single row, and the third row's node is gone. The object outlives it
  // because the test holds a reference, but it answers with an error.
  EXPECT_EQ(lastRow->get_accRole(kSelf, &role), CO_E_OBJNOTCONNECTED);
  bridge.reset();  // the run ended
  LONG count = 0;
  // The list control still exists in the form; it is the end of the bridge that disconnects its
  // object. Releasing the objects afterwards is still required.
  EXPECT_EQ(list->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
  lastRow->Release();
  list->Release();
}

}  // namespace
}  // namespace toolkit::win32
