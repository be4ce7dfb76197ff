// SPDX-License-Identifier: MIT
// Arbitrary bytes as a day file: through the reader, the loader and the line
// check. The loader's one-pass build, fed whole or in two pieces split
// anywhere, is held to the reader's answers and the day-number scan.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_builder.h"
#include "catalogue/day_file_check.h"
#include "catalogue/profile_reader.h"

// Runs the fuzzer's bytes through separate routes to the same answer and aborts where they differ,
// which the fuzzer reports as a crash. The reader's section names, language and key lookups are
// the yardstick for the catalogue loaded at once; that catalogue is then the yardstick for the one
// built in pieces and for the line warnings. Year length and split point come from the input
// itself, so a saved input replays identically.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const catalogue::ProfileReader reader(bytes);
  for (const std::string& name : reader.SectionNames()) {
    const std::vector<std::string> lines = reader.SectionLines(name);
    for (const std::string& line : lines) {
      if (line.empty()) std::abort();  // an empty line would end the list early
    }
  }
  (void)reader.LanguageValue();

  const std::int32_t dayCount = size % 2 == 0 ? 365 : 366;
  const catalogue::Catalogue loaded = catalogue::LoadCatalogueFromBytes(bytes, dayCount);
  // The loops below use one index for both lists.
  if (loaded.Groups.size() != loaded.GroupNames.size()) std::abort();
  std::vector<std::string> names = reader.SectionNames();
  const auto special = std::find(names.begin(), names.end(), "DefaultLanguage");
  const bool english = special != names.end() && reader.LanguageValue() == "English";
  // Only the first section of this name is taken out; a later one stays and must appear as an
  // ordinary group.
  if (special != names.end()) names.erase(special);
  if (loaded.GroupNames != names || (loaded.UiLanguage == 1) != english) std::abort();
  if (!catalogue::StartsWithByteOrderMark(bytes)) {
    catalogue::CatalogueBuilder inPieces(dayCount);
    // The remainder runs from 0 to size, so either piece may be empty: with 10 bytes and a first
    // byte of 25, 25 % 11 splits after 3.
    const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
    inPieces.Feed(bytes.substr(0, split));
    inPieces.Feed(bytes.substr(split));
    const catalogue::Catalogue again = inPieces.Finish();
    if (again.GroupNames != loaded.GroupNames || again.UiLanguage != loaded.UiLanguage ||
        again.Groups.size() != loaded.Groups.size())
      std::abort();
    for (std::size_t g = 0; g < again.Groups.size(); ++g) {
      if (again.Groups[g].size() != loaded.Groups[g].size()) std::abort();
      for (std::size_t i = 0; i < again.Groups[g].size(); ++i) {
        if (again.Groups[g][i].Day != loaded.Groups[g][i].Day ||
            again.Groups[g][i].Text != loaded.Groups[g][i].Text)
          std::abort();
      }
    }
  }
  for (std::size_t g = 0; g < loaded.Groups.size(); ++g) {
    const catalogue::TDaysGroup& group = loaded.Groups[g];
    const std::vector<std::string> lines = reader.SectionLines(loaded.GroupNames[g]);
    // Walks the group in step with the day numbers, so its entries must be in ascending order, one
    // a day, with none for a day whose value is empty.
    std::size_t next = 0;
    for (std::int32_t day = 1; day <= dayCount; ++day) {
      const std::string value = catalogue::FindKeyValue(lines, std::to_string(day));
      if (value.empty()) continue;
      if (next >= group.size() || group[next].Day != day || group[next].Text != value) std::abort();
      ++next;
    }
    // Entries left over are days the scan never found.
    if (next != group.size()) std::abort();
  }
  // Every line of a group's own section either defines one of its days or is explained.
  std::set<int> explained;
  for (const catalogue::DayFileWarning& warning : catalogue::CheckDayFile(bytes, dayCount)) {
    // A set, so a line warned about twice still counts as one explained line.
    explained.insert(warning.line);
  }
  const std::vector<catalogue::ProfileSection>& sections = reader.Sections();
  bool specialSkipped = false;
  std::size_t g = 0;
  for (std::size_t index : reader.ListedSections()) {
    const catalogue::ProfileSection& section = sections[index];
    if (!specialSkipped && section.name == "DefaultLanguage") {
      specialSkipped = true;
      continue;
    }
    // Compared by address: where the name's lookup leads to another section, this one's lines are
    // not counted.
    if (reader.FindSection(section.name) == &section) {
      std::size_t unexplained = 0;
      for (const catalogue::ProfileLine& line : section.lines)
        unexplained += explained.count(line.lineNumber) == 0;
      // Five lines with two explained must leave a group of exactly three days.
      if (unexplained != loaded.Groups[g].size()) std::abort();
    }
    // Steps for uncounted sections too, keeping g level with the loaded groups.
    ++g;
  }
  return 0;
}
