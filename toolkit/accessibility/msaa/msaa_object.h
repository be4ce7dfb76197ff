// SPDX-License-Identifier: MIT
// One node of the accessibility model as an MSAA IAccessible. Every node is
// an object of its own (no simple elements), found by the child id its node
// id gives; an object a reader still holds after its node went, or after
// the window's run ended, answers that it is gone.
#pragma once

#include <oleacc.h>
#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>

#include "toolkit/accessibility/msaa/msaa_libraries.h"
#include "toolkit/controls/accessibility.h"
#include "toolkit/controls/form.h"

namespace toolkit::win32 {

class MsaaObject;

// What every object of one window shares.
struct MsaaContext {
  Form* form = nullptr;  // none once the run ended
  HWND window = nullptr;
  int factor = 1;  // the window's enlargement on a dense screen
  const MsaaLibraries* libraries = nullptr;
  std::map<std::int32_t, MsaaObject*> live;  // an object a node's id, while a reader holds it
};

class MsaaObject final : public IAccessible {
 public:
  // The node's object, the one already handed out if a reader still holds
  // it; with one reference for the caller.
  static MsaaObject* For(const std::shared_ptr<MsaaContext>& context, std::int32_t nodeId);

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // IDispatch: readers call IAccessible's methods directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override;
  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT childId, IDispatch** child) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT childId, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT childId, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT childId, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT childId, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT childId, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT childId, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* helpFile, VARIANT childId, LONG* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT childId, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT childId, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT childId) override;
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT childId) override;
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* found) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT childId) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT childId, BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT childId, BSTR value) override;

 private:
  MsaaObject(std::shared_ptr<MsaaContext> context, std::int32_t nodeId);
  ~MsaaObject();

  // The node a child id names, seen from this object; an error when none.
  HRESULT Resolve(const VARIANT& childId, AccessibleNode& node) const;
  HRESULT Text(const std::string& utf8, BSTR* text) const;
  // A node as a reader's answer: this object's own, or another's object.
  void Answer(const AccessibleNode& node, VARIANT* answer) const;
  IDispatch* ObjectOf(const AccessibleNode& node) const;
  POINT WindowOrigin() const;  // of the client area, on the screen

  std::shared_ptr<MsaaContext> context_;
  std::int32_t nodeId_;
  LONG references_ = 1;
};

}  // namespace toolkit::win32
