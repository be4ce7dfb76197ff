// SPDX-License-Identifier: MIT
#include "encoding/ascii_case.h"

namespace encoding {

// Both functions fold through FoldAsciiLetter, one byte to one byte, so texts of different length
// can't match and comparing needs no folded copies.
std::string FoldAsciiCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = FoldAsciiLetter(c);
  return folded;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAsciiLetter(a[i]) != FoldAsciiLetter(b[i])) return false;
  }
  return true;
}

}  // namespace encoding
