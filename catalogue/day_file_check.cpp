// SPDX-License-Identifier: MIT
// The reasons a line of a group's section defines no day. Each rule mirrors
// the loader's: the reader's lines, the day-number key, the first entry wins.
#include "catalogue/day_file_check.h"

#include <algorithm>

#include "catalogue/calendar.h"
#include "catalogue/catalogue.h"
#include "catalogue/profile_reader.h"
#include "encoding/ascii_case.h"
#include "encoding/utf8.h"

namespace catalogue {
namespace {

// The reason a key names no day of the year; "" when it names one.
std::string KeyProblem(std::string_view key, std::int32_t dayCount) {
  if (DayNumberOfKey(key, dayCount) > 0) return std::string();
  // DayNumberOfKey answers 0 for every kind of bad key, so the cause is worked out again here, and
  // the order matters: "0" must be told apart before the leading-zero test, which would also match
  // it. With dayCount 365, "007" has a leading zero and "366" is beyond the year, as is a number
  // of ten digits or more.
  if (encoding::AllAsciiDigits(key)) {
    if (key == "0") return "not a day number (days start at 1)";
    if (key.front() == '0') return "a leading zero before the day number";
    return "beyond the last day of the year (" + std::to_string(dayCount) + ")";
  }
  if ((key.front() == '+' || key.front() == '-') && encoding::AllAsciiDigits(key.substr(1))) {
    return "a sign before the day number";
  }
  return "not a day number";
}

void CheckGroupLines(const ProfileSection& section, std::int32_t dayCount, std::vector<DayFileWarning>& out) {
  // Indexed by day, with slot 0 unused; it holds the line number of the day's first entry. 0 means
  // none so far, which works because line numbers start at 1.
  std::vector<int> firstLine(static_cast<std::size_t>(dayCount) + 1, 0);
  for (std::size_t i = 0; i < section.lines.size(); ++i) {
    const ProfileLine& line = section.lines[i];
    // ScanDays stops at visibleLineCount, so a later line defines nothing however well formed it
    // is. Each test here ends with continue, which gives a line one warning at most.
    if (i >= section.visibleLineCount) {
      out.push_back({line.lineNumber, "beyond the 32,767-character limit of a section's lines"});
      continue;
    }
    if (!line.HasKey()) {
      out.push_back({line.lineNumber, "no \"=\""});
      continue;
    }
    // KeyProblem calls key.front(), so an empty key must be answered before it gets there.
    const std::string keyProblem = line.Key().empty() ? "not a day number" : KeyProblem(line.Key(), dayCount);
    if (!keyProblem.empty()) {
      out.push_back({line.lineNumber, keyProblem});
      continue;
    }
    const std::int32_t day = DayNumberOfKey(line.Key(), dayCount);
    if (firstLine[day] != 0) {
      out.push_back({line.lineNumber, "an earlier entry for day " + std::to_string(day) + " counts (line " +
                                          std::to_string(firstLine[day]) + ")"});
      continue;
    }
    // Recorded before the value is looked at, because an empty first entry still claims its day in
    // ScanDays. "5=" followed by "5=text" therefore gives two warnings, and day 5 stays undefined.
    firstLine[day] = line.lineNumber;
    if (line.Value().empty()) {
      out.push_back({line.lineNumber, "an empty value (day " + std::to_string(day) + " stays undefined)"});
    }
  }
}

}  // namespace

std::vector<DayFileWarning> CheckDayFile(std::string_view fileBytes, std::int32_t dayCount) {
  // The same clamp as in the loader, so both judge keys against the same last day; it also keeps a
  // negative count from becoming a huge vector size.
  dayCount = std::clamp<std::int32_t>(dayCount, 0, kLongestYear);
  std::vector<DayFileWarning> warnings;
  if (LooksLikeUtf8WithoutBom(fileBytes)) {
    warnings.push_back({0,
                        "looks like UTF-8 without a byte-order mark; its Cyrillic would show garbled "
                        "(save it in Windows-1251, or as UTF-8 with a byte-order mark)"});
  }
  const ProfileReader reader(fileBytes);
  const std::vector<ProfileSection>& sections = reader.Sections();
  const std::vector<std::size_t>& listed = reader.ListedSections();
  // The first section named exactly DefaultLanguage is no group.
  std::size_t special = sections.size();
  for (std::size_t index : listed) {
    if (sections[index].name == "DefaultLanguage") {
      special = index;
      break;
    }
  }
  std::size_t nextListed = 0;
  for (std::size_t index = 1; index < sections.size(); ++index) {
    const ProfileSection& section = sections[index];
    // Sections and the listed indexes are walked in step, which relies on the listed indexes being
    // in ascending order.
    const bool isListed = nextListed < listed.size() && listed[nextListed] == index;
    if (isListed) ++nextListed;
    if (section.name.empty()) {
      warnings.push_back({section.headerLine, "a section without a name; its lines are never read"});
    } else if (!isListed) {
      warnings.push_back(
          {section.headerLine, "beyond the 32,767-character limit of the section names; not a group"});
    } else if (index != special) {
      // The loader fetches a group's lines by name through this same lookup, so a section that it
      // doesn't return is never scanned. The comparison is by address, hence the reference to the
      // element and not a copy.
      const ProfileSection* first = reader.FindSection(section.name);
      if (first != &section) {
        warnings.push_back({section.headerLine, "a section whose name repeats an earlier one (line " +
                                                    std::to_string(first->headerLine) +
                                                    "); its lines are never read"});
      } else {
        CheckGroupLines(section, dayCount, warnings);
      }
    }
  }
  return warnings;
}

bool LooksLikeUtf8WithoutBom(std::string_view fileBytes) {
  if (fileBytes.substr(0, 3) == "\xEF\xBB\xBF" || fileBytes.substr(0, 2) == "\xFF\xFE") return false;
  // Plain ASCII reads the same in either encoding, so it is not reported. The cast is needed where
  // char is signed: byte 0xD0 would otherwise compare as a negative number.
  const bool multiByte = std::any_of(fileBytes.begin(), fileBytes.end(),
                                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return multiByte && encoding::IsWellFormedUtf8(fileBytes);
}

}  // namespace catalogue
