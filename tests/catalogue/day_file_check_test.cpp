// SPDX-License-Identifier: MIT
// The explanations of lines that define no day, for the headers' own cases
// (no name, past the name list's limit, a repeated name, the language
// section in its spellings), lines past a section's limit, line ends and
// byte-order marks; the same explanations whether collected or heard one by one.
#include "catalogue/day_file_check.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace catalogue {
namespace {

using Warnings = std::vector<std::pair<int, std::string>>;

Warnings Collected(const std::string& bytes, std::int32_t dayCount = 365) {
  Warnings warnings;
  for (const DayFileWarning& warning : CheckDayFile(bytes, dayCount)) {
    warnings.emplace_back(warning.line, warning.reason);
  }
  return warnings;
}

// Sections named N0, N1, ... until the name list holds no more.
std::string SectionsPastTheNameLimit(int& firstRefusedLine) {
  std::string bytes;
  std::size_t used = 1;
  int line = 0;
  for (int i = 0;; ++i) {
    const std::string name = "Group number " + std::to_string(i) + std::string(200, 'x');
    bytes += "[" + name + "]\r\n";
    ++line;
    if (used + name.size() + 1 > 32767) {
      firstRefusedLine = line;
      return bytes + "1=A\r\n[Z]\r\n";
    }
    used += name.size() + 1;
  }
}

const std::string kPastSectionLimit = "beyond the 32,767-character limit of a section's lines";

TEST(DayFileCheck, HeadersThatHoldNoGroup) {
  const Warnings warnings = Collected(
      "[]\r\n"                   // 1
      "1=in no group\r\n"        // 2
      "[defaultlanguage]\r\n"    // 3: a group, not the language section
      "x\r\n"                    // 4
      "[DefaultLanguage]\r\n"    // 5: the language section
      "Language=English\r\n"     // 6
      "[DefaultLanguage]\r\n"    // 7: a repeat, not read
      "[Days]\r\n"               // 8
      "[DAYS]\r\n"               // 9
      "5=never read\r\n"         // 10
      "[Other]\r\n"              // 11
      "[DefaultLanguage]\r\n"    // 12: repeats line 3
      "[Lang]\r\n"               // 13
      "[DefaultLanguage]\r\n");  // 14
  EXPECT_EQ(
      warnings,
      (Warnings{{1, "a section without a name; its lines are never read"},
                {4, "no \"=\""},
                {7, "a section whose name repeats an earlier one (line 3); its lines are never read"},
                {9, "a section whose name repeats an earlier one (line 8); its lines are never read"},
                {12, "a section whose name repeats an earlier one (line 3); its lines are never read"},
                {14, "a section whose name repeats an earlier one (line 3); its lines are never read"}}));
  // The language section first: a later one of its name, in any case, repeats it.
  EXPECT_EQ(
      Collected("[DefaultLanguage]\r\n[defaultLanguage]\r\n"),
      (Warnings{{2, "a section whose name repeats an earlier one (line 1); its lines are never read"}}));
}

TEST(DayFileCheck, NamesPastTheListLimitAreNoGroups) {
  int refused = 0;
  const std::string bytes = SectionsPastTheNameLimit(refused);
  const std::string reason = "beyond the 32,767-character limit of the section names; not a group";
  EXPECT_EQ(Collected(bytes), (Warnings{{refused, reason}, {refused + 2, reason}}));
}

TEST(DayFileCheck, LinesPastTheSectionLimitAndLineEnds) {
  // Lines of 100 characters: the 327th no longer fits (327 * 101 > 32,766).
  std::string bytes = "[Days]\n";
  for (int i = 1; i <= 330; ++i) {
    const std::string key = std::to_string(i);
    bytes += key + "=" + std::string(99 - key.size(), 'v') + (i % 2 ? "\r\n" : "\n");
  }
  bytes += "\r1=again\r\r\n2=\n";
  const Warnings warnings = Collected(bytes, 366);
  EXPECT_EQ(warnings, (Warnings{{326, kPastSectionLimit},
                                {327, kPastSectionLimit},
                                {328, kPastSectionLimit},
                                {329, kPastSectionLimit},
                                {330, kPastSectionLimit},
                                {331, kPastSectionLimit},
                                {333, kPastSectionLimit},
                                {335, kPastSectionLimit}}));
}

TEST(DayFileCheck, MarkedFilesAreReadAsTheirText) {
  // UTF-8 with its mark: read as Windows-1251 text, so no garbling warning.
  EXPECT_EQ(Collected("\xEF\xBB\xBF[\xD0\x94\xD0\xBD\xD0\xB8]\r\n0=\xD0\x94\r\n"),
            (Warnings{{2, "not a day number (days start at 1)"}}));
  const Warnings unmarked = Collected("[\xD0\x94\xD0\xBD\xD0\xB8]\r\n8=x\r\n");
  ASSERT_EQ(unmarked.size(), 1u);
  EXPECT_EQ(unmarked[0].first, 0);
  // UTF-16 little-endian with its mark.
  const char utf16[] = "\xFF\xFE[\0A\0]\0\r\0\n\0z\0\r\0\n\0";
  EXPECT_EQ(Collected(std::string(utf16, sizeof utf16 - 1)), (Warnings{{2, "no \"=\""}}));
}

TEST(DayFileCheck, HeardOneByOneAsCollected) {
  int refused = 0;
  const std::string bytes = "[Days]\r\n8=A\r\n8=B\r\n" + SectionsPastTheNameLimit(refused);
  Warnings heard;
  CheckDayFile(bytes, 365,
               [&heard](const DayFileWarning& warning) { heard.emplace_back(warning.line, warning.reason); });
  EXPECT_EQ(heard, Collected(bytes));
  EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
}  // namespace catalogue
