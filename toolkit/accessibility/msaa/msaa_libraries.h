// SPDX-License-Identifier: MIT
// The few calls of oleacc and oleaut32 a screen reader's questions need,
// loaded at the first question: a start without a reader loads neither.
#pragma once

#include <oleacc.h>
#include <windows.h>

namespace toolkit::win32 {

struct MsaaLibraries {
  LRESULT(WINAPI* lresultFromObject)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
  HRESULT(WINAPI* createStdAccessibleObject)(HWND, LONG, REFIID, void**) = nullptr;
  BSTR(WINAPI* sysAllocStringLen)(const OLECHAR*, UINT) = nullptr;

  bool Loaded() const { return lresultFromObject != nullptr && sysAllocStringLen != nullptr; }
};

// Loaded once for the process (and never unloaded: objects handed to a
// reader may outlive the window); check Loaded().
const MsaaLibraries& LoadMsaaLibraries();

}  // namespace toolkit::win32
