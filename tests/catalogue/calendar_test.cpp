// SPDX-License-Identifier: MIT
// Serial days, the calendar of a year and the date labels in both languages.
#include "catalogue/calendar.h"

#include <gtest/gtest.h>

#include "tests/catalogue/utf8_to_cp1251.h"

namespace {

using catalogue::BuildYearCalendar;
using catalogue::DateLabel;
using testing_cp1251::Cp1251;

// Checks serial days, year calendars and date labels against fixed values and against one another.
// A serial day counts from 1 January of year 1, which is 1, so the other tests can build on a few
// known serials. BuildYearCalendar turns a year into its run of serials, and the label tests index
// that run by day of the year and pass the serial on to DateLabel. The tests share no state and
// need no order.
TEST(Calendar, DayCountFollowsTheGregorianLeapRule) {
  const struct {
    int year;
    int dayCount;
  } cases[] = {{1900, 365}, {2000, 366}, {2024, 366}, {2025, 365},
               {2100, 365}, {2400, 366}, {1, 365},    {4, 366}};
  // 1900 and 2100 divide by 100 but not by 400, so they are common years; 2000 and 2400 divide by
  // 400 and are leap years.
  for (const auto& c : cases) {
    EXPECT_EQ(BuildYearCalendar(c.year).DayCount, c.dayCount) << c.year;
    EXPECT_EQ(catalogue::IsLeapYear(c.year), c.dayCount == 366) << c.year;
  }
}

TEST(Calendar, KnownSerialDays) {
  EXPECT_EQ(catalogue::DateToSerial(1, 1, 1), 1);
  // 2024 whole years come before: 2024 * 365 = 738760 days, plus 506 - 20 + 5 = 491 leap days,
  // makes 739251, so the next day is 739252.
  EXPECT_EQ(catalogue::DateToSerial(2025, 1, 1), 739252);
  EXPECT_EQ(catalogue::DateToSerial(9999, 12, 31), 3652059);
  EXPECT_EQ(BuildYearCalendar(2025).DayDates[0], 739252);
}

TEST(Calendar, IsoDatesAndDaysOfTheYear) {
  const struct {
    int year;
    std::int32_t dayNumber;
    const char* iso;
  } cases[] = {{1, 1, "0001-01-01"},      {2024, 60, "2024-02-29"}, {2025, 60, "2025-03-01"},
               {2024, 366, "2024-12-31"}, {2027, 4, "2027-01-04"},  {2028, 256, "2028-09-12"},
               {9999, 365, "9999-12-31"}};
  // Day numbers start at 1. Day 60 falls on 29 February in 2024 (31 + 29) but on 1 March in 2025
  // (31 + 28 + 1).
  for (const auto& c : cases) {
    EXPECT_EQ(catalogue::IsoDate(catalogue::DayOfYear(c.year, c.dayNumber)), c.iso) << c.iso;
  }
  EXPECT_EQ(catalogue::DaysInYear(2024), 366);
  EXPECT_EQ(catalogue::DaysInYear(2100), 365);
}

TEST(Calendar, DaysAreConsecutiveAndTheYearReadsBack) {
  for (int year : {1900, 2024, 2025}) {
    const catalogue::YearCalendar calendar = BuildYearCalendar(year);
    EXPECT_EQ(calendar.Year(), year);
    for (int i = 1; i < calendar.DayCount; ++i) EXPECT_EQ(calendar.DayDates[i], calendar.DayDates[i - 1] + 1);
  }
}

TEST(Calendar, YearsOutsideOneTo9999AreClamped) {
  const struct {
    int asked;
    int built;
  } cases[] = {{0, 1}, {-5, 1}, {10000, 9999}, {2147483647, 9999}, {-2147483647 - 1, 1}};
  // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int, and its
  // negation would be of a wider type.
  for (const auto& c : cases) {
    const catalogue::YearCalendar calendar = BuildYearCalendar(c.asked);
    EXPECT_EQ(calendar.Year(), c.built) << c.asked;
    EXPECT_EQ(calendar.DayDates[0], catalogue::DateToSerial(c.built, 1, 1)) << c.asked;
  }
}

TEST(Calendar, SerialToDateInvertsDateToSerialOverWholeYears) {
  const int monthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int year : {1, 2, 4, 99, 100, 400, 1900, 2000, 2024, 2025, 2100, 9998, 9999}) {
    // Only the start of the year comes from DateToSerial; from there the expected serial is
    // counted up a day at a time, so a gap or a repeat at the end of a month shows at once.
    catalogue::SerialDay expected = catalogue::DateToSerial(year, 1, 1);
    for (int month = 1; month <= 12; ++month) {
      const int length = monthLengths[month - 1] + (month == 2 && catalogue::IsLeapYear(year) ? 1 : 0);
      for (int day = 1; day <= length; ++day, ++expected) {
        const catalogue::SerialDay serial = catalogue::DateToSerial(year, month, day);
        ASSERT_EQ(serial, expected) << year << "-" << month << "-" << day;
        const catalogue::CalendarDate date = catalogue::SerialToDate(serial);
        ASSERT_EQ(date.year, year) << serial;
        ASSERT_EQ(date.month, month) << serial;
        ASSERT_EQ(date.day, day) << serial;
        // Serial 1 is a Monday and Sunday is 0, so the remainder is the weekday itself: 739252 % 7
        // = 3, a Wednesday.
        ASSERT_EQ(date.weekday, serial % 7) << serial;
      }
    }
    // Each year starts right after the one before.
    if (year > 1) {
      // Year 1 is left out because the year before it is outside the calendar's range.
      EXPECT_EQ(catalogue::DateToSerial(year, 1, 1), catalogue::DateToSerial(year - 1, 12, 31) + 1);
    }
  }
}

TEST(Calendar, WeekdaysAreSundayZero) {
  EXPECT_EQ(catalogue::SerialToDate(catalogue::DateToSerial(2025, 1, 1)).weekday, 3);  // a Wednesday
  EXPECT_EQ(catalogue::SerialToDate(catalogue::DateToSerial(2028, 12, 31)).weekday, 0);
  EXPECT_EQ(catalogue::SerialToDate(1).weekday, 1);  // 1 January of year 1 was a Monday
}

TEST(DateLabel, BothLanguagesAcrossLeapAndCommonYears) {
  const struct {
    int year;
    int dayNumber;
    const char* english;
    const char* russian;
  } cases[] = {
      {2025, 256, "13 Sep, Sat", "13 сен, Сб"}, {2024, 256, "12 Sep, Thu", "12 сен, Чт"},
      {2024, 60, "29 Feb, Thu", "29 фев, Чт"},  {2025, 60, "1 Mar, Sat", "1 мар, Сб"},
      {2026, 1, "1 Jan, Thu", "1 янв, Чт"},     {2028, 366, "31 Dec, Sun", "31 дек, Вс"},
      {2025, 8, "8 Jan, Wed", "8 янв, Ср"},     {2025, 64, "5 Mar, Wed", "5 мар, Ср"},
      {2025, 32, "1 Feb, Sat", "1 фев, Сб"},    {2024, 366, "31 Dec, Tue", "31 дек, Вт"},
      {2025, 365, "31 Dec, Wed", "31 дек, Ср"}, {2000, 60, "29 Feb, Tue", "29 фев, Вт"},
      {1900, 60, "1 Mar, Thu", "1 мар, Чт"},    {2100, 60, "1 Mar, Mon", "1 мар, Пн"},
      {2025, 94, "4 Apr, Fri", "4 апр, Пт"},    {2025, 121, "1 May, Thu", "1 мая, Чт"},
      {2025, 166, "15 Jun, Sun", "15 июн, Вс"}, {2025, 196, "15 Jul, Tue", "15 июл, Вт"},
      {2025, 227, "15 Aug, Fri", "15 авг, Пт"}, {2025, 288, "15 Oct, Wed", "15 окт, Ср"},
      {2025, 319, "15 Nov, Sat", "15 ноя, Сб"}, {2025, 19, "19 Jan, Sun", "19 янв, Вс"},
      {2025, 20, "20 Jan, Mon", "20 янв, Пн"},
  };
  for (const auto& c : cases) {
    const catalogue::YearCalendar calendar = BuildYearCalendar(c.year);
    // Stops before the index below could run past the days of a common year, as day 366 would.
    ASSERT_LE(c.dayNumber, calendar.DayCount);
    const catalogue::SerialDay serial = calendar.DayDates[c.dayNumber - 1];
    EXPECT_EQ(DateLabel(serial, 1), c.english) << c.year << " day " << c.dayNumber;
    // The table is written in UTF-8 while the labels are Windows-1251 bytes, so the expected text
    // is converted first.
    EXPECT_EQ(DateLabel(serial, 0), Cp1251(c.russian)) << c.year << " day " << c.dayNumber;
  }
}

TEST(DateLabel, EveryLanguageButOneIsRussian) {
  const catalogue::SerialDay serial = BuildYearCalendar(2025).DayDates[255];
  for (int language : {0, 2, -1, 100}) EXPECT_EQ(DateLabel(serial, language), "13 \xF1\xE5\xED, \xD1\xE1");
}

}  // namespace
