// SPDX-License-Identifier: MIT
#include "toolkit/accessibility/atspi/atspi_text.h"

#include <algorithm>
#include <utility>

#include "encoding/utf8.h"

namespace toolkit::atspi {

using session_bus::Message;

// Records the byte at which each character starts, because readers count in characters and the
// string in bytes: for "aéb" starts_ is 0, 1, 3. The loop ends only if DecodeUtf8 gives a length
// of at least 1 at every position.
LineText::LineText(std::string utf8) : text_(std::move(utf8)) {
  for (std::size_t pos = 0; pos < text_.size(); pos += encoding::DecodeUtf8(text_, pos).length)
    starts_.push_back(pos);
}

// A negative end, or one past the text, means up to the end; a reversed range gives an empty
// string. In "aéb", Slice(1, 2) takes bytes 1 to 3, the two bytes of the é.
std::string LineText::Slice(std::int32_t start, std::int32_t end) const {
  const std::int32_t count = Count();
  if (end < 0 || end > count) end = count;
  start = std::clamp(start, 0, count);
  if (start >= end) return {};
  const std::size_t from = starts_[static_cast<std::size_t>(start)];
  // starts_ has no entry after the last character, so the text's end comes from the byte size.
  const std::size_t to = end == count ? text_.size() : starts_[static_cast<std::size_t>(end)];
  return text_.substr(from, to - from);
}

char32_t LineText::CharacterAt(std::int32_t offset) const {
  if (offset < 0 || offset >= Count()) return 0;
  return encoding::DecodeUtf8(text_, starts_[static_cast<std::size_t>(offset)]).codePoint;
}

// Outside the text CharacterAt gives 0, so such an offset counts as not blank. 0xA0 is the
// no-break space.
bool LineText::Blank(std::int32_t offset) const {
  const char32_t c = CharacterAt(offset);
  return c == U' ' || c == U'\t' || c == 0xA0;
}

// Clamps both ends, so the offsets reported fit the text sent with them. Unlike in Slice, a
// negative end does not mean the text's end: it is raised to start and gives an empty span.
TextSpan LineText::Make(std::int32_t start, std::int32_t end) const {
  start = std::clamp(start, 0, Count());
  end = std::clamp(end, start, Count());
  return {Slice(start, end), start, end};
}

// A word starts at a non-blank character after a blank one, and ends
// after a non-blank character before a blank one or the text's end.
bool LineText::WordStartsAt(std::int32_t offset) const {
  return offset > 0 && offset < Count() && !Blank(offset) && Blank(offset - 1);
}

bool LineText::WordEndsAt(std::int32_t offset) const {
  return offset > 0 && offset <= Count() && !Blank(offset - 1) && (offset == Count() || Blank(offset));
}

// The text's start counts as both.
std::int32_t LineText::LastBoundary(std::int32_t offset,
                                    bool (LineText::*boundary)(std::int32_t) const) const {
  // Looks backwards from offset, offset included. In "go to it" words start at 3 and 6, so from 4
  // the answer is 3, and from 1 it is 0.
  std::int32_t at = std::clamp(offset, 0, Count());
  while (at > 0 && !(this->*boundary)(at)) --at;
  return at;
}

std::int32_t LineText::NextBoundary(std::int32_t offset,
                                    bool (LineText::*boundary)(std::int32_t) const) const {
  // Looks strictly after offset, so a span that starts on a boundary runs to the following one;
  // with none left the text's end is returned. In "go to it", 3 leads to 6.
  std::int32_t at = offset + 1;
  while (at < Count() && !(this->*boundary)(at)) ++at;
  return std::min(at, Count());
}

// For "go to it" at offset 4, WordStart gives "to " from 3 to 6, and WordEnd gives " to" from 2 to
// 5. At the text's end, 8, WordStart still gives the last word, while WordEnd gives an empty span,
// as 8 is itself a word end.
TextSpan LineText::AtOffset(std::int32_t offset, TextBoundary boundary) const {
  switch (boundary) {
    case TextBoundary::Char:
      return offset < 0 || offset >= Count() ? Make(Count(), Count()) : Make(offset, offset + 1);
    case TextBoundary::WordStart: {  // the word with the blanks after it
      const std::int32_t start = LastBoundary(offset, &LineText::WordStartsAt);
      return Make(start, NextBoundary(start, &LineText::WordStartsAt));
    }
    case TextBoundary::WordEnd: {  // the blanks before the word with the word
      const std::int32_t start = LastBoundary(offset, &LineText::WordEndsAt);
      return Make(start, NextBoundary(start, &LineText::WordEndsAt));
    }
    default:
      return Make(0, Count());
  }
}

TextSpan LineText::Span(std::int32_t offset, TextBoundary boundary, Side side) const {
  const TextSpan at = AtOffset(offset, boundary);
  if (side == Side::At) return at;
  // The neighbour is found by asking again one character before this span, or at its end for
  // After. In "go to it" at 4 with WordStart, Before gives "go " and After "it". With no neighbour
  // the span is empty, at 0 or at the text's end.
  if (side == Side::Before) return at.start <= 0 ? Make(0, 0) : AtOffset(at.start - 1, boundary);
  return at.end >= Count() ? Make(Count(), Count()) : AtOffset(at.end, boundary);
}

TextSpan LineText::StringAt(std::int32_t offset, TextGranularity granularity) const {
  if (granularity == TextGranularity::Char) return Span(offset, TextBoundary::Char, Side::At);
  if (granularity != TextGranularity::Word) return Make(0, Count());
  // The word the offset is in, without blanks; on a blank, the blanks.
  std::int32_t at = std::clamp(offset, 0, Count());
  // An offset at the text's end answers for the last character. In an empty text it stays 0,
  // neither loop below runs, and the span is empty.
  if (at == Count() && at > 0) --at;
  // Spreads both ways over characters of the same sort: in "go to it", 4 gives "to" from 3 to 5,
  // and 5 gives the single blank from 5 to 6.
  const bool blank = Blank(at);
  std::int32_t start = at;
  std::int32_t end = at;
  while (start > 0 && Blank(start - 1) == blank) --start;
  while (end < Count() && Blank(end) == blank) ++end;
  return Make(start, end);
}

// Shares the box's width evenly among the characters, an estimate that measures no glyphs. Both
// edges are worked out from the full width, so neighbouring ranges meet without gaps: of 8
// characters in 100 pixels, 3 to 5 runs from 300 / 8 = 37 to 500 / 8 = 62. The count is at least
// 1, so an empty text does not divide by zero.
Rect LineText::RangeBox(Rect box, std::int32_t start, std::int32_t end) const {
  const std::int64_t count = std::max<std::int64_t>(Count(), 1);
  if (end < 0 || end > Count()) end = Count();
  start = std::clamp(start, 0, Count());
  end = std::max(end, start);
  const auto left = static_cast<int>(box.width * std::int64_t{start} / count);
  const auto right = static_cast<int>(box.width * std::int64_t{end} / count);
  return {box.x + left, box.y, right - left, box.height};
}

// The reverse of RangeBox with the same even shares: 40 pixels into a box of 100 with 8 characters
// gives 320 / 100 = 3. Point and box must be in the same coordinates; -1 means no character there.
std::int32_t LineText::OffsetAt(Rect box, Point point) const {
  if (!box.Contains(point) || Count() == 0) return -1;
  const std::int64_t along = std::int64_t{point.x} - box.x;
  return static_cast<std::int32_t>(along * Count() / box.width);
}

namespace {

void AppendSpan(Message& reply, const TextSpan& span) {
  reply.AppendString(span.text).AppendInt32(span.start).AppendInt32(span.end);
}

void AppendBox(Message& reply, Rect r) {
  reply.AppendInt32(r.x).AppendInt32(r.y).AppendInt32(r.width).AppendInt32(r.height);
}

}  // namespace

// Reads the arguments in the order they come in the call and fills reply without sending it. False
// means an unknown method, and the caller then drops the reply.
bool AnswerText(Message& call, Message& reply, const LineText& text,
                const std::function<Rect(std::uint32_t coordinates)>& box) {
  const std::string member = call.Member();
  std::int32_t first = 0;
  std::int32_t second = 0;
  std::uint32_t kind = 0;
  if (member == "GetText") {
    call.ReadInt32(first);
    call.ReadInt32(second);
    reply.AppendString(text.Slice(first, second));
  } else if (member == "GetTextAtOffset" || member == "GetTextBeforeOffset" ||
             member == "GetTextAfterOffset") {
    call.ReadInt32(first);
    call.ReadUint32(kind);
    const LineText::Side side = member == "GetTextAtOffset"       ? LineText::Side::At
                                : member == "GetTextBeforeOffset" ? LineText::Side::Before
                                                                  : LineText::Side::After;
    // The number is capped before it becomes an enum value; kinds that AtOffset has no case for
    // give the whole text.
    AppendSpan(reply, text.Span(first, static_cast<TextBoundary>(std::min<std::uint32_t>(kind, 6)), side));
  } else if (member == "GetStringAtOffset") {
    call.ReadInt32(first);
    call.ReadUint32(kind);
    AppendSpan(reply, text.StringAt(first, static_cast<TextGranularity>(std::min<std::uint32_t>(kind, 4))));
  } else if (member == "GetCharacterAtOffset") {
    call.ReadInt32(first);
    reply.AppendInt32(static_cast<std::int32_t>(text.CharacterAt(first)));
  } else if (member == "GetCharacterExtents") {
    call.ReadInt32(first);
    call.ReadUint32(kind);
    AppendBox(reply, text.RangeBox(box(kind), first, first + 1));
  } else if (member == "GetRangeExtents") {
    call.ReadInt32(first);
    call.ReadInt32(second);
    call.ReadUint32(kind);
    AppendBox(reply, text.RangeBox(box(kind), first, second));
  } else if (member == "GetOffsetAtPoint") {
    call.ReadInt32(first);
    call.ReadInt32(second);
    call.ReadUint32(kind);
    reply.AppendInt32(text.OffsetAt(box(kind), {first, second}));
  } else if (member == "GetNSelections") {
    reply.AppendInt32(0);
  } else if (member == "GetSelection") {
    reply.AppendInt32(0).AppendInt32(0);
  } else if (member == "AddSelection" || member == "RemoveSelection" || member == "SetSelection" ||
             member == "SetCaretOffset" || member == "ScrollSubstringTo" ||
             member == "ScrollSubstringToPoint") {
    reply.AppendBool(false);  // the text is read only, and always in view with its node
  } else if (member == "GetAttributeRun" || member == "GetAttributes") {
    // The whole text is one run without attributes, so its range is 0 to Count() whatever offset
    // was asked about.
    reply.Open('a', "{ss}").Close().AppendInt32(0).AppendInt32(text.Count());
  } else if (member == "GetDefaultAttributes" || member == "GetDefaultAttributeSet") {
    reply.Open('a', "{ss}").Close();
  } else if (member == "GetAttributeValue") {
    reply.AppendString("");
  } else {
    return false;
  }
  return true;
}

}  // namespace toolkit::atspi
