// SPDX-License-Identifier: MIT
// The profile reader: line ends, blanks, comments, headers, NUL bytes,
// byte-order marks, the Language value and the 32,767-character limits.
#include "catalogue/profile_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace catalogue {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// Starts with the byte-order mark FF FE and then writes each unit low byte first, so u"A" becomes
// FF FE 41 00. A character outside the basic plane arrives as two units and is written as two
// pairs of bytes.
std::string Utf16Le(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// One file and what the reader must give for it: names is the whole list in file order and in the
// file's spelling, lines is the content of one section. Bytes holding a NUL need the s suffix,
// because a std::string built from a plain literal ends at its first NUL.
struct ReaderCase {
  const char* title;
  std::string bytes;
  Lines names;
  std::string section;  // looked up by this name
  Lines lines;
};

class ReaderCases : public testing::TestWithParam<ReaderCase> {};

// One reader answers both questions, so a case can show that they differ: "fOO" is in no name
// list, yet it reads the lines of the first of Foo, foo and FOO.
TEST_P(ReaderCases, NamesAndLines) {
  const ReaderCase& c = GetParam();
  const ProfileReader reader(c.bytes);
  EXPECT_EQ(reader.SectionNames(), c.names);
  EXPECT_EQ(reader.SectionLines(c.section), c.lines);
}

// Expected lines are in the returned form: blanks around key and value are gone and inner ones
// stay, so "10=  two  words  " gives "10=two  words". A header's name runs to its last bracket, so
// "[B]x] y" is B]x, while "[C" has none and stays an ordinary line of the section before it. The
// "\xA0" literals are split because a hex escape would swallow the 8 that follows. With a
// byte-order mark the text comes back in Windows-1251, with '?' for what that page lacks.
const ReaderCase kReaderCases[] = {
    {"LineEnds", "[A]\r\n1=a\n2=b\r3=c\r\r\n\n4=d", {"A"}, "A", {"1=a", "2=b", "3=c", "4=d"}},
    {"BlanksAroundKeyAndValue",
     "[A]\n \t\v\f 8 \t=\x1A X \r\n10=  two  words  \n",
     {"A"},
     "A",
     {"8=X", "10=two  words"}},
    {"NoBreakSpaceIsText",
     "[A]\n\xA0"
     "8=X\xA0\n",
     {"A"},
     "A",
     {"\xA0"
      "8=X\xA0"}},
    {"Comments",
     "; before\n[A]\n ;8=X\n8=X ;tail\n#9=Y\n//1=Z\n",
     {"A"},
     "A",
     {"8=X ;tail", "#9=Y", "//1=Z"}},
    {"LinesWithoutEquals", "[A]\n  just  text  \n8=\n=x\n", {"A"}, "A", {"just  text", "8=", "=x"}},
    {"HeaderNameToLastBracket",
     "[ A ] tail\n1=a\n[B]x] y\n2=b\n[C\n3=c\n",
     {"A", "B]x"},
     "B]x",
     {"2=b", "[C", "3=c"}},
    {"UnlistedSections", "1=a\n[]\n2=b\n[ \t]\n[D]\n3=c\n", {"D"}, "D", {"3=c"}},
    {"RepeatsAndCaseVariantsReadTheFirst",
     "[Foo]\n1=a\n[foo]\n2=b\n[FOO]\n3=c\n",
     {"Foo", "foo", "FOO"},
     "fOO",
     {"1=a"}},
    {"CyrillicIsNotFolded", "[\xC0]\n1=a\n[\xE0]\n2=b\n", {"\xC0", "\xE0"}, "\xE0", {"2=b"}},
    {"MissingSection", "[A]\n1=a\n", {"A"}, "B", {}},
    {"NulEndsValue", "[A]\n8=AB\0CD\n9=x\n"s, {"A"}, "A", {"8=AB", "9=x"}},
    {"NulEndsKeyAndLosesValue", "[A]\n8\0x=A\n9=x\n"s, {"A"}, "A", {"8", "9=x"}},
    {"NulEndsName", "[Fo\0o]\n1=a\n"s, {"Fo"}, "Fo", {"1=a"}},
    {"NulFirstLosesLine", "[A]\n\0 8=X\n9=Y\n"s, {"A"}, "A", {"9=Y"}},
    {"NoBomBytesUnchanged", "[\xEF\xBB]\n1=\xD0\x81\n", {"\xEF\xBB"}, "\xEF\xBB", {"1=\xD0\x81"}},
    {"Utf8BomConverted",
     "\xEF\xBB\xBF[Дни]\n1=Ёж €\n2=日\n3=\xFF\n",
     {"\xC4\xED\xE8"},
     "\xC4\xED\xE8",
     {"1=\xA8\xE6 \x88", "2=?", "3=?"}},
    {"Utf16LeBomConverted",
     Utf16Le(u"[Дни]\r\n1=Ё😀\r\n2=a\u0000b\r\n"),
     {"\xC4\xED\xE8"},
     "\xC4\xED\xE8",
     {"1=\xA8?", "2=a"}},
};

// The title becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Reader, ReaderCases, testing::ValuesIn(kReaderCases),
                         [](const testing::TestParamInfo<ReaderCase>& info) { return info.param.title; });

TEST(ProfileReader, EncodingIsReported) {
  EXPECT_EQ(ProfileReader("[A]").Encoding(), ProfileEncoding::Ansi);
  EXPECT_EQ(ProfileReader("\xEF\xBB\xBF[A]").Encoding(), ProfileEncoding::Utf8Bom);
  // The s suffix keeps the zero high bytes; a plain literal would end right after the "[".
  EXPECT_EQ(ProfileReader("\xFF\xFE[\0]\0"s).Encoding(), ProfileEncoding::Utf16LeBom);
}

TEST(ProfileReader, LinesKeepTheirFileLineNumbers) {
  const ProfileReader reader("; x\r\n\r\n[A]\r\n8=X\r\n\r\n9=Y");
  const ProfileSection* section = reader.FindSection("a");
  // Stops the test here, since the next lines read through the pointer.
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->headerLine, 3);
  ASSERT_EQ(section->lines.size(), 2u);
  EXPECT_EQ(section->lines[0].lineNumber, 4);
  EXPECT_EQ(section->lines[1].lineNumber, 6);
}

struct LanguageCase {
  const char* title;
  std::string bytes;
  std::string value;
};

class LanguageCases : public testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageCases, Value) {
  EXPECT_EQ(ProfileReader(GetParam().bytes).LanguageValue(), GetParam().value);
}

// One pair of quotes goes, and only when both ends carry the same sign: doubled quotes around
// English leave one pair, and a lone or mismatched quote stays. A line without "=" is passed over
// in the search for the key, but among real keys the first one counts. A value of 3000 characters
// is cut to 2047.
const LanguageCase kLanguageCases[] = {
    {"Plain", "[DefaultLanguage]\nLanguage=English", "English"},
    {"FoldedNamesAndBlanks", "[defaultLANGUAGE]\n  language  =  English  \n", "English"},
    {"DoubleQuotes", "[DefaultLanguage]\nLanguage= \"English\" ", "English"},
    {"SingleQuotes", "[DefaultLanguage]\nLanguage='En glish'", "En glish"},
    {"OnlyOnePairRemoved", "[DefaultLanguage]\nLanguage=\"\"English\"\"", "\"English\""},
    {"MismatchedQuotesStay", "[DefaultLanguage]\nLanguage=\"English'", "\"English'"},
    {"LoneQuoteStays", "[DefaultLanguage]\nLanguage=\"", "\""},
    {"EmptyQuotes", "[DefaultLanguage]\nLanguage=\"\"", ""},
    {"FirstKeyCounts", "[DefaultLanguage]\nLanguage=Russian\nLanguage=English", "Russian"},
    {"LineWithoutEqualsIsNoKey", "[DefaultLanguage]\nLanguage\nLanguage=English", "English"},
    {"FirstSectionCounts", "[DefaultLanguage]\nX=1\n[DefaultLanguage]\nLanguage=English", ""},
    {"CommentedOut", "[DefaultLanguage]\n;Language=English", ""},
    {"NoSection", "[Other]\nLanguage=English", ""},
    {"LongValueSeenThrough2047", "[DefaultLanguage]\nLanguage=" + std::string(3000, 'e'),
     std::string(2047, 'e')},
};

INSTANTIATE_TEST_SUITE_P(Reader, LanguageCases, testing::ValuesIn(kLanguageCases),
                         [](const testing::TestParamInfo<LanguageCase>& info) { return info.param.title; });

// n section headers whose names fill the name list to exactly `total` characters.
std::string HeadersFilling(std::size_t total, std::vector<std::string>& names) {
  std::string file;
  // Counts one character for the list itself; each name then adds its length plus one.
  std::size_t used = 1;
  int index = 0;
  while (used < total) {
    const std::size_t rest = total - used - 1;
    // Taking 99 only while more than 198 are left means at least 99 remain for the last name, so
    // resize never cuts into the number that keeps names distinct. For a total of 32,767 there are
    // 326 names of 99, which bring used to 32,601, and a last one of 165 that adds 166.
    const std::size_t length = rest <= 198 ? rest : 99;  // the last name takes what is left
    std::string name = "N" + std::to_string(index++);
    name.resize(length, 'x');
    used += name.size() + 1;
    names.push_back(name);
    file += "[" + name + "]\r\n";
  }
  return file;
}

TEST(ProfileReaderLimits, NameListFitsExactly) {
  std::vector<std::string> names;
  const std::string file = HeadersFilling(kProfileListLimit, names);
  EXPECT_EQ(ProfileReader(file).SectionNames(), names);
}

TEST(ProfileReaderLimits, NameOneOverIsDroppedWithEverythingAfter) {
  std::vector<std::string> names;
  std::string file = HeadersFilling(kProfileListLimit - 1, names);
  // One character is free here and a name needs its length plus one, so neither Tail (5) nor Z (2)
  // fits.
  file += "[Tail]\r\n[Z]\r\n8=X\r\n";
  const ProfileReader reader(file);
  EXPECT_EQ(reader.SectionNames(), names);
  // A section left out of the list can still be read by name.
  EXPECT_EQ(reader.SectionLines("Z"), Lines{"8=X"});
}

// Lines "k=xxx" that fill a section's buffer to exactly `total` characters.
Lines LinesFilling(std::size_t total) {
  Lines lines;
  // The same count as for names: one for the whole buffer, then each line's length plus one,
  // whatever line ends the file uses.
  std::size_t used = 1;
  while (used < total) {
    const std::size_t rest = total - used - 1;
    // At least 200 are always left for the last line, so its key and "=" survive the resize. For
    // 32,767 that makes 162 lines of 200 and a last one of 203: 1 + 162 * 201 + 204.
    const std::size_t length = rest <= 400 ? rest : 200;  // the last line takes what is left
    std::string line = std::to_string(lines.size() + 1) + "=";
    line.resize(length, 'v');
    used += line.size() + 1;
    lines.push_back(line);
  }
  return lines;
}

// Every line gets its own line end, the last one included, so a caller can append further lines or
// sections directly.
std::string SectionOf(const Lines& lines) {
  std::string file = "[A]\r\n";
  for (const std::string& line : lines) file += line + "\r\n";
  return file;
}

TEST(ProfileReaderLimits, SectionLinesFitExactly) {
  const Lines lines = LinesFilling(kProfileListLimit);
  EXPECT_EQ(ProfileReader(SectionOf(lines)).SectionLines("A"), lines);
}

TEST(ProfileReaderLimits, LineOneOverIsDroppedWithEverythingAfter) {
  Lines lines = LinesFilling(kProfileListLimit);
  Lines longer = lines;
  // The buffer was exactly full, so this one character puts the last line over the limit.
  longer.back() += "v";
  // "9=short" would fit in the room the dropped line leaves, but reading the section has ended by
  // then. Section B comes back whole, as the limit holds for each section separately.
  const ProfileReader reader(SectionOf(longer) + "9=short\r\n[B]\r\n1=b\r\n");
  lines.pop_back();
  EXPECT_EQ(reader.SectionLines("A"), lines);
  EXPECT_EQ(reader.SectionLines("B"), Lines{"1=b"});
}

TEST(ProfileReaderLimits, LimitCountsTheReturnedFormNotTheFileText) {
  // "8   =   v..." comes back as "8=v...": the blanks don't count.
  Lines lines = LinesFilling(kProfileListLimit);
  std::string file = "[A]\r\n";
  // Adds six blanks to each line, which takes the section's text in the file well past the limit
  // while the returned form still fills it exactly.
  for (const std::string& line : lines)
    file += line.substr(0, line.find('=')) + "   =   " + line.substr(line.find('=') + 1) + "\r\n";
  EXPECT_EQ(ProfileReader(file).SectionLines("A"), lines);
}

}  // namespace
}  // namespace catalogue
