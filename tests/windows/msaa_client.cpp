// SPDX-License-Identifier: MIT
// A small MSAA screen reader of the tests' own, run under Wine beside
// orlimet.exe. It reads the window as a reader does, from another process:
//   msaa_client tree            the tree, one object a line, two spaces a level
//   msaa_client keys KEY...     hooks the window's events out of context,
//                               sends each key (tab, shift+tab, down, up,
//                               f4, escape) and writes the events it heard
//   msaa_client act ROLE N      the default action of the N-th object of the
//                               role (link, push-button), in tree order
// Each line: `role "name" = "value" [states] (default action) <shortcut>`, in UTF-8.
#include <fcntl.h>
#include <io.h>
#include <oleacc.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/windows/msaa_reading.h"

namespace {

using msaa_reading::RoleText;
using msaa_reading::Utf8;

// Polls up to 200 times with 50 ms between tries, about ten seconds, so the client may be started
// before the program has its window up. Null means the window never came in that time.
HWND FindMainWindow() {
  for (int tries = 0; tries < 200; ++tries) {
    if (HWND window = FindWindowW(L"OrlimetMainWindow", nullptr)) return window;
    Sleep(50);
  }
  return nullptr;
}

// Flushed line by line, so whoever reads the output through a pipe has each line at once, even if
// the client is ended early.
void Say(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Names the object itself rather than a simple element inside it. The variant holds a plain
// number, so callers need not clear it.
VARIANT Self() {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = CHILDID_SELF;
  return v;
}

// MSAA allows a role to be a string as well; that and a failed call both give -1, which equals
// neither role Act looks for.
LONG Role(IAccessible* object, VARIANT child) {
  VARIANT role;
  VariantInit(&role);
  return SUCCEEDED(object->get_accRole(child, &role)) && role.vt == VT_I4 ? role.lVal : -1;
}

// The getters' results are not checked: the variables start out null or empty, and a property the
// object lacks is meant to leave its part out. Only the role and the quoted name are written in
// every line.
std::string Describe(IAccessible* object, VARIANT child) {
  VARIANT state;
  VariantInit(&state);
  BSTR name = nullptr, value = nullptr, action = nullptr, keys = nullptr;
  object->get_accName(child, &name);
  object->get_accKeyboardShortcut(child, &keys);
  object->get_accValue(child, &value);
  object->get_accState(child, &state);
  object->get_accDefaultAction(child, &action);
  std::string line = std::string(RoleText(Role(object, child))) + " \"" + Utf8(name) + "\"";
  const std::string shown = Utf8(value);
  if (!shown.empty()) line += " = \"" + shown + "\"";
  // The marks come out in this table's order, whatever the bits' values, so equal states give
  // equal text: focused and linked together read "[focused linked]".
  static const std::pair<LONG, const char*> kStates[] = {
      {STATE_SYSTEM_FOCUSED, "focused"},    {STATE_SYSTEM_SELECTED, "selected"},
      {STATE_SYSTEM_EXPANDED, "expanded"},  {STATE_SYSTEM_COLLAPSED, "collapsed"},
      {STATE_SYSTEM_LINKED, "linked"},      {STATE_SYSTEM_INVISIBLE, "invisible"},
      {STATE_SYSTEM_OFFSCREEN, "offscreen"}};
  std::string marks;
  for (const auto& [bit, text] : kStates) {
    if (state.vt == VT_I4 && (state.lVal & bit) != 0) marks += std::string(" ") + text;
  }
  if (!marks.empty()) line += " [" + marks.substr(1) + "]";
  const std::string act = Utf8(action);
  if (!act.empty()) line += " (" + act + ")";
  const std::string shortcut = Utf8(keys);
  if (!shortcut.empty()) line += " <" + shortcut + ">";
  return line;
}

// The children as objects of their own (every one of ours is).
std::vector<IAccessible*> Children(IAccessible* parent) {
  // Each pointer handed back carries a reference the caller must release. A failed call or a count
  // of zero gives an empty list.
  std::vector<IAccessible*> children;
  LONG count = 0;
  if (FAILED(parent->get_accChildCount(&count)) || count <= 0) return children;
  std::vector<VARIANT> found(static_cast<std::size_t>(count));
  LONG obtained = 0;
  if (FAILED(AccessibleChildren(parent, 0, count, found.data(), &obtained))) return children;
  for (LONG i = 0; i < obtained; ++i) {
    VARIANT& v = found[static_cast<std::size_t>(i)];
    IAccessible* child = nullptr;
    if (v.vt == VT_DISPATCH && v.pdispVal != nullptr) {
      v.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&child));
    }
    // QueryInterface took a reference of its own, so dropping the variant's here leaves child
    // valid.
    VariantClear(&v);
    if (child == nullptr) {
      // Walk gathers the objects before Tree writes them, so this line stands ahead of the tree
      // and not at the child's place in it.
      Say("a child that is no object of its own");
      continue;
    }
    children.push_back(child);
  }
  return children;
}

// Appends parents before their children, which is the tree order Tree prints and Act counts in.
// Each entry holds its own reference, so the release after the recursion is harmless; whoever uses
// the list must release every entry.
void Walk(IAccessible* object, int depth, std::vector<std::pair<int, IAccessible*>>& all) {
  object->AddRef();
  all.emplace_back(depth, object);
  for (IAccessible* child : Children(object)) {
    Walk(child, depth + 1, all);
    child->Release();
  }
}

// The caller owns the returned reference. Errors go to stderr, keeping stdout to the lines the
// client reports.
IAccessible* WindowObject(HWND window) {
  IAccessible* root = nullptr;
  const HRESULT result = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                                    __uuidof(IAccessible), reinterpret_cast<void**>(&root));
  if (FAILED(result)) {
    std::fprintf(stderr, "AccessibleObjectFromWindow: 0x%08lx\n", static_cast<unsigned long>(result));
    return nullptr;
  }
  return root;
}

int Tree(IAccessible* root) {
  std::vector<std::pair<int, IAccessible*>> all;
  Walk(root, 0, all);
  for (auto& [depth, object] : all) {
    Say(std::string(static_cast<std::size_t>(depth) * 2, ' ') + Describe(object, Self()));
    object->Release();
  }
  return 0;
}

// N counts from 1, and nth drops only on an object of the wanted role: with N = 2 the first match
// takes it to 1, the second to 0 and is acted on. The loop still runs to the end, because each
// entry's reference has to be released.
int Act(IAccessible* root, const std::string& roleName, int nth) {
  const LONG wanted = roleName == "link" ? ROLE_SYSTEM_LINK : ROLE_SYSTEM_PUSHBUTTON;
  std::vector<std::pair<int, IAccessible*>> all;
  Walk(root, 0, all);
  int result = 1;
  for (auto& [depth, object] : all) {
    if (result != 0 && Role(object, Self()) == wanted && --nth == 0) {
      // Written before the action, which may change what the object says of itself.
      Say(Describe(object, Self()));
      const HRESULT done = object->accDoDefaultAction(Self());
      if (FAILED(done))
        std::fprintf(stderr, "accDoDefaultAction: 0x%08lx\n", static_cast<unsigned long>(done));
      result = SUCCEEDED(done) ? 0 : 1;
    }
    object->Release();
  }
  return result;
}

// --- events ---

HWND watched = nullptr;

// Also serves as the filter: the hooked range holds more events than these, and Heard drops those
// that give null, so SayHeard can use the text unchecked.
const char* EventText(DWORD event) {
  switch (event) {
    case EVENT_OBJECT_FOCUS:
      return "focus";
    case EVENT_OBJECT_SELECTION:
      return "selection";
    case EVENT_OBJECT_VALUECHANGE:
      return "value";
    case EVENT_OBJECT_REORDER:
      return "reorder";
    case EVENT_OBJECT_STATECHANGE:
      return "state";
    case EVENT_OBJECT_NAMECHANGE:
      return "name";
    default:
      return nullptr;
  }
}

// Window and object id are not kept, since Heard lets through only the watched window's client
// object.
struct HeardEvent {
  DWORD event;
  LONG childId;
};
std::vector<HeardEvent> heard;

// Only noted here: reading the object is a call into the program, during
// which the next event would come in, out of turn.
void CALLBACK Heard(HWINEVENTHOOK, DWORD event, HWND window, LONG objectId, LONG childId, DWORD, DWORD) {
  if (EventText(event) != nullptr && window == watched && objectId == OBJID_CLIENT)
    heard.push_back({event, childId});
}

void SayHeard() {
  std::vector<HeardEvent> events;
  // Emptied before any object is read: those calls may let further events in, and Heard would then
  // grow the list being walked. Such events wait for the next report.
  events.swap(heard);
  for (const HeardEvent& e : events) {
    IAccessible* object = nullptr;
    VARIANT child;
    VariantInit(&child);
    const HRESULT result = AccessibleObjectFromEvent(watched, static_cast<DWORD>(OBJID_CLIENT),
                                                     static_cast<DWORD>(e.childId), &object, &child);
    if (FAILED(result) || object == nullptr) {
      Say(std::string(EventText(e.event)) + " (no object)");
      continue;
    }
    Say(std::string(EventText(e.event)) + " " + Describe(object, child));
    object->Release();
  }
}

// Runs the thread's messages, where the hook's events arrive, for a while.
void Listen(DWORD milliseconds) {
  // The signed difference carries over the tick counter's wrap: with until at 0x10 and now at
  // 0xFFFFFFF0, 32 ms remain.
  const DWORD until = GetTickCount() + milliseconds;
  for (DWORD now = GetTickCount(); static_cast<LONG>(until - now) > 0; now = GetTickCount()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, until - now, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
}

void Send(WORD virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof(input));
}

// An unknown name returns before anything is sent, so Shift is never left down. "shift+tab" loses
// its first six characters and goes out as Shift down, Tab down, Tab up, Shift up.
bool PressKey(const std::string& name) {
  const bool shift = name.rfind("shift+", 0) == 0;
  const std::string key = shift ? name.substr(6) : name;
  const WORD code = key == "tab"      ? VK_TAB
                    : key == "down"   ? VK_DOWN
                    : key == "up"     ? VK_UP
                    : key == "f4"     ? VK_F4
                    : key == "escape" ? VK_ESCAPE
                                      : 0;
  if (code == 0) return false;
  if (shift) Send(VK_SHIFT, false);
  Send(code, false);
  Send(code, true);
  if (shift) Send(VK_SHIFT, true);
  return true;
}

int Keys(HWND window, IAccessible* root, int count, char** keys) {
  watched = window;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // Only the program's process; WINEVENT_SKIPOWNPROCESS with it would, under
  // Wine, skip that very process.
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_VALUECHANGE, nullptr, Heard, process,
                                       0, WINEVENT_OUTOFCONTEXT);
  if (hook == nullptr) {
    std::fprintf(stderr, "SetWinEventHook failed\n");
    return 1;
  }
  (void)root;  // held, so the window's objects are ours while the keys go
  // SendInput reaches whichever window has the keyboard, hence the foreground first. Events raised
  // by this switch stay in heard and are written under the first key.
  SetForegroundWindow(window);
  Listen(300);
  for (int i = 0; i < count; ++i) {
    if (!PressKey(keys[i])) {
      std::fprintf(stderr, "no key %s\n", keys[i]);
      return 1;
    }
    Say("-- " + std::string(keys[i]));
    // A while for the key's events, longer while they still come.
    Listen(700);
    // With nothing heard there is no further wait. Otherwise it listens on in 400 ms rounds until
    // one adds nothing: 3 events, then 5, then still 5 ends it. The bound of 1000 stops an endless
    // stream.
    for (std::size_t before = 0; heard.size() != before && before < 1000;) {
      before = heard.size();
      Listen(400);
    }
    SayHeard();
  }
  UnhookWinEvent(hook);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Keeps the C runtime from turning each "\n" into "\r\n".
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc < 2) {
    std::fprintf(stderr, "usage: msaa_client tree | keys KEY... | act ROLE N\n");
    return 2;
  }
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  HWND window = FindMainWindow();
  if (window == nullptr) {
    std::fprintf(stderr, "no window of class OrlimetMainWindow\n");
    return 1;
  }
  IAccessible* root = WindowObject(window);
  if (root == nullptr) return 1;
  const std::string command = argv[1];
  // Stays 2, the usage status, for an unknown command or an act without exactly its two arguments.
  int status = 2;
  if (command == "tree") {
    status = Tree(root);
  } else if (command == "keys") {
    status = Keys(window, root, argc - 2, argv + 2);
  } else if (command == "act" && argc == 4) {
    status = Act(root, argv[2], std::atoi(argv[3]));
  }
  // Must come before CoUninitialize, after which the COM pointer may no longer be used.
  root->Release();
  CoUninitialize();
  return status;
}
