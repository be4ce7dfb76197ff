// SPDX-License-Identifier: MIT
// A day file's texts as iCalendar TEXT values.
#include "encoding/calendar_text.h"

#include <gtest/gtest.h>

namespace {

// Control characters and undecodable bytes turn into x and two hex digits behind a doubled
// backslash, since a single one would itself start an escape in a TEXT value: a lone CR gives two
// backslashes and x0d.
TEST(CalendarText, SeparatorsLineEndsAndControlCharactersAreEscaped) {
  const struct {
    const char* title;
    // A std::string and not a char pointer, so that the case with a NUL in the middle keeps its
    // seven bytes.
    std::string text;
    std::string value;
  } cases[] = {
      {"plain", "Day of the Byte", "Day of the Byte"},
      {"list and value separators", "a,b;c:d", "a\\,b\\;c:d"},
      {"a backslash", "C:\\x", "C:\\\\x"},
      {"an escape that is already there", "\\n", "\\\\n"},
      {"LF and CR LF are line ends", "one\ntwo\r\nthree", "one\\ntwo\\nthree"},
      {"a lone CR is a control character", "a\rb", "a\\\\x0db"},
      {"TAB, ESC, NUL and DEL", std::string("\t\x1b[2J\0\x7f", 7), "\\\\x09\\\\x1b[2J\\\\x00\\\\x7f"},
      {"C1 from an undefined code page byte", "\xC2\x98", "\\\\x98"},
      {"malformed UTF-8", "\xFF\xD0", "\\\\xff\\\\xd0"},
      {"Cyrillic stays as it is", "\xD0\x94\xD0\xB5\xD0\xBD\xD1\x8C", "\xD0\x94\xD0\xB5\xD0\xBD\xD1\x8C"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(encoding::EscapeCalendarText(c.text), c.value) << c.title;
}

}  // namespace
