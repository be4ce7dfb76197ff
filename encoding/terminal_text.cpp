// SPDX-License-Identifier: MIT
#include "encoding/terminal_text.h"

#include "encoding/utf8.h"

namespace encoding {
namespace {

// Decoding comes before the control test, because bytes 0x80 to 0x9F also occur inside ordinary
// characters: Cyrillic U+0410 is D0 90 and must stay as it is.
bool IsControl(char32_t c) {
  return (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F);
}

void AppendEscaped(std::string& out, unsigned value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[(value >> 4) & 0xF];
  out += kDigits[value & 0xF];
}

}  // namespace

std::string EscapeControlCharacters(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Utf8Sequence sequence = DecodeUtf8(utf8, pos);
    if (!sequence.wellFormed) {
      AppendEscaped(out, static_cast<unsigned char>(utf8[pos]));
    } else if (IsControl(sequence.codePoint)) {
      // Two digits are enough, as no control lies above 0x9F: U+009B, the bytes C2 9B, becomes the
      // single text \x9b.
      AppendEscaped(out, static_cast<unsigned>(sequence.codePoint));
    } else {
      out.append(utf8.substr(pos, sequence.length));
    }
    pos += sequence.length;
  }
  return out;
}

}  // namespace encoding
