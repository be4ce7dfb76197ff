// SPDX-License-Identifier: MIT
// ASCII case folding: the letters A to Z as a to z, every other byte as it
// is, Cyrillic included. The day-key lookup, section names and resource
// names all compare this way.
#pragma once

#include <string>
#include <string_view>

namespace encoding {

constexpr char FoldAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string FoldAsciiCase(std::string_view text);

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

// At least one character, and only the digits 0 to 9.
inline bool AllAsciiDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace encoding
