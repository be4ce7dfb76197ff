// SPDX-License-Identifier: MIT
// Item texts as a reader hears them: Windows-1251 columns joined readably.
#include "toolkit/widgets/accessible_text.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

TEST(ReadableItemText, JoinsColumnsAndConvertsTheCodePage) {
  struct Case {
    const char* cp1251;
    const char* utf8;
  };
  const Case cases[] = {
      {"\t8\t8 Jan, Wed\tIt's the Byte day!!!", "8, 8 Jan, Wed, It's the Byte day!!!"},
      {"\xC4\xED\xE8", "Дни"},        // Windows-1251 to UTF-8
      {"tg1\xB0 = 45", "tg1° = 45"},  // the degree sign of day 45
      {" a \t\t b ", "a, b"},         // empty columns and spaces around dropped
      {"", ""},
      {"\t\t", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadableItemText(c.cp1251), c.utf8) << c.cp1251;
}

}  // namespace
}  // namespace toolkit
