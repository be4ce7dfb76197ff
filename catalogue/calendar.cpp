// SPDX-License-Identifier: MIT
// The proleptic Gregorian calendar as serial days (1 January of year 1 is
// day 1), the calendar of one year, and the "d MMM, ddd" date labels in the
// English and the Russian locale, both in Windows-1251.
#include "catalogue/calendar.h"

#include <algorithm>
#include <cstdio>

namespace catalogue {

namespace {

constexpr int kDaysIn400Years = 146097;
constexpr int kDaysIn100Years = 36524;
constexpr int kDaysIn4Years = 1461;
constexpr int kDaysInYear = 365;

int MonthLength(int year, int month) {
  static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return (month == 2 && IsLeapYear(year)) ? 29 : kLengths[month - 1];
}

constexpr const char* kEnglishMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kEnglishWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// The genitive abbreviations used after a day number (the classic ru_RU data).
constexpr const char* kRussianMonths[12] = {
    "\xFF\xED\xE2",  // янв
    "\xF4\xE5\xE2",  // фев
    "\xEC\xE0\xF0",  // мар
    "\xE0\xEF\xF0",  // апр
    "\xEC\xE0\xFF",  // мая
    "\xE8\xFE\xED",  // июн
    "\xE8\xFE\xEB",  // июл
    "\xE0\xE2\xE3",  // авг
    "\xF1\xE5\xED",  // сен
    "\xEE\xEA\xF2",  // окт
    "\xED\xEE\xFF",  // ноя
    "\xE4\xE5\xEA",  // дек
};
constexpr const char* kRussianWeekdays[7] = {
    "\xC2\xF1",  // Вс
    "\xCF\xED",  // Пн
    "\xC2\xF2",  // Вт
    "\xD1\xF0",  // Ср
    "\xD7\xF2",  // Чт
    "\xCF\xF2",  // Пт
    "\xD1\xE1",  // Сб
};

}  // namespace

bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

SerialDay DateToSerial(int year, int month, int day) {
  const int y = year - 1;
  SerialDay serial = 365 * y + y / 4 - y / 100 + y / 400;
  for (int m = 1; m < month; ++m) serial += MonthLength(year, m);
  return serial + day;
}

CalendarDate SerialToDate(SerialDay serial) {
  serial = std::max<SerialDay>(serial, 1);
  int rest = serial - 1;  // days since 1 January of year 1
  const int cycles400 = rest / kDaysIn400Years;
  rest %= kDaysIn400Years;
  const int centuries = std::min(rest / kDaysIn100Years, 3);  // the 400th year's 31 December
  rest -= centuries * kDaysIn100Years;
  const int cycles4 = rest / kDaysIn4Years;
  rest %= kDaysIn4Years;
  const int years = std::min(rest / kDaysInYear, 3);  // a leap year's 31 December
  rest -= years * kDaysInYear;

  CalendarDate date;
  date.year = 400 * cycles400 + 100 * centuries + 4 * cycles4 + years + 1;
  date.month = 1;
  while (rest >= MonthLength(date.year, date.month)) {
    rest -= MonthLength(date.year, date.month);
    ++date.month;
  }
  date.day = rest + 1;
  date.weekday = serial % 7;
  return date;
}

YearCalendar BuildYearCalendar(int year) {
  year = std::clamp(year, kFirstCalendarYear, kLastCalendarYear);
  YearCalendar calendar;
  calendar.DayCount = IsLeapYear(year) ? 366 : 365;
  const SerialDay first = DateToSerial(year, 1, 1);
  for (std::int32_t i = 0; i < calendar.DayCount; ++i) calendar.DayDates[i] = first + i;
  return calendar;
}

std::string IsoDate(SerialDay serial, IsoDateForm form) {
  const CalendarDate date = SerialToDate(serial);
  char text[16];
  std::snprintf(text, sizeof text, form == IsoDateForm::Extended ? "%04d-%02d-%02d" : "%04d%02d%02d",
                date.year, date.month, date.day);
  return text;
}

SerialDay DayOfYear(int year, std::int32_t dayNumber) {
  return DateToSerial(year, 1, 1) + dayNumber - 1;
}

std::int32_t DaysInYear(int year) {
  return IsLeapYear(year) ? kLongestYear : kLongestYear - 1;
}

std::string DateLabel(SerialDay serial, int language) {
  const CalendarDate date = SerialToDate(serial);
  const bool english = language == 1;
  std::string label = std::to_string(date.day);
  label += ' ';
  label += english ? kEnglishMonths[date.month - 1] : kRussianMonths[date.month - 1];
  label += ", ";
  label += english ? kEnglishWeekdays[date.weekday] : kRussianWeekdays[date.weekday];
  return label;
}

}  // namespace catalogue
