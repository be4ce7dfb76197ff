// SPDX-License-Identifier: MIT
// The desktop note of a day: its title and, one line each, the special days
// it holds with their groups, as orlimet-days --notify sends them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogue/calendar.h"
#include "catalogue/catalogue.h"

namespace catalogue {

struct DayNotification {
  std::string summary;             // "Today is day 256 (13 Sep, Mon)", Windows-1251
  std::vector<std::string> lines;  // "GROUP: DESCRIPTION" of each day, Windows-1251
};

// The note for the date in the language; nothing when the date is no
// special day of any group. The catalogue must be loaded for kLongestYear
// days; day 366 counts only in a leap year.
std::optional<DayNotification> NotificationOfDay(const Catalogue& leapYearCatalogue, SerialDay date,
                                                 int language);

}  // namespace catalogue
