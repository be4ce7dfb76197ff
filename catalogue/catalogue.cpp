// SPDX-License-Identifier: MIT
// Loading the day file into groups of days: one reading of the file, its
// lines taken as they come (CatalogueBuilder).
#include "catalogue/catalogue.h"

#include <algorithm>

#include "catalogue/catalogue_builder.h"
#include "catalogue/day_file_system.h"
#include "catalogue/profile_reader.h"
#include "encoding/ascii_case.h"

namespace catalogue {

namespace {

// A file of at most one read leaves too little behind to be worth giving
// back, and giving it back only makes the next allocations fault their
// pages in again.
constexpr std::size_t kReturnMemoryAfterBytes = 64 * 1024;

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

Catalogue LoadCatalogueFromBytes(std::string_view fileBytes, std::int32_t dayCount) {
  CatalogueBuilder builder(dayCount);
  builder.Feed(StartsWithByteOrderMark(fileBytes) ? DecodedProfileText(fileBytes) : fileBytes);
  return builder.Finish();
}

Catalogue LoadCatalogue(const std::string& dayFilePath, std::int32_t dayCount) {
  return LoadCatalogue(OpenDayFile(dayFilePath), dayCount);
}

Catalogue LoadCatalogue(const DayFileEntry& entry, std::int32_t dayCount, ReadOutcome* outcome) {
  Catalogue catalogue;
  bool returnMemory = false;
  {
    CatalogueBuilder builder(dayCount);
    // The first bytes wait until a byte-order mark can be told; a marked
    // file is decoded whole (its lines are only known once decoded).
    std::string held;
    bool told = false;
    bool marked = false;
    std::size_t bytesRead = 0;
    const auto piece = [&](std::string_view bytes) {
      bytesRead += bytes.size();
      if (told && !marked) return builder.Feed(bytes);
      held.append(bytes);
      if (told || held.size() < 3) return;
      told = true;
      marked = StartsWithByteOrderMark(held);
      if (!marked) {
        builder.Feed(held);
        held.clear();
        held.shrink_to_fit();
      }
    };
    const ReadOutcome read = ReadDayFilePieces(entry, piece);
    if (outcome != nullptr) *outcome = read;
    if (read != ReadOutcome::Read) return catalogue;
    if (marked || StartsWithByteOrderMark(held)) {
      builder.Feed(DecodedProfileText(held));
    } else {
      builder.Feed(held);
    }
    held = std::string();
    catalogue = builder.Finish();
    returnMemory = bytesRead > kReturnMemoryAfterBytes;
  }
  // What loading passed through is freed by now; without this a large
  // file's pages would stay resident for the whole run.
  if (returnMemory) ReturnFreedMemory();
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
