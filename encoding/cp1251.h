// SPDX-License-Identifier: MIT
// The Windows-1251 code page, shared by the catalogue and the toolkit: byte
// to Unicode, Unicode to byte, the UTF-8 forms used where text leaves the
// program as UTF-8, and the case of its letters. UTF-16: utf16.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace encoding {

// The Unicode code point of a Windows-1251 byte (0x98, unassigned, maps to U+0098).
char32_t Cp1251ToUnicode(unsigned char byte);

// The Windows-1251 byte of a code point, or '?' when the code page lacks it.
char UnicodeToCp1251(char32_t codePoint);

// Windows-1251 bytes as UTF-8.
std::string Cp1251ToUtf8(std::string_view text);

// UTF-8 as Windows-1251; malformed sequences and missing characters become '?'.
std::string Utf8ToCp1251(std::string_view text);

// The lower-case letter of an upper-case letter of the code page (the Latin
// letters and every Cyrillic one: Russian, Ukrainian, Belarusian, Serbian,
// Macedonian), every other code point as it is: for a search that ignores
// case, as the classic desktop's lists do.
char32_t LowerCaseLetter(char32_t codePoint);

}  // namespace encoding
