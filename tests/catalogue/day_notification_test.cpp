// SPDX-License-Identifier: MIT
// The desktop note of a day: which days it lists, in which words.
#include "catalogue/day_notification.h"

#include <gtest/gtest.h>

#include "catalogue/day_file.h"
#include "tests/catalogue/utf8_to_cp1251.h"

namespace {

using testing_cp1251::Cp1251;

// One date and language per row. A day listed in several groups gives a single note with one line
// per group, in group order; a day listed in none gives no note.
TEST(DayNotification, TheDaysOfTheDateWithTheirGroups) {
  catalogue::Catalogue days;
  // Names and texts without a "#", such as "Math" and "Eight", read the same in both languages.
  // The third group has a name but no days, so it must add no line.
  days.GroupNames = {Cp1251("Байт#Byte"), "Math", "Empty"};
  days.Groups = {{{8, Cp1251("День Байта#Byte day")}, {366, "Leap"}}, {{8, "Eight"}, {9, "Nine"}}, {}};
  const auto On = catalogue::DateToSerial;
  const struct {
    const char* title;
    catalogue::SerialDay date;
    int language;
    // Empty where no note is due: 31 December 2027 is day 365, which no group lists, and the entry
    // for 366 must not stand in for it.
    std::optional<catalogue::DayNotification> note;
  } cases[] = {
      {"two groups", On(2027, 1, 8), catalogue::kEnglish,
       catalogue::DayNotification{"Today is day 8 (8 Jan, Fri)", {"Byte: Byte day", "Math: Eight"}}},
      {"in Russian", On(2027, 1, 8), catalogue::kRussian,
       catalogue::DayNotification{Cp1251("Сегодня день 8 (8 янв, Пт)"),
                                  {Cp1251("Байт: День Байта"), "Math: Eight"}}},
      {"one group", On(2027, 1, 9), catalogue::kEnglish,
       catalogue::DayNotification{"Today is day 9 (9 Jan, Sat)", {"Math: Nine"}}},
      {"an ordinary day", On(2027, 1, 10), catalogue::kEnglish, std::nullopt},
      {"day 366 of a leap year", On(2028, 12, 31), catalogue::kEnglish,
       catalogue::DayNotification{"Today is day 366 (31 Dec, Sun)", {"Byte: Leap"}}},
      {"31 December of a common year is day 365", On(2027, 12, 31), catalogue::kEnglish, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<catalogue::DayNotification> note =
        catalogue::NotificationOfDay(days, c.date, c.language);
    // Stops on a mismatch, because the checks below read both values.
    ASSERT_EQ(note.has_value(), c.note.has_value()) << c.title;
    if (!note) continue;
    EXPECT_EQ(note->summary, c.note->summary) << c.title;
    EXPECT_EQ(note->lines, c.note->lines) << c.title;
  }
}

}  // namespace
