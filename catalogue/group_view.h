// SPDX-License-Identifier: MIT
// What the selectors and the day list show for a group and a language, as data.
#pragma once

#include <string>
#include <vector>

#include "catalogue/calendar.h"
#include "catalogue/catalogue.h"

namespace catalogue {

extern const std::vector<int> ShortListTabStops;  // 18, 39, 85: at most 20 lines
extern const std::vector<int> LongListTabStops;   // 7, 28, 74: more than 20 lines

// The group selector's items: LanguageText of every group name, in order.
std::vector<std::string> GroupSelectorTexts(const Catalogue& catalogue, int language);

struct DayListView {
  std::vector<std::string> lines;  // TAB day TAB date label TAB description
  std::vector<int> tabStops;       // dialog units
};

// The day list of group groupIndex (which must exist) in the language.
DayListView DayListTexts(const Catalogue& catalogue, const YearCalendar& calendar, int groupIndex,
                         int language);

// The special days from the date `from` to daysAhead days later, across the
// year's end: each year has its own calendar, so day 366 comes only in a leap
// year. The catalogue must be loaded for kLongestYear days, to hold day 366.
// One line each, "YYYY-MM-DD TAB DAY TAB GROUP TAB DESCRIPTION", in order of
// date and then of group, in the language; the year 9999 ends it. Always
// four fields: a tab in a group's name or a text is written "\t".
std::vector<std::string> UpcomingDayLines(const Catalogue& leapYearCatalogue, SerialDay from,
                                          std::int32_t daysAhead, int language);

}  // namespace catalogue
