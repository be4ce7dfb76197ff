// SPDX-License-Identifier: MIT
// The texts of the group selector and the day list, built from the catalogue,
// the year's calendar and the language; the shell puts them into the controls.
#include "catalogue/group_view.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "catalogue/day_file.h"

namespace catalogue {

// Builds display texts from the catalogue without changing it: selector names, one group's day
// list and a dated list of coming days. All three take one language out of two-language texts
// through the same rule. The first two keep the catalogue's order, while the third puts day
// numbers on real dates year by year and then sorts.
const std::vector<int> ShortListTabStops = {18, 39, 85};
const std::vector<int> LongListTabStops = {7, 28, 74};

namespace {

constexpr std::size_t kMostLinesForShortStops = 20;

// English only for exactly 1; any other value, "no item" included, is Russian.
int ViewLanguage(int language) {
  return language == kEnglish ? kEnglish : kRussian;
}

}  // namespace

std::vector<std::string> GroupSelectorTexts(const Catalogue& catalogue, int language) {
  std::vector<std::string> texts;
  texts.reserve(catalogue.GroupNames.size());
  for (const std::string& name : catalogue.GroupNames)
    texts.push_back(LanguageText(name, ViewLanguage(language)));
  return texts;
}

DayListView DayListTexts(const Catalogue& catalogue, const YearCalendar& calendar, int groupIndex,
                         int language) {
  const int viewLanguage = ViewLanguage(language);
  DayListView view;
  const TDaysGroup& group = catalogue.Groups[static_cast<std::size_t>(groupIndex)];
  view.lines.reserve(group.size());
  for (const TDaysItem& item : group) {
    std::string line = "\t";
    line += std::to_string(item.Day);
    line += '\t';
    // DayDates starts at day 1, so day 256 stands at index 255. The index isn't checked here: the
    // calendar must reach the highest day number the group holds.
    line += DateLabel(calendar.DayDates[static_cast<std::size_t>(item.Day - 1)], viewLanguage);
    line += '\t';
    line += LanguageText(item.Text, viewLanguage);
    view.lines.push_back(std::move(line));
  }
  view.tabStops = view.lines.size() <= kMostLinesForShortStops ? ShortListTabStops : LongListTabStops;
  return view;
}

namespace {

// A text as one field of a tab-separated record: a tab in it written "\t".
void AppendField(std::string& line, std::string_view text) {
  for (const char c : text) {
    if (c == '\t') {
      line += "\\t";
    } else {
      line += c;
    }
  }
}

}  // namespace

std::vector<std::string> UpcomingDayLines(const Catalogue& leapYearCatalogue, SerialDay from,
                                          std::int32_t daysAhead, int language) {
  const int viewLanguage = ViewLanguage(language);
  const SerialDay lastDate = DateToSerial(kLastCalendarYear, 12, 31);
  from = std::clamp<SerialDay>(from, 1, lastDate);
  const SerialDay to =
      static_cast<SerialDay>(std::min<std::int64_t>(std::int64_t{from} + daysAhead, lastDate));
  const int firstYear = SerialToDate(from).year;
  const int lastYear = SerialToDate(to).year;
  std::vector<std::pair<SerialDay, std::string>> dated;
  for (std::size_t g = 0; g < leapYearCatalogue.Groups.size(); ++g) {
    const std::string groupName = LanguageText(leapYearCatalogue.GroupNames[g], viewLanguage);
    for (const TDaysItem& item : leapYearCatalogue.Groups[g]) {
      for (int year = firstYear; year <= lastYear; ++year) {
        if (item.Day > DaysInYear(year)) continue;
        const SerialDay date = DayOfYear(year, item.Day);
        if (date < from || date > to) continue;
        std::string line = IsoDate(date);
        line += '\t';
        line += std::to_string(item.Day);
        line += '\t';
        AppendField(line, groupName);
        line += '\t';
        AppendField(line, LanguageText(item.Text, viewLanguage));
        dated.emplace_back(date, std::move(line));
      }
    }
  }
  // Groups were taken in order, so a stable sort by date keeps the group order within a day.
  std::stable_sort(dated.begin(), dated.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> lines;
  lines.reserve(dated.size());
  for (auto& entry : dated) lines.push_back(std::move(entry.second));
  return lines;
}

}  // namespace catalogue
