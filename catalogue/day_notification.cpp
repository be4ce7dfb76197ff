// SPDX-License-Identifier: MIT
#include "catalogue/day_notification.h"

#include "catalogue/day_file.h"

namespace catalogue {

namespace {

// Turns a date into its day number within its own year, gathers the items of all groups with that
// number and pairs them with a one-line summary. The language is settled before the search, so
// title and lines share it.
std::string Summary(std::int32_t dayNumber, SerialDay date, int language) {
  const std::string day = std::to_string(dayNumber) + " (" + DateLabel(date, language) + ")";
  // "Сегодня день" in Windows-1251.
  return language == kEnglish ? "Today is day " + day
                              : "\xD1\xE5\xE3\xEE\xE4\xED\xFF \xE4\xE5\xED\xFC " + day;
}

}  // namespace

std::optional<DayNotification> NotificationOfDay(const Catalogue& leapYearCatalogue, SerialDay date,
                                                 int language) {
  const int viewLanguage = language == kEnglish ? kEnglish : kRussian;
  const CalendarDate calendarDate = SerialToDate(date);
  // Both ends count, hence the + 1: 1 January gives 1, and 13 September gives 256 in a common year
  // but 257 in a leap year.
  const std::int32_t dayNumber = date - DateToSerial(calendarDate.year, 1, 1) + 1;
  std::vector<std::string> lines;
  for (std::size_t g = 0; g < leapYearCatalogue.Groups.size(); ++g) {
    for (const TDaysItem& item : leapYearCatalogue.Groups[g]) {
      if (item.Day != dayNumber) continue;
      lines.push_back(LanguageText(leapYearCatalogue.GroupNames[g], viewLanguage) + ": " +
                      LanguageText(item.Text, viewLanguage));
    }
  }
  if (lines.empty()) return std::nullopt;
  return DayNotification{Summary(dayNumber, date, viewLanguage), lines};
}

}  // namespace catalogue
