// SPDX-License-Identifier: MIT
// The group selector's texts and the day list's lines and tab stops.
#include "catalogue/group_view.h"

#include <gtest/gtest.h>

#include "catalogue/day_file.h"
#include "tests/catalogue/utf8_to_cp1251.h"

namespace {

using catalogue::Catalogue;
using catalogue::DayListTexts;
using testing_cp1251::Cp1251;

// Expected values written out here, so that a changed constant in the program is noticed. Each
// long stop is its short one less 11: 18 and 7, 39 and 28, 85 and 74.
const std::vector<int> kShort = {18, 39, 85};
const std::vector<int> kLong = {7, 28, 74};

// The first group covers the ways a text can divide: both halves, no "#", a second "#" that
// belongs to the English half, and an empty half on either side. The second group has a name but
// no days.
Catalogue OrlimetSample() {
  Catalogue catalogue;
  catalogue.GroupNames = {"Orlimet", Cp1251("Дни заядлых математиков#Crazy mathematicians' days")};
  catalogue.Groups = {{{8, Cp1251("День Байта!!!#It's the Byte day!!!")},
                       {64, "Itanium, Hammer, etc..."},
                       {256, Cp1251("ВСЕМИРНЫЙ ДЕНЬ ПРОГРАММИСТА!!!#The WORLD PROGRAMMERS' DAY!!!")},
                       {300, "A#B#C"},
                       {301, "#only English"},
                       {302, "only Russian#"}},
                      {}};
  return catalogue;
}

TEST(GroupView, TabStopConstants) {
  EXPECT_EQ(catalogue::ShortListTabStops, kShort);
  EXPECT_EQ(catalogue::LongListTabStops, kLong);
}

TEST(GroupView, GroupNamesInEitherLanguage) {
  const Catalogue catalogue = OrlimetSample();
  EXPECT_EQ(catalogue::GroupSelectorTexts(catalogue, 1),
            (std::vector<std::string>{"Orlimet", "Crazy mathematicians' days"}));
  const std::vector<std::string> russian = {"Orlimet", Cp1251("Дни заядлых математиков")};
  // Only 1 selects English; 0 and numbers outside the two languages give the Russian half.
  for (int language : {0, -1, 2}) EXPECT_EQ(catalogue::GroupSelectorTexts(catalogue, language), russian);
  EXPECT_TRUE(catalogue::GroupSelectorTexts(Catalogue{}, 1).empty());
}

TEST(GroupView, DayLinesInEnglishAndRussian) {
  const Catalogue catalogue = OrlimetSample();
  const catalogue::YearCalendar year2025 = catalogue::BuildYearCalendar(2025);
  // Every line starts with a tab, so day, date and text each follow a tab of their own, matching
  // the three tab stops. In 2025 day 64 is 31 + 28 + 5, the 5th of March. Day 302 has an empty
  // English half and keeps its last tab.
  const std::vector<std::string> english = {
      "\t8\t8 Jan, Wed\tIt's the Byte day!!!",
      "\t64\t5 Mar, Wed\tItanium, Hammer, etc...",
      "\t256\t13 Sep, Sat\tThe WORLD PROGRAMMERS' DAY!!!",
      "\t300\t27 Oct, Mon\tB#C",
      "\t301\t28 Oct, Tue\tonly English",
      "\t302\t29 Oct, Wed\t",
  };
  const std::vector<std::string> russian = {
      Cp1251("\t8\t8 янв, Ср\tДень Байта!!!"),
      Cp1251("\t64\t5 мар, Ср\tItanium, Hammer, etc..."),
      Cp1251("\t256\t13 сен, Сб\tВСЕМИРНЫЙ ДЕНЬ ПРОГРАММИСТА!!!"),
      Cp1251("\t300\t27 окт, Пн\tA"),
      Cp1251("\t301\t28 окт, Вт\t"),
      Cp1251("\t302\t29 окт, Ср\tonly Russian"),
  };
  EXPECT_EQ(DayListTexts(catalogue, year2025, 0, 1).lines, english);
  for (int language : {0, -1, 2}) EXPECT_EQ(DayListTexts(catalogue, year2025, 0, language).lines, russian);
}

TEST(GroupView, DatesFollowTheCalendarYear) {
  const Catalogue catalogue = OrlimetSample();
  // The leap day moves later dates back by one: 243 days precede September in 2025, so day 256 is
  // the 13th, but 244 precede it in 2024, which makes it the 12th.
  EXPECT_EQ(DayListTexts(catalogue, catalogue::BuildYearCalendar(2024), 0, 1).lines[2],
            "\t256\t12 Sep, Thu\tThe WORLD PROGRAMMERS' DAY!!!");
}

TEST(GroupView, TwentyLinesOrFewerGetTheShortStops) {
  const catalogue::YearCalendar calendar = catalogue::BuildYearCalendar(2025);
  // The counts stand on both sides of the limit: 20 lines still get the short stops, 21 are the
  // first to get the long ones. A count of 0 checks that an empty group gives no lines and the
  // short stops.
  for (const auto& [count, stops] :
       {std::pair{0, kShort}, {1, kShort}, {20, kShort}, {21, kLong}, {23, kLong}}) {
    Catalogue catalogue;
    catalogue.GroupNames = {"G"};
    catalogue.Groups.resize(1);
    for (int day = 1; day <= count; ++day) catalogue.Groups[0].push_back({day, "x"});
    const catalogue::DayListView view = DayListTexts(catalogue, calendar, 0, 0);
    EXPECT_EQ(view.lines.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(view.tabStops, stops) << count << " lines";
  }
}

TEST(GroupView, TheSelectedGroupIsListed) {
  Catalogue catalogue = OrlimetSample();
  // Fills the group that is empty in the sample, so lines from the first group would show up as a
  // wrong result. Day 45 is 31 + 14, the 14th of February.
  catalogue.Groups[1] = {{45, Cp1251("tg1° = ровно#tg1° = exactly")}};
  const catalogue::DayListView view = DayListTexts(catalogue, catalogue::BuildYearCalendar(2025), 1, 1);
  EXPECT_EQ(view.lines, std::vector<std::string>{"\t45\t14 Feb, Fri\t" + Cp1251("tg1° = exactly")});
  EXPECT_EQ(view.tabStops, kShort);
}

// The built-in default as the program shows it at first start, in 2025.
TEST(GroupView, TheDefaultDayFile) {
  const catalogue::YearCalendar calendar = catalogue::BuildYearCalendar(2025);
  // The calendar is built first because loading takes the year's number of days.
  const Catalogue catalogue =
      catalogue::LoadCatalogueFromBytes(catalogue::DefaultDayFile(), calendar.DayCount);
  ASSERT_EQ(catalogue.Groups.size(), 2u);
  // The default file's language lines are commented out, so the language is 0, Russian. The
  // English texts below come from passing 1 explicitly.
  EXPECT_EQ(catalogue.UiLanguage, 0);
  EXPECT_EQ(catalogue::GroupSelectorTexts(catalogue, 1),
            (std::vector<std::string>{"Orlimet", "Crazy mathematicians' days"}));
  const catalogue::DayListView orlimet = DayListTexts(catalogue, calendar, 0, 1);
  const catalogue::DayListView mathematicians = DayListTexts(catalogue, calendar, 1, 1);
  // The two default groups fall on either side of the limit: 23 lines take the long stops, exactly
  // 20 the short ones.
  EXPECT_EQ(orlimet.lines.size(), 23u);
  EXPECT_EQ(orlimet.tabStops, kLong);
  EXPECT_EQ(mathematicians.lines.size(), 20u);
  EXPECT_EQ(mathematicians.tabStops, kShort);
  EXPECT_EQ(orlimet.lines[0], "\t1\t1 Jan, Wed\tZero power (after active celebrating ;-))");
  EXPECT_EQ(orlimet.lines[3], "\t8\t8 Jan, Wed\tIt's the Byte day!!!");
  // Index 8 is day 64, after 1, 2, 4, 8, 16, 25, 30 and 32. Its text has no "#", so only the date
  // changes with the language.
  EXPECT_EQ(DayListTexts(catalogue, calendar, 0, 0).lines[8],
            "\t64\t5 " + Cp1251("мар, Ср") + "\tItanium, Hammer, etc...");
  EXPECT_EQ(mathematicians.lines.back(), "\t153\t2 Jun, Mon\tArmstrong number (153=numerals' cubes sum)");
}

// The days from today on: a table over the year's start, a leap day, the
// last days of December and on into the next year with that year's calendar
// (day 366 only in a leap year), in both languages, several groups in order.
TEST(UpcomingDays, FromTodayToDaysAheadAcrossTheYearsEnd) {
  const auto On = catalogue::DateToSerial;
  Catalogue catalogue;
  catalogue.GroupNames = {Cp1251("Байт#Byte"), "Math"};
  // Days 60, 361, 365 and 366 are here because their dates or their existence depend on the year:
  // day 60 is 29 February in 2024 but 1 March in 2025, and day 361 is 26 or 27 December.
  catalogue.Groups = {
      {{1, "One"}, {8, Cp1251("День Байта#Byte day")}, {60, "Sixty"}, {365, "Last"}, {366, "Leap"}},
      {{2, "Two"}, {8, "Eight"}, {59, "Fifty-nine"}, {361, "Late"}}};
  const struct {
    const char* title;
    catalogue::SerialDay from;
    // Counted after the first day, which is itself included: 0 lists one date, and 7 from 1
    // January reaches 8 January. 366 from 31 December 2027 ends on 31 December 2028, but from 31
    // December 2024 it reaches 1 January 2026.
    std::int32_t daysAhead;
    int language;
    // Date, day number, group name and text, parted by tabs. Lines go by date first and then by
    // group order, so on 8 January "Byte" comes before "Math". Dates without an entry give no
    // line.
    std::vector<std::string> lines;
  } cases[] = {
      {"the first week",
       On(2025, 1, 1),
       7,
       1,
       {"2025-01-01\t1\tByte\tOne", "2025-01-02\t2\tMath\tTwo", "2025-01-08\t8\tByte\tByte day",
        "2025-01-08\t8\tMath\tEight"}},
      {"today only",
       On(2025, 1, 8),
       0,
       0,
       {Cp1251("2025-01-08\t8\tБайт\tДень Байта"), Cp1251("2025-01-08\t8\tMath\tEight")}},
      {"a day with nothing", On(2025, 1, 9), 0, 1, {}},
      {"over a leap day",
       On(2024, 2, 28),
       1,
       1,
       {"2024-02-28\t59\tMath\tFifty-nine", "2024-02-29\t60\tByte\tSixty"}},
      {"the same days in a common year",
       On(2025, 2, 28),
       1,
       1,
       {"2025-02-28\t59\tMath\tFifty-nine", "2025-03-01\t60\tByte\tSixty"}},
      {"a common year ends at 365, then the new year's days",
       On(2026, 12, 28),
       7,
       1,
       {"2026-12-31\t365\tByte\tLast", "2027-01-01\t1\tByte\tOne", "2027-01-02\t2\tMath\tTwo"}},
      {"a leap year ends at 366",
       On(2024, 12, 26),
       6,
       1,
       {"2024-12-26\t361\tMath\tLate", "2024-12-30\t365\tByte\tLast", "2024-12-31\t366\tByte\tLeap",
        "2025-01-01\t1\tByte\tOne"}},
      {"a whole leap year ahead",
       On(2027, 12, 31),
       366,
       1,
       {"2027-12-31\t365\tByte\tLast", "2028-01-01\t1\tByte\tOne", "2028-01-02\t2\tMath\tTwo",
        "2028-01-08\t8\tByte\tByte day", "2028-01-08\t8\tMath\tEight", "2028-02-28\t59\tMath\tFifty-nine",
        "2028-02-29\t60\tByte\tSixty", "2028-12-26\t361\tMath\tLate", "2028-12-30\t365\tByte\tLast",
        "2028-12-31\t366\tByte\tLeap"}},
      {"from the last leap day over a common year into the third",
       On(2024, 12, 31),
       366,
       1,
       {"2024-12-31\t366\tByte\tLeap", "2025-01-01\t1\tByte\tOne", "2025-01-02\t2\tMath\tTwo",
        "2025-01-08\t8\tByte\tByte day", "2025-01-08\t8\tMath\tEight", "2025-02-28\t59\tMath\tFifty-nine",
        "2025-03-01\t60\tByte\tSixty", "2025-12-27\t361\tMath\tLate", "2025-12-31\t365\tByte\tLast",
        "2026-01-01\t1\tByte\tOne"}},
      {"the calendar's last day ends it", On(9999, 12, 31), 7, 1, {"9999-12-31\t365\tByte\tLast"}},
  };
  for (const auto& c : cases) {
    // The whole list is compared, so a missing, extra or misplaced line fails the row. In the last
    // row the range would pass 31 December 9999, and the list must simply end there.
    EXPECT_EQ(catalogue::UpcomingDayLines(catalogue, c.from, c.daysAhead, c.language), c.lines) << c.title;
  }
}

}  // namespace
