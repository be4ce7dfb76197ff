// SPDX-License-Identifier: MIT
// The reasons a line of a group's section defines no day. Each rule mirrors
// the loader's: the reader's lines, the day-number key, the first entry wins.
#include "catalogue/day_file_check.h"

#include <algorithm>
#include <unordered_map>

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

// One pass over the text: each header is judged as it comes, and only the
// section being checked keeps anything (the first line of each of its days),
// so a file of millions of lines costs no more than its bytes.
class SectionChecker {
 public:
  SectionChecker(std::int32_t dayCount, const DayFileWarningSink& warn)
      : dayCount_(dayCount), warn_(warn), firstLine_(static_cast<std::size_t>(dayCount) + 1, 0) {}

  void TakeLine(std::string_view raw, int lineNumber) {
    std::string_view name;
    ProfileLine line;
    switch (ClassifyProfileLine(raw, lineNumber, name, line)) {
      case ProfileLineKind::Header:
        StartSection(name, lineNumber);
        break;
      case ProfileLineKind::Entry:
        if (checking_) CheckLine(line);
        break;
      case ProfileLineKind::Ignored:
        break;
    }
  }

 private:
  void StartSection(std::string_view name, int headerLine) {
    checking_ = false;
    if (name.empty()) {
      warn_({headerLine, "a section without a name; its lines are never read"});
      return;
    }
    if (!names_.Take(name.size())) {
      warn_({headerLine, "beyond the 32,767-character limit of the section names; not a group"});
      return;
    }
    const auto [first, isFirst] = firstHeaderLine_.emplace(encoding::FoldAsciiCase(name), headerLine);
    // The first section named exactly DefaultLanguage is no group (a later
    // one of its name, in any case, repeats whichever came first).
    if (!languageSectionSeen_ && name == "DefaultLanguage") {
      languageSectionSeen_ = true;
      return;
    }
    if (!isFirst) {
      warn_({headerLine, "a section whose name repeats an earlier one (line " +
                             std::to_string(first->second) + "); its lines are never read"});
      return;
    }
    checking_ = true;
    lines_ = ProfileListBudget();
    for (const std::int32_t day : daysSeen_) firstLine_[day] = 0;
    daysSeen_.clear();
  }

  void CheckLine(const ProfileLine& line) {
    if (!lines_.Take(line.TextSize())) {
      warn_({line.lineNumber, "beyond the 32,767-character limit of a section's lines"});
      return;
    }
    if (!line.HasKey()) {
      warn_({line.lineNumber, "no \"=\""});
      return;
    }
    const std::string keyProblem =
        line.Key().empty() ? "not a day number" : KeyProblem(line.Key(), dayCount_);
    if (!keyProblem.empty()) {
      warn_({line.lineNumber, keyProblem});
      return;
    }
    const std::int32_t day = DayNumberOfKey(line.Key(), dayCount_);
    if (firstLine_[day] != 0) {
      warn_({line.lineNumber, "an earlier entry for day " + std::to_string(day) + " counts (line " +
                                  std::to_string(firstLine_[day]) + ")"});
      return;
    }
    firstLine_[day] = line.lineNumber;
    daysSeen_.push_back(day);
    if (line.Value().empty()) {
      warn_({line.lineNumber, "an empty value (day " + std::to_string(day) + " stays undefined)"});
    }
  }

  const std::int32_t dayCount_;
  const DayFileWarningSink& warn_;
  ProfileListBudget names_;
  bool languageSectionSeen_ = false;
  std::unordered_map<std::string, int> firstHeaderLine_;  // by the name, ASCII case folded
  // The section being checked: the first of its name, a group.
  bool checking_ = false;
  ProfileListBudget lines_;
  std::vector<int> firstLine_;          // at each day, the line that defines it
  std::vector<std::int32_t> daysSeen_;  // the days with a line, to clear at the next section
};

}  // namespace

void CheckDayFile(std::string_view fileBytes, std::int32_t dayCount, const DayFileWarningSink& warn) {
  dayCount = std::clamp<std::int32_t>(dayCount, 0, kLongestYear);
  if (LooksLikeUtf8WithoutBom(fileBytes)) {
    warn({0,
          "looks like UTF-8 without a byte-order mark; its Cyrillic would show garbled "
          "(save it in Windows-1251, or as UTF-8 with a byte-order mark)"});
  }
  // A marked file is read as its Windows-1251 text, as the loading reads it.
  std::string decoded;
  std::string_view text = fileBytes;
  if (StartsWithByteOrderMark(fileBytes)) {
    decoded = DecodedProfileText(fileBytes);
    text = decoded;
  }
  SectionChecker checker(dayCount, warn);
  ForEachProfileLine(text,
                     [&checker](std::string_view raw, int lineNumber) { checker.TakeLine(raw, lineNumber); });
}

std::vector<DayFileWarning> CheckDayFile(std::string_view fileBytes, std::int32_t dayCount) {
  std::vector<DayFileWarning> warnings;
  CheckDayFile(fileBytes, dayCount,
               [&warnings](const DayFileWarning& warning) { warnings.push_back(warning); });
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
