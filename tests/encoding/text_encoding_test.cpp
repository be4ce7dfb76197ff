// The text helpers: UTF-8 with its one rule for malformed sequences, the
// Windows-1251 table held against the system's iconv, and ASCII case folding.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <string_view>

#include "encoding/ascii_case.h"
#include "encoding/cp1251.h"
#include "encoding/terminal_text.h"
#include "encoding/utf8.h"

namespace encoding {
namespace {

using namespace std::string_literals;

TEST(Utf8, DecodesWellFormedTextAndTakesOneByteOfAMalformedSequence) {
  const struct {
    const char* title;
    std::string bytes;
    std::u32string codePoints;
    bool wellFormed;
  } cases[] = {
      {"empty", "", U"", true},
      {"ASCII and NUL", "a\0~"s, U"a\0~"s, true},
      {"two bytes", "\xD0\x94\xC2\x80", U"\u0414\u0080", true},
      {"three bytes", "\xE2\x84\x96\xEF\xBF\xBD", U"\u2116\uFFFD", true},
      {"four bytes, the last code point", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", U"\U0001F600\U0010FFFF", true},
      {"a stray continuation byte", "a\x80z", U"a\uFFFDz", false},
      {"a lead byte that never starts one", "\xC0\xC1\xF5\xFF", U"\uFFFD\uFFFD\uFFFD\uFFFD", false},
      {"an overlong form", "\xC0\xAF\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", false},
      {"a surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", false},
      {"cut short by another character", "\xE2\x84z", U"\uFFFD\uFFFDz", false},
      {"cut short by the end", "z\xF0\x9F\x98", U"z\uFFFD\uFFFD\uFFFD", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeUtf8Text(c.bytes), c.codePoints) << c.title;
    EXPECT_EQ(IsWellFormedUtf8(c.bytes), c.wellFormed) << c.title;
    if (c.wellFormed) {
      std::string encoded;
      for (char32_t codePoint : c.codePoints) AppendUtf8(encoded, codePoint);
      EXPECT_EQ(encoded, c.bytes) << c.title;
    }
  }
}

TEST(Utf8, MalformedSequencesBecomeQuestionMarksInWindows1251) {
  EXPECT_EQ(Utf8ToCp1251("\xD0\x94\x80\xE2\x84z\xE2\x84\x96"), "\xC4\x3F\x3F\x3Fz\xB9");
}

// What the system's iconv makes of one Windows-1251 byte, as UTF-8.
std::string IconvCp1251ToUtf8(char byte) {
  const iconv_t converter = iconv_open("UTF-8", "CP1251");
  if (converter == reinterpret_cast<iconv_t>(-1)) return "(no converter)";
  char in[1] = {byte};
  char out[8] = {};
  char* inPointer = in;
  char* outPointer = out;
  std::size_t inLeft = 1;
  std::size_t outLeft = sizeof out;
  const std::size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1)) return "(not converted)";
  return std::string(out, sizeof out - outLeft);
}

// 0x98 is unassigned in the code page: iconv refuses it, the program keeps it as U+0098.
TEST(Windows1251, EveryByteMatchesTheSystemTableBothWays) {
  for (int value = 0; value < 256; ++value) {
    const char byte = static_cast<char>(value);
    const std::string one(1, byte);
    if (value != 0x98) {
      EXPECT_EQ(Cp1251ToUtf8(one), IconvCp1251ToUtf8(byte)) << std::hex << value;
    }
    const char32_t codePoint = Cp1251ToUnicode(static_cast<unsigned char>(value));
    std::string utf8;
    AppendUtf8(utf8, codePoint);
    EXPECT_EQ(utf8, Cp1251ToUtf8(one)) << std::hex << value;
    EXPECT_EQ(UnicodeToCp1251(codePoint), byte) << std::hex << value;
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(one)), one) << std::hex << value;
  }
  EXPECT_EQ(Cp1251ToUnicode(0x98), U'\u0098');
  EXPECT_EQ(Cp1251ToUtf8("\xc4\xe5\xed\xfc \xc1\xe0\xe9\xf2\xe0!"),
            "\xd0\x94\xd0\xb5\xd0\xbd\xd1\x8c \xd0\x91\xd0\xb0\xd0\xb9\xd1\x82\xd0\xb0!");
  EXPECT_EQ(Cp1251ToUtf8(""), "");
  for (char32_t missing : {U'\u00E9', U'\u0100', U'\uFFFD', U'\U0001F600'}) {
    EXPECT_EQ(UnicodeToCp1251(missing), '?') << std::hex << static_cast<unsigned>(missing);
  }
}

TEST(TerminalText, ControlCharactersAndMalformedBytesAreEscaped) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"\x1b]0;PWNED\x07\x1b[2J", "\\x1b]0;PWNED\\x07\\x1b[2J"},
      {"a\tb\x7f\x01\x1f\0"s, "a\tb\\x7f\\x01\\x1f\\x00"},
      {"\r\n", "\\x0d\\x0a"},
      {"C1: \xC2\x80 \xC2\x9B \xC2\x9F, not C1: \xC2\xA0", "C1: \\x80 \\x9b \\x9f, not C1: \xC2\xA0"},
      {"\xD0\x94\xD0\xB5\xD0\xBD\xD1\x8C \\x1b", "\xD0\x94\xD0\xB5\xD0\xBD\xD1\x8C \\x1b"},
      {"raw \x9B and \xE2\x84", "raw \\x9b and \\xe2\\x84"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeControlCharacters(c.text), c.shown) << c.shown;
}

TEST(AsciiCase, FoldsTheLettersAToZOnly) {
  EXPECT_EQ(FoldAsciiCase("AZaz@[`{09 DefaultLanguage"), "azaz@[`{09 defaultlanguage");
  EXPECT_EQ(FoldAsciiCase("\xC4\xE4\xA8\xB8"), "\xC4\xE4\xA8\xB8") << "Cyrillic stays as it is";
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"RT_RCDATA", "rt_rcdata", true}, {"Days", "dAYS", true}, {"", "", true},    {"Days", "Day", false},
      {"\xC4", "\xE4", false},          {"@", "`", false},      {"[", "{", false}, {"a\0b", "A\0B", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EqualIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
  }
}

}  // namespace
}  // namespace encoding
