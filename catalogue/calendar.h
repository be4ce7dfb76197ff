// SPDX-License-Identifier: MIT
// The calendar of the current year: day numbers 1 to DayCount, the serial day
// of each, and the short date labels of the day list.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace catalogue {

// Consecutive calendar days have consecutive numbers; 1 January of year 1 is 1.
using SerialDay = std::int32_t;

struct CalendarDate {
  int year = 1;
  int month = 1;    // 1 to 12
  int day = 1;      // 1 to 31
  int weekday = 1;  // 0 Sunday, 1 Monday, ... 6 Saturday
};

SerialDay DateToSerial(int year, int month, int day);
CalendarDate SerialToDate(SerialDay serial);
bool IsLeapYear(int year);

// The years the calendar knows.
constexpr int kFirstCalendarYear = 1;
constexpr int kLastCalendarYear = 9999;

// The days of a leap year: the most any year has.
constexpr std::int32_t kLongestYear = 366;

struct YearCalendar {
  std::int32_t DayCount = 365;
  std::array<SerialDay, kLongestYear> DayDates{};  // day d at entry d - 1
  int Year() const { return SerialToDate(DayDates[0]).year; }
};

// The calendar of the year; a year outside 1 to 9999 is clamped into it.
YearCalendar BuildYearCalendar(int year);

// The date in ISO 8601: Extended as a script reads it, "2027-01-04"; Basic
// as iCalendar's DATE values, "20270104" (the year in four digits).
enum class IsoDateForm { Extended, Basic };
std::string IsoDate(SerialDay serial, IsoDateForm form = IsoDateForm::Extended);

// The serial day of a day number of the year; dayNumber 1 is 1 January.
SerialDay DayOfYear(int year, std::int32_t dayNumber);

// The number of days of the year: 366 in a leap year, else 365.
std::int32_t DaysInYear(int year);

// "d MMM, ddd" in the English (language 1) or Russian (any other) locale,
// in Windows-1251: "13 Sep, Sat", "13 \xF1\xE5\xED, \xD1\xE1".
std::string DateLabel(SerialDay serial, int language);

}  // namespace catalogue
