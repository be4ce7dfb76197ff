// SPDX-License-Identifier: MIT
// A node's one line of text as a reader walks it: by character, by word
// (both of the interface's word boundaries), and the place of each part.
#include "toolkit/accessibility/atspi/atspi_text.h"

#include <gtest/gtest.h>

namespace toolkit::atspi {
namespace {

using Side = LineText::Side;

TEST(AtspiText, OffsetsCountCharactersNotBytes) {
  // Twelve characters but 17 bytes in UTF-8, since each of the five Cyrillic letters takes two.
  // Counted in bytes, the slice from 5 to 8 would cut a letter in half.
  const LineText text("1, 1 янв, Ср");
  EXPECT_EQ(text.Count(), 12);
  EXPECT_EQ(text.Slice(5, 8), "янв");
  // An end of -1 means the end of the text, whereas a negative start is clamped to 0. A start past
  // the end offset gives an empty slice; the two are not swapped.
  EXPECT_EQ(text.Slice(0, -1), "1, 1 янв, Ср");
  EXPECT_EQ(text.Slice(-3, 2), "1,");    // clamped to the text
  EXPECT_EQ(text.Slice(10, 400), "Ср");  // likewise
  EXPECT_EQ(text.Slice(8, 5), "");
  EXPECT_EQ(text.CharacterAt(5), U'я');
  // Offset 12 is the place after the last character, so like -1 it has no character and gives 0.
  EXPECT_EQ(text.CharacterAt(12), 0u);
  EXPECT_EQ(text.CharacterAt(-1), 0u);
  EXPECT_EQ(LineText("").Count(), 0);
}

TEST(AtspiText, SpansByBoundary) {
  const LineText text("Дни заядлых  математиков");  // two blanks before the last word
  struct Case {
    std::int32_t offset;
    TextBoundary boundary;
    Side side;
    TextSpan span;
  };
  // Before and After count from the unit that holds the offset. With WordStart the units are 0-4,
  // 4-13 and 13-24, so offset 5 lies in the second and its neighbours are the first and third.
  // WordEnd cuts the same text at 0-3, 3-11 and 11-24, which moves the blank at 3 from the first
  // word to the second. Where no neighbour exists, the span is empty and sits at 0 or at 24.
  const Case cases[] = {
      {0, TextBoundary::Char, Side::At, {"Д", 0, 1}},
      {23, TextBoundary::Char, Side::At, {"в", 23, 24}},
      {24, TextBoundary::Char, Side::At, {"", 24, 24}},
      {4, TextBoundary::Char, Side::Before, {" ", 3, 4}},
      {4, TextBoundary::Char, Side::After, {"а", 5, 6}},
      // A word with the blanks after it.
      {1, TextBoundary::WordStart, Side::At, {"Дни ", 0, 4}},
      {3, TextBoundary::WordStart, Side::At, {"Дни ", 0, 4}},
      {4, TextBoundary::WordStart, Side::At, {"заядлых  ", 4, 13}},
      {12, TextBoundary::WordStart, Side::At, {"заядлых  ", 4, 13}},
      {13, TextBoundary::WordStart, Side::At, {"математиков", 13, 24}},
      {5, TextBoundary::WordStart, Side::Before, {"Дни ", 0, 4}},
      {5, TextBoundary::WordStart, Side::After, {"математиков", 13, 24}},
      {1, TextBoundary::WordStart, Side::Before, {"", 0, 0}},
      {20, TextBoundary::WordStart, Side::After, {"", 24, 24}},
      // The blanks before a word with the word.
      {1, TextBoundary::WordEnd, Side::At, {"Дни", 0, 3}},
      {3, TextBoundary::WordEnd, Side::At, {" заядлых", 3, 11}},
      {12, TextBoundary::WordEnd, Side::At, {"  математиков", 11, 24}},
      {5, TextBoundary::WordEnd, Side::After, {"  математиков", 11, 24}},
      {5, TextBoundary::WordEnd, Side::Before, {"Дни", 0, 3}},
      // One line, one sentence.
      {7, TextBoundary::LineStart, Side::At, {"Дни заядлых  математиков", 0, 24}},
      {7, TextBoundary::SentenceEnd, Side::At, {"Дни заядлых  математиков", 0, 24}},
      {7, TextBoundary::LineStart, Side::After, {"", 24, 24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset << " boundary " << static_cast<int>(c.boundary)
                                    << " side " << static_cast<int>(c.side));
    EXPECT_EQ(text.Span(c.offset, c.boundary, c.side), c.span);
  }
}

TEST(AtspiText, StringsByGranularity) {
  // Here a run of blanks is a piece of its own: 0-3, 3-5 and 5-12. Offset 12, the caret's place
  // after the last letter, still gives the last word, unlike Span by character, which is empty at
  // the end.
  const LineText text("Дни  заядлых");
  EXPECT_EQ(text.StringAt(1, TextGranularity::Word), (TextSpan{"Дни", 0, 3}));
  EXPECT_EQ(text.StringAt(4, TextGranularity::Word), (TextSpan{"  ", 3, 5}));
  EXPECT_EQ(text.StringAt(11, TextGranularity::Word), (TextSpan{"заядлых", 5, 12}));
  EXPECT_EQ(text.StringAt(12, TextGranularity::Word), (TextSpan{"заядлых", 5, 12}));
  EXPECT_EQ(text.StringAt(2, TextGranularity::Char), (TextSpan{"и", 2, 3}));
  EXPECT_EQ(text.StringAt(2, TextGranularity::Paragraph), (TextSpan{"Дни  заядлых", 0, 12}));
  EXPECT_EQ(LineText("").StringAt(0, TextGranularity::Word), (TextSpan{"", 0, 0}));
}

TEST(AtspiText, PartsShareTheNodesBox) {
  const LineText text("abcd");
  // Four characters share 40 pixels, 10 each, so the second starts at 100 + 10 = 110. An end
  // before the start gives a box of no width at the start's place, x 130 for offset 3.
  const Rect box{100, 50, 40, 14};
  EXPECT_EQ(text.RangeBox(box, 0, 4), box);
  EXPECT_EQ(text.RangeBox(box, 1, 2), (Rect{110, 50, 10, 14}));
  EXPECT_EQ(text.RangeBox(box, 3, -1), (Rect{130, 50, 10, 14}));
  EXPECT_EQ(text.RangeBox(box, 3, 1), (Rect{130, 50, 0, 14}));
  EXPECT_EQ(text.OffsetAt(box, {100, 55}), 0);
  // 39 pixels into the box, at 10 a character, is still character 3. The right edge 140 and the
  // bottom edge 64 lie outside the box and give -1.
  EXPECT_EQ(text.OffsetAt(box, {139, 63}), 3);
  EXPECT_EQ(text.OffsetAt(box, {140, 55}), -1);
  EXPECT_EQ(text.OffsetAt(box, {120, 64}), -1);
  // Every character of a long row keeps a box inside the row's.
  const LineText longer(std::string(1000, 'x'));
  // A thousand characters in 7 pixels get far less than a pixel each. Giving each at least one
  // whole pixel would put the last at x 999, so places must be scaled from the whole width.
  const Rect narrow{0, 0, 7, 14};
  for (std::int32_t offset : {0, 1, 500, 999}) {
    const Rect part = longer.RangeBox(narrow, offset, offset + 1);
    EXPECT_GE(part.x, 0);
    EXPECT_LE(part.x + part.width, 7);
  }
}

}  // namespace
}  // namespace toolkit::atspi
