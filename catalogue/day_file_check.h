// SPDX-License-Identifier: MIT
// Why lines of a day file define no day: the explanations that orlimet-days
// prints for people who edit their day file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

struct DayFileWarning {
  int line = 0;  // 1-based; 0 for the file as a whole
  std::string reason;
};

// One warning for every line inside a group's section that defines no day,
// in file order, read as LoadCatalogueFromBytes reads the file.
std::vector<DayFileWarning> CheckDayFile(std::string_view fileBytes, std::int32_t dayCount);

// True when the bytes have no byte-order mark, are valid UTF-8 and hold at
// least one multi-byte sequence: Cyrillic saved as UTF-8, shown garbled.
bool LooksLikeUtf8WithoutBom(std::string_view fileBytes);

}  // namespace catalogue
