// SPDX-License-Identifier: MIT
// Loading the day file into groups of days: one reading of the file, one pass
// over each group's lines.
#include "catalogue/catalogue.h"

#include <algorithm>

#include "catalogue/calendar.h"
#include "catalogue/day_file_system.h"
#include "catalogue/profile_reader.h"
#include "encoding/ascii_case.h"

namespace catalogue {
namespace {

// The days of a group: for each day 1 to dayCount, what FindKeyValue would
// return for its key, taken in one pass. The first line of a day decides,
// even when its value is empty.
TDaysGroup ScanDays(const ProfileSection& section, std::int32_t dayCount) {
  std::vector<const ProfileLine*> firstLine(static_cast<std::size_t>(dayCount) + 1, nullptr);
  for (std::size_t i = 0; i < section.visibleLineCount; ++i) {
    const ProfileLine& line = section.lines[i];
    const std::int32_t day = DayNumberOfKey(line.Key(), dayCount);
    if (line.HasKey() && day > 0 && firstLine[day] == nullptr) firstLine[day] = &line;
  }
  TDaysGroup group;
  for (std::int32_t day = 1; day <= dayCount; ++day) {
    const ProfileLine* line = firstLine[day];
    if (line != nullptr && !line->Value().empty())
      group.push_back(TDaysItem{day, std::string(line->Value())});
  }
  return group;
}

}  // namespace

std::int32_t DayNumberOfKey(std::string_view key, std::int32_t dayCount) {
  if (key.empty() || key.size() > 9 || key.front() == '0') return 0;
  std::int32_t day = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return 0;
    day = day * 10 + (c - '0');
  }
  return day <= dayCount ? day : 0;
}

namespace {

Catalogue LoadCatalogueFromReader(const ProfileReader& reader, std::int32_t dayCount) {
  dayCount = std::clamp<std::int32_t>(dayCount, 0, kLongestYear);
  Catalogue catalogue;
  catalogue.GroupNames = reader.SectionNames();
  const auto special = std::find(catalogue.GroupNames.begin(), catalogue.GroupNames.end(), "DefaultLanguage");
  if (special != catalogue.GroupNames.end()) {
    if (reader.LanguageValue() == "English") catalogue.UiLanguage = 1;
    catalogue.GroupNames.erase(special);
  }
  catalogue.Groups.reserve(catalogue.GroupNames.size());
  for (const std::string& name : catalogue.GroupNames) {
    const ProfileSection* section = reader.FindSection(name);
    catalogue.Groups.push_back(section != nullptr ? ScanDays(*section, dayCount) : TDaysGroup());
  }
  return catalogue;
}

}  // namespace

Catalogue LoadCatalogueFromBytes(std::string_view fileBytes, std::int32_t dayCount) {
  return LoadCatalogueFromReader(ProfileReader(fileBytes), dayCount);
}

Catalogue LoadCatalogue(const std::string& dayFilePath, std::int32_t dayCount) {
  return LoadCatalogue(OpenDayFile(dayFilePath), dayCount);
}

Catalogue LoadCatalogue(const DayFileEntry& entry, std::int32_t dayCount) {
  Catalogue catalogue;
  {
    std::string bytes;
    if (ReadDayFile(entry, bytes) != ReadOutcome::Read) return catalogue;
    const ProfileReader reader(std::move(bytes), ProfileBytes::Moved);
    catalogue = LoadCatalogueFromReader(reader, dayCount);
  }
  // The file's bytes and the reader are freed by now; without this a large
  // file's pages would stay resident for the whole run.
  ReturnFreedMemory();
  return catalogue;
}

std::string FindKeyValue(const std::vector<std::string>& sectionLines, std::string_view key) {
  if (key.empty()) return std::string();
  std::string pattern;
  pattern.reserve(key.size() + 1);
  for (char c : key) pattern += encoding::FoldAsciiLetter(c);
  pattern += '=';
  for (const std::string& line : sectionLines) {
    if (line.size() < pattern.size()) continue;
    bool matches = true;
    for (std::size_t i = 0; i < pattern.size() && matches; ++i)
      matches = encoding::FoldAsciiLetter(line[i]) == pattern[i];
    if (matches) return line.substr(pattern.size());
  }
  return std::string();
}

}  // namespace catalogue
