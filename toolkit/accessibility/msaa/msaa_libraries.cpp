// SPDX-License-Identifier: MIT
#include "toolkit/accessibility/msaa/msaa_libraries.h"

namespace toolkit::win32 {

namespace {

template <class Function>
void Find(HMODULE library, const char* name, Function& function) {
  if (library != nullptr)
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

MsaaLibraries Load() {
  MsaaLibraries libraries;
  // From the system folder only, never from the program's or the working one.
  HMODULE oleacc = LoadLibraryExW(L"oleacc.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  HMODULE oleaut32 = LoadLibraryExW(L"oleaut32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  Find(oleacc, "LresultFromObject", libraries.lresultFromObject);
  Find(oleacc, "CreateStdAccessibleObject", libraries.createStdAccessibleObject);
  Find(oleaut32, "SysAllocStringLen", libraries.sysAllocStringLen);
  return libraries;
}

}  // namespace

const MsaaLibraries& LoadMsaaLibraries() {
  static const MsaaLibraries libraries = Load();
  return libraries;
}

}  // namespace toolkit::win32
