// Turns the UTF-8 literals of the tests into Windows-1251 bytes, so expected
// texts stay readable and are checked independently of the program's tables.
// Covers ASCII, the Russian alphabet with Ё/ё, and the degree sign; any other
// character becomes "?", which no expected text holds.
#pragma once

#include <string>
#include <string_view>

namespace testing_cp1251 {

inline std::string Cp1251(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    unsigned codePoint = lead;
    std::size_t length = 1;
    if (lead >= 0xC0 && lead < 0xE0 && i + 1 < utf8.size()) {
      codePoint = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      length = 2;
    } else if (lead >= 0x80) {
      codePoint = 0xFFFD;
      length = (lead >= 0xF0) ? 4 : (lead >= 0xE0) ? 3 : 1;
    }
    i += length;
    if (codePoint < 0x80) {
      out += static_cast<char>(codePoint);
    } else if (codePoint >= 0x410 && codePoint <= 0x44F) {
      out += static_cast<char>(0xC0 + (codePoint - 0x410));
    } else if (codePoint == 0x401) {
      out += '\xA8';
    } else if (codePoint == 0x451) {
      out += '\xB8';
    } else if (codePoint == 0xB0) {
      out += '\xB0';
    } else {
      out += '?';
    }
  }
  return out;
}

}  // namespace testing_cp1251
