// SPDX-License-Identifier: MIT
// The day catalogue: the groups of the day file and their days, loaded once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// One day of a group: its day number and the entry's raw bilingual text, never empty.
struct TDaysItem {
  std::int32_t Day = 0;
  std::string Text;
};

// The days of one group in strictly ascending order of Day.
using TDaysGroup = std::vector<TDaysItem>;

struct Catalogue {
  std::vector<std::string> GroupNames;  // raw section names, file order, without DefaultLanguage
  std::vector<TDaysGroup> Groups;       // at the same index
  int UiLanguage = 0;                   // 1 when the file asks for English at start
};

class DayFileEntry;
enum class ReadOutcome;

// Reads the day file that entry holds open once, piece by piece, keeping
// only what the loading rules can show; a file that isn't read (outcome,
// when given, says why) gives an empty catalogue. dayCount is 365 or 366.
Catalogue LoadCatalogue(const DayFileEntry& entry, std::int32_t dayCount, ReadOutcome* outcome = nullptr);
// The same for the file at dayFilePath.
Catalogue LoadCatalogue(const std::string& dayFilePath, std::int32_t dayCount);
// The same for the file's bytes.
Catalogue LoadCatalogueFromBytes(std::string_view fileBytes, std::int32_t dayCount);

// The value of the first line whose first (key length + 1) bytes, ASCII
// letters folded, equal the key followed by "="; "" when none or the key is empty.
std::string FindKeyValue(const std::vector<std::string>& sectionLines, std::string_view key);

// The day that a key names: decimal digits only, no sign, no leading zero,
// 1 to dayCount; 0 for any other key.
std::int32_t DayNumberOfKey(std::string_view key, std::int32_t dayCount);

}  // namespace catalogue
