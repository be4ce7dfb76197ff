// SPDX-License-Identifier: MIT
// Turns the UTF-8 literals of the tests into Windows-1251 bytes through the
// system's iconv (on Windows, the system's own code page 1251), so expected
// texts stay readable and are checked independently of the program's own
// tables. A character the code page lacks is a mistake in the test and fails it.
#pragma once

#include <gtest/gtest.h>
#if defined(_WIN32)
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <string>
#include <string_view>

namespace testing_cp1251 {

#if defined(_WIN32)
inline std::string Cp1251(std::string_view utf8) {
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), size)));
  std::string out(utf8.size(), '\0');  // never longer than its UTF-8 form
  BOOL missing = FALSE;
  out.resize(static_cast<std::size_t>(WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, wide.data(),
                                                          static_cast<int>(wide.size()), out.data(), size,
                                                          nullptr, &missing)));
  if (missing || (wide.empty() && !utf8.empty())) ADD_FAILURE() << "not in Windows-1251: " << utf8;
  return out;
}
#else
inline std::string Cp1251(std::string_view utf8) {
  const iconv_t converter = iconv_open("CP1251", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "no UTF-8 to CP1251 converter";
    return std::string();
  }
  std::string in(utf8);
  std::string out(utf8.size(), '\0');  // never longer than its UTF-8 form
  char* inPointer = in.data();
  char* outPointer = out.data();
  std::size_t inLeft = in.size();
  std::size_t outLeft = out.size();
  const std::size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1)) ADD_FAILURE() << "not in Windows-1251: " << utf8;
  out.resize(out.size() - outLeft);
  return out;
}
#endif

}  // namespace testing_cp1251
