// SPDX-License-Identifier: MIT
// Why lines of a day file define no day: the explanations that orlimet-days
// prints for people who edit their day file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

struct DayFileWarning {
  int line = 0;  // 1-based; 0 for the file as a whole
  std::string reason;
};

using DayFileWarningSink = std::function<void(const DayFileWarning&)>;

// One warning for every line inside a group's section that defines no day,
// and for every header that starts no group, in file order, read as
// LoadCatalogueFromBytes reads the file: each one to warn as it is found.
void CheckDayFile(std::string_view fileBytes, std::int32_t dayCount, const DayFileWarningSink& warn);
// The same, collected.
std::vector<DayFileWarning> CheckDayFile(std::string_view fileBytes, std::int32_t dayCount);

// True when the bytes have no byte-order mark, are valid UTF-8 and hold at
// least one multi-byte sequence: Cyrillic saved as UTF-8, shown garbled.
bool LooksLikeUtf8WithoutBom(std::string_view fileBytes);

}  // namespace catalogue
