// SPDX-License-Identifier: MIT
// The answers of an IAccessible, each from the model as it is at the
// question: nothing is copied, so an answer is never stale.
#include "toolkit/accessibility/msaa/msaa_object.h"

#include <string>
#include <utility>

#include "encoding/utf16.h"
#include "toolkit/accessibility/msaa/msaa_mapping.h"
#include "toolkit/desktop/screen_scale.h"

namespace toolkit::win32 {

namespace {

void SetEmpty(VARIANT* variant) {
  variant->vt = VT_EMPTY;
}

void SetLong(VARIANT* variant, LONG value) {
  variant->vt = VT_I4;
  variant->lVal = value;
}

bool Contains(const Rect& r, Point p) {
  return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

bool IsUnder(AccessibleNode node, const AccessibleNode& ancestor) {
  for (node = node.Parent(); node.Valid(); node = node.Parent()) {
    if (node == ancestor) return true;
  }
  return false;
}

}  // namespace

MsaaObject* MsaaObject::For(const std::shared_ptr<MsaaContext>& context, std::int32_t nodeId) {
  auto found = context->live.find(nodeId);
  if (found != context->live.end()) {
    found->second->AddRef();
    return found->second;
  }
  auto* object = new MsaaObject(context, nodeId);
  context->live[nodeId] = object;
  return object;
}

MsaaObject::MsaaObject(std::shared_ptr<MsaaContext> context, std::int32_t nodeId)
    : context_(std::move(context)), nodeId_(nodeId) {}

MsaaObject::~MsaaObject() {
  context_->live.erase(nodeId_);
}

// --- IUnknown, IDispatch ---

HRESULT MsaaObject::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG MsaaObject::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG MsaaObject::Release() {
  const LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT MsaaObject::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}
HRESULT MsaaObject::GetTypeInfo(UINT, LCID, ITypeInfo**) {
  return E_NOTIMPL;
}
HRESULT MsaaObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}
HRESULT MsaaObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  return E_NOTIMPL;
}

// --- helpers ---

HRESULT MsaaObject::Resolve(const VARIANT& childId, AccessibleNode& node) const {
  if (context_->form == nullptr) return CO_E_OBJNOTCONNECTED;
  const AccessibleNode self = FindAccessible(*context_->form, nodeId_);
  if (!self.Valid()) return CO_E_OBJNOTCONNECTED;
  if (childId.vt == VT_EMPTY) {
    node = self;
    return S_OK;
  }
  if (childId.vt != VT_I4) return E_INVALIDARG;
  const ChildIdTarget target = ResolveChildId(childId.lVal, self.ChildCount());
  switch (target.kind) {
    case ChildIdTarget::Self:
      node = self;
      break;
    case ChildIdTarget::Position:
      node = self.Child(target.position);
      break;
    case ChildIdTarget::Node:
      node = FindAccessible(*context_->form, target.nodeId);
      break;
    case ChildIdTarget::Nothing:
      return E_INVALIDARG;
  }
  return node.Valid() ? S_OK : E_INVALIDARG;
}

HRESULT MsaaObject::Text(const std::string& utf8, BSTR* text) const {
  if (text == nullptr) return E_POINTER;
  *text = nullptr;
  if (utf8.empty()) return S_FALSE;
  const std::wstring wide = encoding::Utf8ToUtf16<wchar_t>(utf8);
  *text = context_->libraries->sysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  return *text != nullptr ? S_OK : E_OUTOFMEMORY;
}

IDispatch* MsaaObject::ObjectOf(const AccessibleNode& node) const {
  return MsaaObject::For(context_, node.Id());
}

void MsaaObject::Answer(const AccessibleNode& node, VARIANT* answer) const {
  if (node.Id() == nodeId_) {
    SetLong(answer, CHILDID_SELF);
  } else {
    answer->vt = VT_DISPATCH;
    answer->pdispVal = ObjectOf(node);
  }
}

POINT MsaaObject::WindowOrigin() const {
  POINT origin{0, 0};
  if (context_->window != nullptr) ClientToScreen(context_->window, &origin);
  return origin;
}

// --- the tree ---

HRESULT MsaaObject::get_accParent(IDispatch** parent) {
  if (parent == nullptr) return E_POINTER;
  *parent = nullptr;
  AccessibleNode self;
  if (HRESULT result = Resolve(VARIANT{}, self); FAILED(result)) return result;
  if (const AccessibleNode up = self.Parent(); up.Valid()) {
    *parent = ObjectOf(up);
    return S_OK;
  }
  // The client area's parent is the window's own object, as the system gives it.
  const auto create = context_->libraries->createStdAccessibleObject;
  if (create == nullptr || context_->window == nullptr) return S_FALSE;
  return create(context_->window, OBJID_WINDOW, __uuidof(IDispatch), reinterpret_cast<void**>(parent));
}

HRESULT MsaaObject::get_accChildCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  AccessibleNode self;
  if (HRESULT result = Resolve(VARIANT{}, self); FAILED(result)) return result;
  *count = self.ChildCount();
  return S_OK;
}

HRESULT MsaaObject::get_accChild(VARIANT childId, IDispatch** child) {
  if (child == nullptr) return E_POINTER;
  *child = nullptr;
  AccessibleNode node;
  if (HRESULT result = Resolve(childId, node); FAILED(result)) return result;
  *child = ObjectOf(node);
  return S_OK;
}

// --- what an object says ---

HRESULT MsaaObject::get_accName(VARIANT childId, BSTR* name) {
  if (name == nullptr) return E_POINTER;
  *name = nullptr;
  AccessibleNode node;
  if (HRESULT result = Resolve(childId, node); FAILED(result)) return result;
  return Text(node.Name(), name);
}

HRESULT MsaaObject::get_accValue(VARIANT childId, BSTR* value) {
  if (value == nullptr) return E_POINTER;
  *value = nullptr;
  AccessibleNode node;
  if (HRESULT result = Resolve(childId, node); FAILED(result)) return result;
  return Text(node.Value(), value);
}

HRESULT MsaaObject::get_accDescription(VARIANT, BSTR* description) {
  if (description == nullptr) return E_POINTER;
  *description = nullptr;
  return S_FALSE;
}

HRESULT MsaaObject::get_accRole(VARIANT childId, VARIANT* role) {
  if (role == nullptr) return E_POINTER;
  SetEmpty(role);
  AccessibleNode node;
  if (HRESULT result = Resolve(childId, node); FAILED(result)) return result;
  SetLong(role, MsaaRole(node.Role()));
  return S_OK;
}

HRESULT MsaaObject::get_accState(VARIANT childId, VARIANT* state) {
  if (state == nullptr) return E_POINTER;
  SetEmpty(state);
  AccessibleNode node;
  if (HRESULT result = Resolve(childId, node); FAILED(result)) return result;
  StateContext around;
  const AccessibleNode parent = node.Parent();
  around.containerShowing = !parent.Valid() || (parent.States() & kAccessibleShowing) != 0;
  around.windowActive = context_->form->WindowActive();
  around.holdsKeyboard = node.Part() == kWholeControl && node.GetControl()->HasFocus();
  SetLong(state, MsaaStates(node.Role(), node.States(), around));
  return S_OK;
}

HRESULT MsaaObject::get_accHelp(VARIANT, BSTR* help) {
  if (help == nullptr) return E_POINTER;
  *help = nullptr;
  return S_FALSE;
}

HRESULT MsaaObject::get_accHelpTopic(BSTR* helpFile, VARIANT, LONG* topic) {
  if (helpFile != nullptr) *helpFile = nullptr;
  if (topic != nullptr) *topic = 0;
  return S_FALSE;
}

HRESULT MsaaObject::get_accKeyboardShortcut(VARIANT childId, BSTR* shortcut) {
  if (shortcut == nullptr) return E_POINTER;
  *shortcut = nullptr;
  AccessibleNode node;
  if (HRESULT result = Resolve(childId, node); FAILED(result)) return result;
  return Text(KeyboardShortcut(node.Role()), shortcut);
}

HRESULT MsaaObject::get_accFocus(VARIANT* focused) {
  if (focused == nullptr) return E_POINTER;
  SetEmpty(focused);
  AccessibleNode self;
  if (HRESULT result = Resolve(VARIANT{}, self); FAILED(result)) return result;
  if (!context_->form->WindowActive()) return S_FALSE;
  const AccessibleNode node = FocusedNode(*context_->form);
  if (!node.Valid() || (node != self && !IsUnder(node, self))) return S_FALSE;
  Answer(node, focused);
  return S_OK;
}

HRESULT MsaaObject::get_accSelection(VARIANT* selected) {
  if (selected == nullptr) return E_POINTER;
  SetEmpty(selected);
  AccessibleNode self;
  if (HRESULT result = Resolve(VARIANT{}, self); FAILED(result)) return result;
  const AccessibleNode node = self.SelectedChild();
  if (!node.Valid()) return S_FALSE;
  Answer(node, selected);
  return S_OK;
}

HRESULT MsaaObject::get_accDefaultAction(VARIANT childId, BSTR* action) {
  if (action == nullptr) return E_POINTER;
  *action = nullptr;
  AccessibleNode node;
  if (HRESULT result = Resolve(childId, node); FAILED(result)) return result;
  const std::wstring name = DefaultActionName(node.Role(), node.Actions(), node.States());
  if (name.empty()) return S_FALSE;
  *action = context_->libraries->sysAllocStringLen(name.data(), static_cast<UINT>(name.size()));
  return *action != nullptr ? S_OK : E_OUTOFMEMORY;
}

// --- what a reader asks it to do ---

// The action is input: what it posted runs before this call returns.
HRESULT MsaaObject::accDoDefaultAction(VARIANT childId) {
  AccessibleNode node;
  if (HRESULT result = Resolve(childId, node); FAILED(result)) return result;
  if (node.Actions().empty()) return DISP_E_MEMBERNOTFOUND;
  return node.DoAction(0) ? S_OK : E_FAIL;
}

// Taking the selection picks the item as the user's own move would; taking
// the focus moves the keyboard to a control of the Tab cycle.
HRESULT MsaaObject::accSelect(LONG flags, VARIANT childId) {
  AccessibleNode node;
  if (HRESULT result = Resolve(childId, node); FAILED(result)) return result;
  if ((flags & SELFLAG_TAKESELECTION) != 0) {
    const AccessibleNode parent = node.Parent();
    if ((node.States() & kAccessibleSelectable) == 0 || !parent.SelectChild(node.IndexInParent()))
      return DISP_E_MEMBERNOTFOUND;
    return S_OK;
  }
  if ((flags & SELFLAG_TAKEFOCUS) != 0) {
    Control* control = node.GetControl();
    if (node.Part() != kWholeControl || !control->TakesFocus()) return DISP_E_MEMBERNOTFOUND;
    context_->form->SetFocusTo(control);
    return S_OK;
  }
  return DISP_E_MEMBERNOTFOUND;
}

// --- places ---

HRESULT MsaaObject::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT childId) {
  if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
  *left = *top = *width = *height = 0;
  AccessibleNode node;
  if (HRESULT result = Resolve(childId, node); FAILED(result)) return result;
  const Rect bounds = node.BoundsInWindow();
  const POINT origin = WindowOrigin();
  const int factor = context_->factor;
  *left = origin.x + bounds.x * factor;
  *top = origin.y + bounds.y * factor;
  *width = bounds.width * factor;
  *height = bounds.height * factor;
  return S_OK;
}

HRESULT MsaaObject::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
  if (end == nullptr) return E_POINTER;
  SetEmpty(end);
  AccessibleNode from;
  if (HRESULT result = Resolve(start, from); FAILED(result)) return result;
  AccessibleNode to;
  switch (direction) {
    case NAVDIR_FIRSTCHILD:
      to = from.Child(0);
      break;
    case NAVDIR_LASTCHILD:
      to = from.Child(from.ChildCount() - 1);
      break;
    case NAVDIR_NEXT:
      to = from.Parent().Child(from.IndexInParent() + 1);
      break;
    case NAVDIR_PREVIOUS:
      to = from.Parent().Child(from.IndexInParent() - 1);
      break;
    default:
      return DISP_E_MEMBERNOTFOUND;  // no places on screen to go by
  }
  if (!to.Valid()) return S_FALSE;
  Answer(to, end);
  return S_OK;
}

// The deepest object on screen at the point.
HRESULT MsaaObject::accHitTest(LONG left, LONG top, VARIANT* found) {
  if (found == nullptr) return E_POINTER;
  SetEmpty(found);
  AccessibleNode node;
  if (HRESULT result = Resolve(VARIANT{}, node); FAILED(result)) return result;
  const POINT origin = WindowOrigin();
  const Point point = PictureFromScreen({static_cast<int>(left - origin.x), static_cast<int>(top - origin.y)},
                                        context_->factor);
  if (!Contains(node.BoundsInWindow(), point)) return S_FALSE;
  for (bool deeper = true; deeper;) {
    deeper = false;
    for (const AccessibleNode& child : node.Children()) {
      if ((child.States() & kAccessibleShowing) != 0 && Contains(child.BoundsInWindow(), point)) {
        node = child;
        deeper = true;
        break;
      }
    }
  }
  Answer(node, found);
  return S_OK;
}

HRESULT MsaaObject::put_accName(VARIANT, BSTR) {
  return E_NOTIMPL;
}
HRESULT MsaaObject::put_accValue(VARIANT, BSTR) {
  return E_NOTIMPL;
}

}  // namespace toolkit::win32
