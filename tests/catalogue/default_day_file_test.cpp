// SPDX-License-Identifier: MIT
// The built-in default day file, byte for byte: the file in resources/ is the
// one embedded, its layout and line ends, and every entry of both groups.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue/day_file.h"
#include "tests/catalogue/utf8_to_cp1251.h"

namespace {

using testing_cp1251::Cp1251;

// One expected "day=text" line of the day file, kept as UTF-8 here and turned into the file's code
// page by EntryLine.
struct Entry {
  int day;
  const char* russian;  // for day 119 the text before the news link
  const char* english;  // nullptr: one text for both languages
};

// The rows stand in the order of the file's lines, because the body test appends them one by one
// and compares by position. The texts are expected bytes, spelling and punctuation included, so a
// change here needs the same change in resources/days.ini.
const Entry kOrlimetDays[] = {
    {1, "Нулевая степень (после Нового Года =))", "Zero power (after active celebrating ;-))"},
    {2, "День Бита", "The day of a Bit"},
    {4, "Поклонники Pentium4 и GeForce4 зажигают!..", "Lovers of Pentium4 & GeForce4 are on fire!.."},
    {8, "День Байта!!!", "It's the Byte day!!!"},
    {16, "16 байт в адресе IPv6... Наше будущее...", "16 bytes in IPv6 address... Our future..."},
    {25, "День протокола SMTP! Спамеры гуляют!..", "The SMTP day! Spamers go crazy about it!..."},
    {30, "Первый винчестер 30/30!..", "The first 30/30 winchester!.."},
    {32, "TrueColor, современные 32-бит. процессоры,...", "TrueColor, modern 32-bit CPUs,..."},
    {64, "Itanium, Hammer, etc...", nullptr},
    {80, "Любители Z80 должны вспомнить былое!..", "Lovers of Z80 remember their common past!.."},
    {86, "Архитектура x86!!! 86 тостов за Intel.", "x86 architecture day!!! 86 drinks for Intel."},
    {95, "Windows 95!!! У каждого свои ассоциации...", "Windows 95!!! Everyone has his own attitude..."},
    {98, "Windows 98!.. Add-on к известному квесту...", "Windows 98!.. Add-on to the famous quest $-]..."},
    {110, "День POP3! А также летучих мышей.", "POP3 day! The day of getting the new mail."},
    {119, "День NNTP! Новости и ", nullptr},
    {128, "День любителей mp3 в Интернете!", "Day of mp3 on the Net!"},
    {133, "День FSB (не ФСБ)! Разгулья оверкловеров!", "FSB-day! Overclockers going mad!.."},
    {166, "Родная частота DDR и CPU от AMD", "Native frequency of DDR & new AMD CPUs"},
    {256, "ВСЕМИРНЫЙ ДЕНЬ ПРОГРАММИСТА!!!", "The WORLD PROGRAMMERS' DAY!!!"},
    {266, "День памяти PC2100.", "The day of PC2100 memory."},
    {286, "Когда-то i80286 был и вправду крут...", "There was a time of i80286 being really cool..."},
    {300, "Оверклокеры вспомнят Celeron 300(A)", "Overclockers should remember Celeron 300(A)"},
    {333, "День памяти PC2700 и Thoroughbred.", "The day of PC2700 memory."},
};

// The second group's lines, under the same rule of order and exact spelling. The sign "°" in the
// entry for day 45 is not ASCII, which is why the English halves go through Cp1251 as well.
const Entry kMathematiciansDays[] = {
    {1, "Единица... Мера всего...", "Unity... The measure of everything..."},
    {2, "Единственное простое чётное число", "The only simple even number"},
    {3, "4-й член ряда Фибоначчи", "4-th term of Fibonacci row"},
    {5, "5-й член ряда Фибоначчи, простое число", "5-th term of Fibonacci row, simple number"},
    {6, "Равно сумме своих делителей", "Is equal to the sum of its devisors"},
    {8, "6-й член ряда Фибоначчи", "6-th term of Fibonacci row"},
    {13, "7-й член ряда Фибоначчи, простое число", "7-th term of Fibonacci row, simple number"},
    {21, "8-й член ряда Фибоначчи", "8-th term of Fibonacci row"},
    {31, "Простое число", "Simple number"},
    {34, "9-й член ряда Фибоначчи", "9-th term of Fibonacci row"},
    {41, "Простое число", "Simple number"},
    {45, "tg1° + tg5° + tg9° + ... + tg177° = ровно 45", "tg1° + tg5° + tg9° + ... + tg177° = exactly 45"},
    {53, "Простое число", "Simple number"},
    {55, "10-й член ряда Фибоначчи", "10-th term of Fibonacci row"},
    {61, "Простое число", "Simple number"},
    {71, "Простое число", "Simple number"},
    {83, "Простое число", "Simple number"},
    {89, "11-й член ряда Фибоначчи", "11-th term of Fibonacci row"},
    {97, "Простое число", "Simple number"},
    {153, "Число Армстронга (число=сумме кубов цифр)", "Armstrong number (153=numerals' cubes sum)"},
};

constexpr std::size_t kHeaderLines = 45;
constexpr std::size_t kBlockLines = 21;

// Day 119 gives only what stands before its news address.
std::string EntryLine(const Entry& entry) {
  // This is only the start of the file's line. The body test recognises it by "119=" and checks
  // the rest of that line in pieces.
  if (entry.day == 119) return "119=" + Cp1251(entry.russian);
  std::string line = std::to_string(entry.day) + "=" + Cp1251(entry.russian);
  // Without an English half no "#" is written either: day 64 becomes "64=Itanium, Hammer, etc...".
  if (entry.english != nullptr) line += "#" + Cp1251(entry.english);
  return line;
}

// Splits at each CR LF pair and keeps empty lines: "a\r\n\r\nb" gives "a", "" and "b". A final
// line end would give one more empty string, and empty input gives a single empty string. A lone
// CR or LF does not split; it stays inside its line.
std::vector<std::string> SplitAtCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = bytes.find("\r\n", start);
    // The last piece has no line end after it, so it runs to the end of the bytes.
    lines.push_back(bytes.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 2;
  }
}

std::vector<std::string> DefaultLines() {
  return SplitAtCrLf(std::string(catalogue::DefaultDayFile()));
}

TEST(DefaultDayFile, EmbeddedBytesAreTheFileInResources) {
  // ORLIMET_SOURCE_DIR has to be a string literal, since it is joined to the path at compile time.
  // Binary mode keeps the CR LF pairs as they are on disk.
  std::ifstream in(ORLIMET_SOURCE_DIR "/resources/days.ini", std::ios::binary);
  ASSERT_TRUE(in) << "resources/days.ini is missing";
  const std::string onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Without this, an empty file and an empty embedded text would compare equal and pass.
  ASSERT_FALSE(onDisk.empty());
  EXPECT_EQ(std::string(catalogue::DefaultDayFile()), onDisk);
}

TEST(DefaultDayFile, LineEndsAreCrLfWithoutFinalLineEndOrNul) {
  const std::string bytes(catalogue::DefaultDayFile());
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.find('\0'), std::string::npos);
  // Both directions are checked: each LF needs a CR before it and each CR an LF after it. The
  // index tests also make an LF as the first byte or a CR as the last one fail without reading
  // outside the string.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at " << i;
    }
    if (bytes[i] == '\r') {
      EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at " << i;
    }
  }
  EXPECT_NE(bytes.back(), '\n');
  // The end of the body's last line, "if you want.", which shows that the text is not cut off
  // before it.
  EXPECT_EQ(bytes.substr(bytes.size() - 5), "want.");
}

TEST(DefaultDayFile, HeaderHasARussianAndAnEnglishBlockAroundASeparator) {
  const std::vector<std::string> lines = DefaultLines();
  // More lines than the header are required, so the fixed indexes below stay in range and some
  // body is left.
  ASSERT_GT(lines.size(), kHeaderLines);
  // Taking a substring lets an empty line fail the comparison, where reading its first character
  // would not be a valid check.
  for (std::size_t i = 0; i < kHeaderLines; ++i) EXPECT_EQ(lines[i].substr(0, 1), ";") << "line " << i + 1;
  EXPECT_EQ(lines[kBlockLines], ";");
  EXPECT_EQ(lines[kBlockLines + 1], ";" + std::string(63, '='));
  EXPECT_EQ(lines[kBlockLines + 2], ";");

  struct Block {
    std::size_t first;
    std::vector<std::string> pattern;
    std::string mention;  // a word the block's language uses in the invitation
  };
  // The second block starts at index 21 + 3 = 24 and ends at index 44, the header's last line.
  const Block blocks[] = {
      {0,
       {Cp1251(";[Группа дней]"), Cp1251(";номер_дня1=Описание дня1"), Cp1251(";номер_дня2=Описание дня2")},
       Cp1251("автору")},
      {kBlockLines + 3,
       {";[Group of days]", ";day_number1=Description of day1", ";day_number2=Description of day2"},
       "author"},
  };
  for (const Block& block : blocks) {
    const std::vector<std::string> text(lines.begin() + block.first,
                                        lines.begin() + block.first + kBlockLines);
    // Five paragraphs: four lines of a bare ";" between them, none at the ends.
    std::vector<std::size_t> separators;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == ";") separators.push_back(i);
    }
    // An assertion, since front(), back() and separators[1] below need these entries.
    ASSERT_EQ(separators.size(), 4u) << "block at line " << block.first + 1;
    EXPECT_NE(separators.front(), 0u);
    EXPECT_NE(separators.back(), kBlockLines - 1);
    // Neighbouring separators must have text between them: bare lines at 5 and 6 fail, because 6
    // is not greater than 5 + 1.
    for (std::size_t i = 1; i < separators.size(); ++i) EXPECT_GT(separators[i], separators[i - 1] + 1);
    // The pattern is the second paragraph, its last three lines.
    ASSERT_GE(separators[1], 3u);
    EXPECT_EQ(std::vector<std::string>(text.begin() + separators[1] - 3, text.begin() + separators[1]),
              block.pattern);
    // The lines are joined so that each word may stand anywhere in the block. A word broken over
    // two lines would not be found, as a space and the next line's ";" come between its parts.
    std::string joined;
    for (const std::string& line : text) joined += line + " ";
    for (const std::string& word : {std::string("DefaultLanguage"), std::string("Language=English"),
                                    std::string("\"#\""), block.mention}) {
      EXPECT_NE(joined.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(joined.find("@"), std::string::npos) << "no contact address";
  }
}

TEST(DefaultDayFile, BodyAfterTheHeaderIsExact) {
  const std::vector<std::string> lines = DefaultLines();
  ASSERT_GT(lines.size(), kHeaderLines);
  // The full list comes to 57 lines: 7 here, 23 entries, 4 lines around the second group's name,
  // 20 entries and 3 closing lines. Both lines about the language start with ";", so the default
  // file itself sets no language.
  std::vector<std::string> expected = {"", "",         "", ";[DefaultLanguage]", ";Language=English",
                                       "", "[Orlimet]"};
  for (const Entry& entry : kOrlimetDays) expected.push_back(EntryLine(entry));
  expected.push_back("");
  expected.push_back(Cp1251("[Дни заядлых математиков#Crazy mathematicians' days]"));
  expected.push_back(Cp1251(";Простые числа взяты по одному из каждого десятка"));
  expected.push_back(";One simple number per decade was taken");
  for (const Entry& entry : kMathematiciansDays) expected.push_back(EntryLine(entry));
  expected.push_back(";--------");
  expected.push_back(Cp1251(";Эта секция ещё не окончена; так что, если хотите, присылайте свои варианты."));
  expected.push_back(";This section is not finished yet; so send me your suggestions if you want.");

  const std::vector<std::string> body(lines.begin() + kHeaderLines, lines.end());
  // Equal sizes are needed before the loop, which uses one index for both lists.
  ASSERT_EQ(body.size(), expected.size());
  for (std::size_t i = 0; i < body.size(); ++i) {
    const std::string& want = expected[i];
    if (want.rfind("119=", 0) == 0) {
      // Day 119 names a news server: the Russian prefix, a NEWS:// address, "!", the English half.
      const std::string prefix = want + "NEWS://";
      const std::string tail = "!#The NNTP day! The day of the newsgroups!";
      // Strictly longer, so the prefix and the tail cannot overlap and at least one character of
      // the address is left between them.
      ASSERT_GT(body[i].size(), prefix.size() + tail.size()) << body[i];
      EXPECT_EQ(body[i].substr(0, prefix.size()), prefix);
      EXPECT_EQ(body[i].substr(body[i].size() - tail.size()), tail);
      // What remains between prefix and tail. It may hold no space, "#" or "!", so the "#" in the
      // tail is the first one of the line and still divides the two languages at the right place.
      const std::string host = body[i].substr(prefix.size(), body[i].size() - prefix.size() - tail.size());
      EXPECT_EQ(host.find_first_of(" #!"), std::string::npos) << host;
      continue;
    }
    EXPECT_EQ(body[i], want) << "line " << kHeaderLines + i + 1;
  }
}

}  // namespace
