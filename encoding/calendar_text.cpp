// SPDX-License-Identifier: MIT
#include "encoding/calendar_text.h"

#include "encoding/utf8.h"

namespace encoding {
namespace {

// Text is decoded one UTF-8 sequence at a time, and each leaves as a TEXT escape, a visible \\xNN
// or its own bytes. TAB counts as a control here, and LF too, so EscapeCalendarText must pick out
// line ends before it asks this.
bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The characters \xNN, their backslash escaped as TEXT wants it.
void AppendShownByte(std::string& out, unsigned value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\\\x";
  out += kDigits[(value >> 4) & 0xF];
  out += kDigits[value & 0xF];
}

}  // namespace

std::string EscapeCalendarText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + utf8.size() / 8);
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Utf8Sequence sequence = DecodeUtf8(utf8, pos);
    const char32_t c = sequence.codePoint;
    // Tested before the code point is looked at: a malformed byte decodes to U+FFFD, which would
    // pass for an ordinary character and let the raw byte through.
    if (!sequence.wellFormed) {
      AppendShownByte(out, static_cast<unsigned char>(utf8[pos]));
    } else if (c == '\\' || c == ';' || c == ',') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r' && pos + 1 < utf8.size() && utf8[pos + 1] == '\n') {
      out += "\\n";
      ++pos;  // the LF of CR LF
    } else if (IsControl(c)) {
      AppendShownByte(out, static_cast<unsigned>(c));
    } else {
      out.append(utf8.substr(pos, sequence.length));
    }
    pos += sequence.length;
  }
  return out;
}

}  // namespace encoding
