// SPDX-License-Identifier: MIT
// Loading the day file into groups: the default file, the loader's edge
// cases, FindKeyValue's rule, and the one-pass scan checked against the
// day-number scan that it replaces.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_builder.h"
#include "catalogue/day_file.h"
#include "catalogue/profile_reader.h"
#include "tests/support/temporary_folder.h"

namespace catalogue {
namespace {

using namespace std::string_literals;
using Days = std::vector<std::pair<int, std::string>>;

// Flattens a group to plain pairs of day and text in the group's own order, so a comparison with
// == catches a wrong order as well as wrong content.
Days DaysOf(const TDaysGroup& group) {
  Days days;
  for (const TDaysItem& item : group) days.emplace_back(item.Day, item.Text);
  return days;
}

TEST(DefaultDayFile, LoadsTwoGroupsInRussian) {
  // The whole file goes in as one block of bytes. The expected names are written as bytes because
  // the loader keeps a name undivided: both language halves stay in it, joined by the '#'.
  const Catalogue loaded = LoadCatalogueFromBytes(DefaultDayFile(), 365);
  EXPECT_EQ(loaded.GroupNames, (std::vector<std::string>{"Orlimet",
                                                         "\xC4\xED\xE8 \xE7\xE0\xFF\xE4\xEB\xFB\xF5 "
                                                         "\xEC\xE0\xF2\xE5\xEC\xE0\xF2\xE8\xEA\xEE\xE2#Crazy "
                                                         "mathematicians' days"}));
  // ASSERT, since the lines below index both groups and must not run when one is absent.
  ASSERT_EQ(loaded.Groups.size(), 2u);
  EXPECT_EQ(loaded.Groups[0].size(), 23u);
  EXPECT_EQ(loaded.Groups[1].size(), 20u);
  EXPECT_EQ(loaded.UiLanguage, 0);
  std::vector<int> orlimetDays;
  for (const TDaysItem& item : loaded.Groups[0]) orlimetDays.push_back(item.Day);
  EXPECT_EQ(orlimetDays, (std::vector<int>{1,  2,   4,   8,   16,  25,  30,  32,  64,  80,  86, 95,
                                           98, 110, 119, 128, 133, 166, 256, 266, 286, 300, 333}));
  // The days ascend, so back() is the highest day. Only the two ends of its text are compared; a
  // text shorter than four bytes would make size() - 4 wrap round and substr throw, which also
  // fails the test.
  const std::string& day153 = loaded.Groups[1].back().Text;
  EXPECT_EQ(loaded.Groups[1].back().Day, 153);
  EXPECT_EQ(day153.substr(0, 5), "\xD7\xE8\xF1\xEB\xEE");
  EXPECT_EQ(day153.substr(day153.size() - 4), "sum)");
  // Index 8 is day 64, the ninth in the list above.
  EXPECT_EQ(loaded.Groups[0][8].Text, "Itanium, Hammer, etc...");
}

struct LoadCase {
  // Also becomes the test's name below, so it must be unique and hold only letters, digits or
  // underscores.
  const char* title;
  // A std::string rather than a C string, so that a case can carry a NUL and the bytes after it,
  // as NulInValue does with the s suffix.
  std::string bytes;
  std::int32_t dayCount;
  std::vector<std::string> names;
  // Runs parallel to names: one entry a group, in file order, and an empty one for a group without
  // days.
  std::vector<Days> groups;
  int uiLanguage;
};

class LoadCases : public testing::TestWithParam<LoadCase> {};

// EXPECT throughout, so one run of a case shows every part that differs: names, days and language.
TEST_P(LoadCases, Catalogue) {
  const LoadCase& c = GetParam();
  const Catalogue loaded = LoadCatalogueFromBytes(c.bytes, c.dayCount);
  EXPECT_EQ(loaded.GroupNames, c.names);
  std::vector<Days> groups;
  for (const TDaysGroup& group : loaded.Groups) groups.push_back(DaysOf(group));
  EXPECT_EQ(groups, c.groups);
  EXPECT_EQ(loaded.UiLanguage, c.uiLanguage);
}

// Two cases need tracing. In DefaultLanguageTwice the first section is taken out as the language
// section and the second stays as a group, but lines are found by name, so the group gets
// "Language=English", which is no day, and 8=X is never seen. In LanguageFromTheFirstCaseVariant
// only the exact spelling is taken out of the names, yet the value comes from the first section
// matching in any case, which says Russian, hence 0.
const LoadCase kLoadCases[] = {
    {"EnglishAfterTheGroups",
     "[B]\r\n1=b\r\n[A]\r\n2=a\r\n[DefaultLanguage]\r\nLanguage=English",
     365,
     {"B", "A"},
     {{{1, "b"}}, {{2, "a"}}},
     1},
    {"EnglishInLowerCase", "[DefaultLanguage]\r\nLanguage=english\r\n[A]\r\n", 365, {"A"}, {{}}, 0},
    {"NoLanguageKey", "[DefaultLanguage]\r\nX=English\r\n[A]\r\n", 365, {"A"}, {{}}, 0},
    {"QuotedEnglish", "[DefaultLanguage]\r\nLanguage = \"English\"\r\n[A]\r\n", 365, {"A"}, {{}}, 1},
    {"DefaultLanguageTwice",
     "[DefaultLanguage]\r\nLanguage=English\r\n[DefaultLanguage]\r\n8=X\r\n",
     365,
     {"DefaultLanguage"},
     {{}},  // the second one shows the first one's lines
     1},
    {"DefaultLanguageInLowerCaseIsAGroup",
     "[defaultlanguage]\r\nLanguage=English\r\n8=X\r\n",
     365,
     {"defaultlanguage"},
     {{{8, "X"}}},
     0},
    {"LanguageFromTheFirstCaseVariant",
     "[defaultLanguage]\r\nLanguage=Russian\r\n[DefaultLanguage]\r\nLanguage=English\r\n",
     365,
     {"defaultLanguage"},
     {{}},
     0},
    {"AscendingWhateverTheOrder", "[A]\r\n5=B\r\n3=A\r\n", 365, {"A"}, {{{3, "A"}, {5, "B"}}}, 0},
    {"EmptyFirstEntryLeavesDayUndefined", "[A]\r\n8=\r\n8=B\r\n9=C\r\n", 365, {"A"}, {{{9, "C"}}}, 0},
    {"FirstEntryCounts", "[A]\r\n8=A\r\n8=B\r\n", 365, {"A"}, {{{8, "A"}}}, 0},
    {"Day366InCommonYear", "[A]\r\n365=L\r\n366=X\r\n", 365, {"A"}, {{{365, "L"}}}, 0},
    {"Day366InLeapYear", "[A]\r\n365=L\r\n366=X\r\n", 366, {"A"}, {{{365, "L"}, {366, "X"}}}, 0},
    {"NoDayKeys",
     "[A]\r\n0=a\r\n367=b\r\n-8=c\r\n08=d\r\n+8=e\r\n8x=f\r\n80 =g\r\n 8\t=h\r\n",
     366,
     {"A"},
     {{{8, "h"}, {80, "g"}}},
     0},
    // Ten digits or more are no day, even where they would wrap round to one.
    {"KeysOfTenDigits",
     "[A]\r\n4294967297=w\r\n4294967298=x\r\n0000000002=y\r\n3=z\r\n",
     366,
     {"A"},
     {{{3, "z"}}},
     0},
    {"ValuesWithEqualsAndHash", "[A]\r\n153=a=b#c=d ;e\r\n", 365, {"A"}, {{{153, "a=b#c=d ;e"}}}, 0},
    {"CommentOnlySection", "[A]\r\n;8=X\r\n; 9=Y\r\n", 365, {"A"}, {{}}, 0},
    {"OneSectionOnly", "[A]", 365, {"A"}, {{}}, 0},
    {"OnlyDefaultLanguage", "[DefaultLanguage]\r\nLanguage=English\r\n", 365, {}, {}, 1},
    {"EmptyFile", "", 365, {}, {}, 0},
    {"LinesBeforeTheFirstHeader", "8=X\r\n", 365, {}, {}, 0},
    {"CaseVariantsShowTheFirst",
     "[Foo]\r\n1=a\r\n[foo]\r\n2=b\r\n",
     365,
     {"Foo", "foo"},
     {{{1, "a"}}, {{1, "a"}}},
     0},
    {"NulInValue", "[A]\r\n8=AB\0CD\r\n"s, 365, {"A"}, {{{8, "AB"}}}, 0},
    {"Utf8BomValue", "\xEF\xBB\xBF[A]\r\n8=Байт\r\n", 365, {"A"}, {{{8, "\xC1\xE0\xE9\xF2"}}}, 0},
};

INSTANTIATE_TEST_SUITE_P(Loader, LoadCases, testing::ValuesIn(kLoadCases),
                         [](const testing::TestParamInfo<LoadCase>& info) { return info.param.title; });

struct FindCase {
  std::vector<std::string> lines;
  std::string key;
  // Empty both when no line has the key and when the first line that has it holds no text; the two
  // cannot be told apart.
  std::string value;
};

// The key must match whole, the first matching line decides even if its value is empty, and the
// value starts after the first '='. Case is ignored for ASCII letters only: 0xC0 and 0xE0 differ
// by 0x20, as "A" and "a" do, and still count as different keys.
TEST(FindKeyValue, Rule) {
  const FindCase cases[] = {
      {{"8=A"}, "8", "A"},   {{"80=A", "8=B"}, "8", "B"},
      {{"08=A"}, "8", ""},   {{"8=", "8=B"}, "8", ""},
      {{"Ab=x"}, "aB", "x"}, {{"\xC0=x"}, "\xE0", ""},
      {{"8"}, "8", ""},      {{"8=a=b"}, "8", "a=b"},
      {{"=x"}, "", ""},      {{}, "8", ""},
  };
  for (const FindCase& c : cases) EXPECT_EQ(FindKeyValue(c.lines, c.key), c.value) << c.key;
}

// The day-number scan: every day 1 to dayCount looked up with FindKeyValue.
Catalogue ScanByDayNumber(std::string_view bytes, std::int32_t dayCount) {
  const ProfileReader reader(bytes);
  Catalogue catalogue;
  catalogue.GroupNames = reader.SectionNames();
  // An exact, case-sensitive match, so "defaultlanguage" remains a group. Only this first match is
  // erased below; a second one stays in the list.
  auto special = std::find(catalogue.GroupNames.begin(), catalogue.GroupNames.end(), "DefaultLanguage");
  if (special != catalogue.GroupNames.end()) {
    catalogue.UiLanguage = reader.LanguageValue() == "English" ? 1 : 0;
    catalogue.GroupNames.erase(special);
  }
  for (const std::string& name : catalogue.GroupNames) {
    // Looked up by name, not by position, so a repeated name or a case variant gets the first
    // section's lines again.
    const std::vector<std::string> lines = reader.SectionLines(name);
    TDaysGroup group;
    // Counting up gives ascending days whatever the order of the lines. to_string writes no sign
    // or leading zero, so keys such as "+8" and "08" can never match.
    for (std::int32_t day = 1; day <= dayCount; ++day) {
      std::string value = FindKeyValue(lines, std::to_string(day));
      if (!value.empty()) group.push_back(TDaysItem{day, value});
    }
    catalogue.Groups.push_back(group);
  }
  return catalogue;
}

// The slow scan is the reference for two fast ways, the whole file at once and the file fed in
// small pieces, each in a common and a leap year.
TEST(OnePassScan, EqualsTheDayNumberScanOnRandomFiles) {
  // The pieces are few so that headers and keys often collide within a file. The literal with the
  // NUL is split before "4=q" because "\04" would be read as a single octal escape.
  const std::string pieces[] = {"[A]",
                                "[a]",
                                "[B]",
                                "[DefaultLanguage]",
                                "Language=English",
                                "8=X",
                                "8=",
                                "08=Y",
                                "+8=Z",
                                "365=E",
                                "366=L",
                                "367=M",
                                "0=N",
                                " 12 = t ",
                                "12=u",
                                "1=a=b",
                                "x=y",
                                ";3=c",
                                "3",
                                "3=#d",
                                "[C",
                                "\0"
                                "4=q"s,
                                "4=r\0s"s,
                                "[]",
                                "5=\xC0"};
  const std::size_t pieceCount = std::size(pieces);
  // A fixed seed, with values taken by %, makes the same files on every run, so a failure can be
  // repeated.
  std::mt19937 random(12345);
  for (int round = 0; round < 400; ++round) {
    std::string file;
    const int lineCount = static_cast<int>(random() % 30);
    for (int i = 0; i < lineCount; ++i) {
      // About one line in seven is a random day from 1 to 370, which also reaches past the end of
      // both years.
      const std::string piece =
          (random() % 7 == 0) ? std::to_string(random() % 370 + 1) + "=v" : pieces[random() % pieceCount];
      const char* const ends[] = {"\r\n", "\n", "\r"};
      file += piece + ends[random() % 3];
    }
    // Puts a NUL inside a value in every file and keeps the file from being empty even when
    // lineCount is 0.
    file += "4=r"s + '\0' + "s\n";
    for (std::int32_t dayCount : {365, 366}) {
      const Catalogue fast = LoadCatalogueFromBytes(file, dayCount);
      const Catalogue slow = ScanByDayNumber(file, dayCount);
      ASSERT_EQ(fast.GroupNames, slow.GroupNames) << file;
      ASSERT_EQ(fast.UiLanguage, slow.UiLanguage) << file;
      // Checked before the loop, which indexes both lists by the same g.
      ASSERT_EQ(fast.Groups.size(), slow.Groups.size());
      for (std::size_t g = 0; g < fast.Groups.size(); ++g)
        ASSERT_EQ(DaysOf(fast.Groups[g]), DaysOf(slow.Groups[g])) << file;
      // As read from a file: in pieces that split lines (and CR LF) anywhere.
      catalogue::CatalogueBuilder builder(dayCount);
      // Pieces are 1 to 9 bytes long, so the 17 bytes of "[DefaultLanguage]" always span at least
      // two. substr shortens the last piece, and at may then pass the end, which stops the loop.
      for (std::size_t at = 0; at < file.size();) {
        const std::size_t length = 1 + random() % 9;
        builder.Feed(std::string_view(file).substr(at, length));
        at += length;
      }
      const Catalogue pieced = builder.Finish();
      ASSERT_EQ(pieced.GroupNames, slow.GroupNames) << file;
      ASSERT_EQ(pieced.UiLanguage, slow.UiLanguage) << file;
      ASSERT_EQ(pieced.Groups.size(), slow.Groups.size());
      for (std::size_t g = 0; g < pieced.Groups.size(); ++g)
        ASSERT_EQ(DaysOf(pieced.Groups[g]), DaysOf(slow.Groups[g])) << file;
    }
  }
}

TEST(OnePassScan, EqualsTheDayNumberScanAtTheSectionLimit) {
  std::string file = "[A]\r\n";
  // About 19 characters a line over 2000 lines make some 38,000, past the 32,767-character limit
  // of a section. Keys run from 0 to 399 five times, with values of 0 to 29 letters: day 30 first
  // comes with an empty value at i = 30, so it stays undefined although i = 430 gives it ten
  // letters.
  for (int i = 0; i < 2000; ++i) file += std::to_string(i % 400) + "=" + std::string(i % 30, 'w') + "\r\n";
  const Catalogue fast = LoadCatalogueFromBytes(file, 366);
  const Catalogue slow = ScanByDayNumber(file, 366);
  ASSERT_EQ(fast.Groups.size(), 1u);
  EXPECT_EQ(DaysOf(fast.Groups[0]), DaysOf(slow.Groups[0]));
}

class LoadFromFile : public testing::Test {
 protected:
  // Must stay declared before folder_, whose initializer reads it; members are initialized in
  // order of declaration.
  test_support::TemporaryFolder temporary_;
  std::string folder_ = temporary_.Text();
};

TEST_F(LoadFromFile, ReadsTheFileOnce) {
  const std::string bytes = "[A]\r\n8=X\r\n[DefaultLanguage]\r\nLanguage=English";
  // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
  // closed before LoadCatalogue opens it.
  std::ofstream(folder_ + "/days.ini", std::ios::binary) << bytes;
  const Catalogue loaded = LoadCatalogue(folder_ + "/days.ini", 365);
  EXPECT_EQ(loaded.GroupNames, std::vector<std::string>{"A"});
  ASSERT_EQ(loaded.Groups.size(), 1u);
  EXPECT_EQ(DaysOf(loaded.Groups[0]), (Days{{8, "X"}}));
  EXPECT_EQ(loaded.UiLanguage, 1);
}

// Neither path can be read as a file: days.ini is never made and sub is a folder. The loader gives
// no error for them, just the same empty catalogue as for an empty file.
TEST_F(LoadFromFile, MissingFileOrFolderGivesEmptyCatalogue) {
  ASSERT_TRUE(std::filesystem::create_directory(std::filesystem::u8path(folder_ + "/sub")));
  for (const std::string& path : {folder_ + "/days.ini", folder_ + "/sub"}) {
    const Catalogue loaded = LoadCatalogue(path, 365);
    EXPECT_TRUE(loaded.GroupNames.empty()) << path;
    EXPECT_TRUE(loaded.Groups.empty()) << path;
    EXPECT_EQ(loaded.UiLanguage, 0);
  }
}

}  // namespace
}  // namespace catalogue
