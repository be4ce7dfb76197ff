// The Windows-1251 code page, shared by the catalogue and the toolkit: byte
// to Unicode, Unicode to byte, and the UTF-8 forms used where text leaves
// the program as UTF-8.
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

// UTF-16LE code units (two bytes each; an odd last byte is ignored) as
// Windows-1251; unpaired surrogates and missing characters become '?'.
std::string Utf16LeToCp1251(std::string_view bytes);

}  // namespace encoding
