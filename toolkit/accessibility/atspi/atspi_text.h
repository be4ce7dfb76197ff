// SPDX-License-Identifier: MIT
// AT-SPI2's Text interface over a node's one line of text (a combo box's
// value, a row, a label): offsets count characters, words are runs of
// non-blank characters, a sentence, a line and a paragraph are the whole
// text. Extents share the node's box out evenly among its characters.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "session_bus/message.h"
#include "toolkit/drawing/geometry.h"

namespace toolkit::atspi {

// AtspiTextBoundaryType and AtspiTextGranularity, as the interface numbers them.
enum class TextBoundary : std::uint32_t {
  Char,
  WordStart,
  WordEnd,
  SentenceStart,
  SentenceEnd,
  LineStart,
  LineEnd
};
enum class TextGranularity : std::uint32_t { Char, Word, Sentence, Line, Paragraph };

struct TextSpan {
  std::string text;
  std::int32_t start = 0;
  std::int32_t end = 0;
  friend bool operator==(const TextSpan& a, const TextSpan& b) {
    return a.text == b.text && a.start == b.start && a.end == b.end;
  }
};

class LineText {
 public:
  explicit LineText(std::string utf8);

  std::int32_t Count() const { return static_cast<std::int32_t>(starts_.size()); }
  // Characters start to end (end -1: to the text's end), clamped to the text.
  std::string Slice(std::int32_t start, std::int32_t end) const;
  char32_t CharacterAt(std::int32_t offset) const;  // 0 outside the text
  enum class Side { At, Before, After };
  TextSpan Span(std::int32_t offset, TextBoundary boundary, Side side) const;
  TextSpan StringAt(std::int32_t offset, TextGranularity granularity) const;
  // The part of box that characters start to end take, and the character at x.
  Rect RangeBox(Rect box, std::int32_t start, std::int32_t end) const;
  std::int32_t OffsetAt(Rect box, Point point) const;  // -1 outside box

 private:
  TextSpan Make(std::int32_t start, std::int32_t end) const;
  bool Blank(std::int32_t offset) const;
  bool WordStartsAt(std::int32_t offset) const;
  bool WordEndsAt(std::int32_t offset) const;
  std::int32_t LastBoundary(std::int32_t offset, bool (LineText::*boundary)(std::int32_t) const) const;
  std::int32_t NextBoundary(std::int32_t offset, bool (LineText::*boundary)(std::int32_t) const) const;
  TextSpan AtOffset(std::int32_t offset, TextBoundary boundary) const;

  std::string text_;
  std::vector<std::size_t> starts_;  // each character's first byte
};

// Answers one Text call about text placed at box(coordinates); false for a
// member the interface does not have.
bool AnswerText(session_bus::Message& call, session_bus::Message& reply, const LineText& text,
                const std::function<Rect(std::uint32_t coordinates)>& box);

}  // namespace toolkit::atspi
