// SPDX-License-Identifier: MIT
#include "toolkit/widgets/accessible_text.h"

#include "encoding/cp1251.h"

namespace toolkit {

// Turns a tabbed list item into one phrase by trimming each column and joining those that are not
// empty, so "a", an empty column and " b " become "a, b".
std::string ReadableItemText(std::string_view cp1251) {
  std::string joined;
  std::size_t start = 0;
  // Equality admits the column after a trailing tab; end + 1 then ends the loop.
  while (start <= cp1251.size()) {
    std::size_t end = cp1251.find('\t', start);
    if (end == std::string_view::npos) end = cp1251.size();
    std::string_view column = cp1251.substr(start, end - start);
    while (!column.empty() && column.front() == ' ') column.remove_prefix(1);
    while (!column.empty() && column.back() == ' ') column.remove_suffix(1);
    if (!column.empty()) {
      if (!joined.empty()) joined += ", ";
      joined += column;
    }
    start = end + 1;
  }
  return encoding::Cp1251ToUtf8(joined);
}

}  // namespace toolkit
