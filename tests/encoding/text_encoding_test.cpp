// SPDX-License-Identifier: MIT
// The text helpers: UTF-8 with its one rule for malformed sequences, UTF-16
// with the same rule for unpaired surrogates, the Windows-1251 table held
// against the system's iconv (on Windows, against the system's own code page
// 1251) and the case of its letters, and ASCII case folding.
#include <gtest/gtest.h>
#if defined(_WIN32)
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <string>
#include <string_view>

#include "encoding/ascii_case.h"
#include "encoding/cp1251.h"
#include "encoding/terminal_text.h"
#include "encoding/utf16.h"
#include "encoding/utf8.h"

namespace encoding {
namespace {

using namespace std::string_literals;

TEST(Utf8, DecodesWellFormedTextAndTakesOneByteOfAMalformedSequence) {
  const struct {
    const char* title;
    // A std::string keeps its length, so the NUL in the second row is part of the text rather than
    // its end.
    std::string bytes;
    std::u32string codePoints;
    // Stated for each row because the decoded text can't tell: the three-byte row holds a genuine
    // U+FFFD, correctly encoded, and is well formed.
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
      {"the first and the last surrogate", "\xED\xA0\x80\xED\xBF\xBF",
       U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", false},
      {"just before and after the surrogates", "\xED\x9F\xBF\xEE\x80\x80", U"\uD7FF\uE000", true},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", false},
      {"cut short by another character", "\xE2\x84z", U"\uFFFD\uFFFDz", false},
      {"cut short by the end", "z\xF0\x9F\x98", U"z\uFFFD\uFFFD\uFFFD", false},
  };
  for (const auto& c : cases) {
    std::u32string decoded;
    // The decoder's length moves the position on, so it must be at least 1 even for a malformed
    // byte, or the loop would not end. For E2 84 z the steps are 1, 1 and 1, giving two
    // replacements and the z.
    for (std::size_t pos = 0; pos < c.bytes.size(); pos += DecodeUtf8(c.bytes, pos).length) {
      decoded += DecodeUtf8(c.bytes, pos).codePoint;
    }
    EXPECT_EQ(decoded, c.codePoints) << c.title;
    EXPECT_EQ(IsWellFormedUtf8(c.bytes), c.wellFormed) << c.title;
    // Only well-formed text can make the round trip: a replacement is encoded as EF BF BD,
    // whatever byte it stood for.
    if (c.wellFormed) {
      std::string encoded;
      for (char32_t codePoint : c.codePoints) AppendUtf8(encoded, codePoint);
      EXPECT_EQ(encoded, c.bytes) << c.title;
    }
  }
}

TEST(Utf8, MalformedSequencesBecomeQuestionMarksInWindows1251) {
  // D0 94 becomes C4, the stray 80 one question mark, the cut-off E2 84 two, z stays, and the
  // complete E2 84 96 becomes B9.
  EXPECT_EQ(Utf8ToCp1251("\xD0\x94\x80\xE2\x84z\xE2\x84\x96"), "\xC4\x3F\x3F\x3Fz\xB9");
}

#if defined(_WIN32)
// What the system's code page 1251 makes of one byte, as UTF-8.
std::string IconvCp1251ToUtf8(char byte) {
  wchar_t wide[2] = {};
  // With MB_ERR_INVALID_CHARS an unmapped byte makes the call return 0 instead of being replaced,
  // and the text returned then matches no converted character.
  const int units = MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, &byte, 1, wide, 2);
  if (units <= 0) return "(not converted)";
  char out[8] = {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide, units, out, sizeof out, nullptr, nullptr);
  return std::string(out, static_cast<std::size_t>(length > 0 ? length : 0));
}
#else
// What the system's iconv makes of one Windows-1251 byte, as UTF-8.
std::string IconvCp1251ToUtf8(char byte) {
  // iconv_open takes the target encoding first, then the source.
  const iconv_t converter = iconv_open("UTF-8", "CP1251");
  if (converter == reinterpret_cast<iconv_t>(-1)) return "(no converter)";
  char in[1] = {byte};
  char out[8] = {};
  char* inPointer = in;
  char* outPointer = out;
  std::size_t inLeft = 1;
  std::size_t outLeft = sizeof out;
  // iconv moves both pointers and lowers both counts as it goes, so outLeft tells how much was
  // written: a two-byte letter leaves 6 of 8.
  const std::size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
  // Closed before the result is looked at, so both returns below release the converter.
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1)) return "(not converted)";
  // Built from a length, since byte 0 converts to a NUL that would end a C string at once.
  return std::string(out, sizeof out - outLeft);
}
#endif

// 0x98 is unassigned in the code page: iconv refuses it, the program keeps it as U+0098.
TEST(Windows1251, EveryByteMatchesTheSystemTableBothWays) {
  for (int value = 0; value < 256; ++value) {
    const char byte = static_cast<char>(value);
    const std::string one(1, byte);
    if (value != 0x98) {
      EXPECT_EQ(Cp1251ToUtf8(one), IconvCp1251ToUtf8(byte)) << std::hex << value;
    }
    // A plain char may be signed, so the byte goes in as unsigned char to keep 0x80 and above from
    // turning negative.
    const char32_t codePoint = Cp1251ToUnicode(static_cast<unsigned char>(value));
    std::string utf8;
    AppendUtf8(utf8, codePoint);
    EXPECT_EQ(utf8, Cp1251ToUtf8(one)) << std::hex << value;
    EXPECT_EQ(UnicodeToCp1251(codePoint), byte) << std::hex << value;
    // Byte 0x98 takes part here too: it passes through U+0098 and must come back unchanged.
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(one)), one) << std::hex << value;
  }
  EXPECT_EQ(Cp1251ToUnicode(0x98), U'\u0098');
  EXPECT_EQ(Cp1251ToUtf8("\xc4\xe5\xed\xfc \xc1\xe0\xe9\xf2\xe0!"),
            "\xd0\x94\xd0\xb5\xd0\xbd\xd1\x8c \xd0\x91\xd0\xb0\xd0\xb9\xd1\x82\xd0\xb0!");
  EXPECT_EQ(Cp1251ToUtf8(""), "");
  // U+FFFD is among the characters without a byte, which is why malformed UTF-8 ends up as
  // question marks in the code page.
  for (char32_t missing : {U'\u00E9', U'\u0100', U'\uFFFD', U'\U0001F600'}) {
    EXPECT_EQ(UnicodeToCp1251(missing), '?') << std::hex << static_cast<unsigned>(missing);
  }
}

// Every upper-case letter of the code page and its lower-case partner, as
// bytes; every other byte is no upper-case letter.
TEST(Windows1251, EveryUpperCaseLetterFoldsToItsLowerCaseOneAndNothingElseFolds) {
  // Starts as a table in which each byte maps to itself; the upper-case entries are then
  // overwritten, so whatever is left must not fold, lower-case letters included.
  std::string lowerOf(256, '\0');
  for (int value = 0; value < 256; ++value)
    lowerOf[static_cast<std::size_t>(value)] = static_cast<char>(value);
  for (int value = 'A'; value <= 'Z'; ++value)
    lowerOf[static_cast<std::size_t>(value)] = static_cast<char>(value + 32);
  // The main Cyrillic capitals sit 32 below their partners, as in ASCII: 0xC0 goes with 0xE0 and
  // 0xDF with 0xFF.
  for (int value = 0xC0; value <= 0xDF; ++value)
    lowerOf[static_cast<std::size_t>(value)] = static_cast<char>(value + 32);
  // These letters have no common distance to their partners: 0x80 to 0x90 is 16, 0x81 to 0x83 is
  // 2, 0xA3 to 0xBC is 25. They have to be listed pair by pair.
  const struct {
    unsigned char upper, lower;
    const char* name;
  } others[] = {
      {0x80, 0x90, "Dje"},  {0x81, 0x83, "Gje"},
      {0x8A, 0x9A, "Lje"},  {0x8C, 0x9C, "Nje"},
      {0x8D, 0x9D, "Kje"},  {0x8E, 0x9E, "Tshe"},
      {0x8F, 0x9F, "Dzhe"}, {0xA1, 0xA2, "short U"},
      {0xA3, 0xBC, "Je"},   {0xA5, 0xB4, "Ghe with upturn"},
      {0xA8, 0xB8, "Io"},   {0xAA, 0xBA, "Ukrainian Ie"},
      {0xAF, 0xBF, "Yi"},   {0xB2, 0xB3, "Byelorussian-Ukrainian I"},
      {0xBD, 0xBE, "Dze"},
  };
  for (const auto& pair : others) lowerOf[pair.upper] = static_cast<char>(pair.lower);
  for (int value = 0; value < 256; ++value) {
    // LowerCaseLetter works on code points, so both sides of the byte table are converted first:
    // 0xA8 and 0xB8 are compared as U+0401 and U+0451.
    const char32_t letter = Cp1251ToUnicode(static_cast<unsigned char>(value));
    const char32_t lower =
        Cp1251ToUnicode(static_cast<unsigned char>(lowerOf[static_cast<std::size_t>(value)]));
    EXPECT_EQ(LowerCaseLetter(letter), lower) << std::hex << value;
  }
  // U+00C4 has the same number as the byte of a Cyrillic capital, so this also catches a code
  // point being taken for a code page byte.
  EXPECT_EQ(LowerCaseLetter(U'\u00C4'), U'\u00C4') << "a letter the code page lacks stays as it is";
}

TEST(Utf16, CodePageTextAndFileNamesBothWaysAndUnpairedSurrogatesAsReplacements) {
  const struct {
    std::string utf8;
    std::u16string utf16;
  } both[] = {
      {"Kvelm Orlimet", u"Kvelm Orlimet"},
      {"\xD0\x9A\xD0\xBE\xD1\x80", u"\u041A\u043E\u0440"},
      {"C:/\xE2\x84\x96/days.ini", u"C:/\u2116/days.ini"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},  // beyond the basic plane: a surrogate pair
      {"\xEF\xBF\xBF\xF4\x8F\xBF\xBF", u"\uFFFF\U0010FFFF"},
      {"", u""},
  };
  for (const auto& c : both) {
    EXPECT_EQ(Utf8ToUtf16<char16_t>(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(Utf16ToUtf8(std::u16string_view(c.utf16)), c.utf8) << c.utf8;
  }
  // Checked in one direction only, as a replacement can't be turned back into the surrogate it
  // stood for. In DBFF DBFF DFFF the first unit is followed by another high one and is replaced,
  // while the second pairs with DFFF to give U+10FFFF. The literals are split where a following b
  // would be read as another hex digit.
  const struct {
    std::u16string utf16;
    std::string utf8;
  } unpaired[] = {
      {u"a\xD800"
       u"b"s,
       "a\xEF\xBF\xBD"
       "b"},
      {u"\xDC00"s, "\xEF\xBF\xBD"},
      {u"\xDBFF\xDBFF\xDFFF"s, "\xEF\xBF\xBD\xF4\x8F\xBF\xBF"},
      {u"x\xD83D"s, "x\xEF\xBF\xBD"},
  };
  for (const auto& c : unpaired) EXPECT_EQ(Utf16ToUtf8(std::u16string_view(c.utf16)), c.utf8) << c.utf8;
  // C0 AF is an overlong slash; it must give two replacements, one for each byte, and no slash.
  EXPECT_EQ(Utf8ToUtf16<char16_t>("a\xC0\xAF"
                                  "b"),
            u"a\uFFFD\uFFFD"
            "b")
      << "utf8.h's rule, byte by byte";

  EXPECT_EQ(Cp1251ToUtf16<char16_t>("\xCA\xEE\xF0\xF0\xE5\xEA\xF2\xED\xFB\xE9"),
            u"\u041A\u043E\u0440\u0440\u0435\u043A\u0442\u043D\u044B\u0439");
  for (int value = 0; value < 256; ++value) {
    const std::u16string one = Cp1251ToUtf16<char16_t>(std::string(1, static_cast<char>(value)));
    // Every character of the code page fits in one UTF-16 unit. The assertion stops the test here
    // if that fails, since the next check looks at the first unit alone.
    ASSERT_EQ(one.size(), 1u) << std::hex << value;
    EXPECT_EQ(static_cast<char32_t>(one[0]), Cp1251ToUnicode(static_cast<unsigned char>(value)))
        << std::hex << value;
  }
}

TEST(Utf16, LittleEndianBytesAsTheCodePage) {
  const struct {
    // The low byte of each unit comes first: 14 04 is U+0414 and becomes C4, 16 21 is U+2116 and
    // becomes B9. The s suffix keeps the zero bytes, and a last byte with no partner adds nothing
    // to the result.
    std::string bytes;
    std::string cp1251;
  } cases[] = {
      {"a\0b\0"s, "ab"},
      {"\x14\x04\x16\x21"s, "\xC4\xB9"},  // a Cyrillic capital, the numero sign
      {"\x3D\xD8\x00\xDE"s, "?"},         // a pair: one character, not in the code page
      {"\x00\xDC"
       "a\0"s,
       "?a"},  // a lone low surrogate
      {"\x3D\xD8"
       "a\0"s,
       "?a"},              // a lone high one
      {"\xE9\x00"s, "?"},  // a letter the code page lacks
      {"a\0b"s, "a"},      // an odd last byte
  };
  for (const auto& c : cases) EXPECT_EQ(Utf16LeToCp1251(c.bytes), c.cp1251) << c.cp1251;
}

TEST(Utf16, TypedUnitsGiveOneCodePointEach) {
  const struct {
    std::u16string units;
    std::u32string codePoints;
  } cases[] = {
      {u"a\u0410", U"a\u0410"},
      {u"\U0001F600", U"\U0001F600"},
      {u"\xDE00x"s, U"\uFFFDx"},                // a lone low surrogate
      {u"\xD83Dx"s, U"x"},                      // a high one with no low one: dropped
      {u"\xD83D\xD83D\xDE00"s, U"\U0001F600"},  // the later high one counts
  };
  for (const auto& c : cases) {
    // The stream remembers a high surrogate between calls, so each row gets a fresh one; a half
    // left waiting by one row would otherwise join the next.
    Utf16Stream stream;
    std::u32string codePoints;
    for (char16_t unit : c.units) {
      // Add answers nothing while a high surrogate waits for its partner. If another character
      // comes instead, the waiting half is dropped without a replacement, unlike in Utf16ToUtf8,
      // where it becomes U+FFFD.
      if (const auto codePoint = stream.Add(unit)) codePoints += *codePoint;
    }
    EXPECT_EQ(codePoints, c.codePoints);
  }
}

TEST(TerminalText, ControlCharactersAndMalformedBytesAreEscaped) {
  // A tab passes through, but carriage return and line feed are escaped. The controls U+0080 to
  // U+009F are shown by code point, so C2 9B becomes \x9b, while malformed bytes are shown one by
  // one. A backslash already in the text is not doubled, so the shown form can't be turned back
  // with certainty.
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
  // The characters @ and [ stand just outside A to Z, and ` and { are 32 above them; adding 32 to
  // either by mistake would show here.
  EXPECT_EQ(FoldAsciiCase("AZaz@[`{09 DefaultLanguage"), "azaz@[`{09 defaultlanguage");
  // In Windows-1251 these are two upper and lower-case pairs, C4 with E4 and A8 with B8; bytes
  // above 0x7F must pass through unfolded.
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
