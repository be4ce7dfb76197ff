// SPDX-License-Identifier: MIT
// What the tests' MSAA readers (the unit tests and the out-of-process client)
// make of an object's answers: its texts as UTF-8 and its role as a word.
#pragma once

#include <oleacc.h>
#include <windows.h>

#include <string>
#include <string_view>

#include "encoding/utf16.h"

namespace msaa_reading {

// Takes the string over and frees it; "" for none.
inline std::string Utf8(BSTR text) {
  if (text == nullptr) return "";
  const std::string out = encoding::Utf16ToUtf8(std::wstring_view(text, SysStringLen(text)));
  SysFreeString(text);
  return out;
}

inline const char* RoleText(long role) {
  switch (role) {
    case ROLE_SYSTEM_CLIENT:
      return "client";
    case ROLE_SYSTEM_COMBOBOX:
      return "combo box";
    case ROLE_SYSTEM_LIST:
      return "list";
    case ROLE_SYSTEM_LISTITEM:
      return "list item";
    case ROLE_SYSTEM_PUSHBUTTON:
      return "push button";
    case ROLE_SYSTEM_LINK:
      return "link";
    case ROLE_SYSTEM_STATICTEXT:
      return "text";
    default:
      return "other";
  }
}

}  // namespace msaa_reading
