// The group selector's texts and the day list's lines and tab stops.
#include "catalogue/group_view.h"

#include <gtest/gtest.h>

#include "catalogue/day_file.h"
#include "tests/catalogue/utf8_to_cp1251.h"

namespace {

using catalogue::Catalogue;
using catalogue::DayListTexts;
using testing_cp1251::Cp1251;

const std::vector<int> kShort = {18, 39, 85};
const std::vector<int> kLong = {7, 28, 74};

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
  for (int language : {0, -1, 2}) EXPECT_EQ(catalogue::GroupSelectorTexts(catalogue, language), russian);
  EXPECT_TRUE(catalogue::GroupSelectorTexts(Catalogue{}, 1).empty());
}

TEST(GroupView, DayLinesInEnglishAndRussian) {
  const Catalogue catalogue = OrlimetSample();
  const catalogue::YearCalendar year2025 = catalogue::BuildYearCalendar(2025);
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
  EXPECT_EQ(DayListTexts(catalogue, catalogue::BuildYearCalendar(2024), 0, 1).lines[2],
            "\t256\t12 Sep, Thu\tThe WORLD PROGRAMMERS' DAY!!!");
}

TEST(GroupView, TwentyLinesOrFewerGetTheShortStops) {
  const catalogue::YearCalendar calendar = catalogue::BuildYearCalendar(2025);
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
  catalogue.Groups[1] = {{45, Cp1251("tg1° = ровно#tg1° = exactly")}};
  const catalogue::DayListView view = DayListTexts(catalogue, catalogue::BuildYearCalendar(2025), 1, 1);
  EXPECT_EQ(view.lines, std::vector<std::string>{"\t45\t14 Feb, Fri\t" + Cp1251("tg1° = exactly")});
  EXPECT_EQ(view.tabStops, kShort);
}

// The built-in default as the program shows it at first start, in 2025.
TEST(GroupView, TheDefaultDayFile) {
  const catalogue::YearCalendar calendar = catalogue::BuildYearCalendar(2025);
  const Catalogue catalogue =
      catalogue::LoadCatalogueFromBytes(catalogue::DefaultDayFile(), calendar.DayCount);
  ASSERT_EQ(catalogue.Groups.size(), 2u);
  EXPECT_EQ(catalogue.UiLanguage, 0);
  EXPECT_EQ(catalogue::GroupSelectorTexts(catalogue, 1),
            (std::vector<std::string>{"Orlimet", "Crazy mathematicians' days"}));
  const catalogue::DayListView orlimet = DayListTexts(catalogue, calendar, 0, 1);
  const catalogue::DayListView mathematicians = DayListTexts(catalogue, calendar, 1, 1);
  EXPECT_EQ(orlimet.lines.size(), 23u);
  EXPECT_EQ(orlimet.tabStops, kLong);
  EXPECT_EQ(mathematicians.lines.size(), 20u);
  EXPECT_EQ(mathematicians.tabStops, kShort);
  EXPECT_EQ(orlimet.lines[0], "\t1\t1 Jan, Wed\tZero power (after active celebrating ;-))");
  EXPECT_EQ(orlimet.lines[3], "\t8\t8 Jan, Wed\tIt's the Byte day!!!");
  EXPECT_EQ(DayListTexts(catalogue, calendar, 0, 0).lines[8],
            "\t64\t5 " + Cp1251("мар, Ср") + "\tItanium, Hammer, etc...");
  EXPECT_EQ(mathematicians.lines.back(), "\t153\t2 Jun, Mon\tArmstrong number (153=numerals' cubes sum)");
}

}  // namespace
