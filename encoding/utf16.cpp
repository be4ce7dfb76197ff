// SPDX-License-Identifier: MIT
// UTF-16: the day file's UTF-16LE bytes and the typed units' stream.
#include "encoding/utf16.h"

namespace encoding {

std::string Utf16LeToCp1251(std::string_view bytes) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                   (static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  std::string out;
  out.reserve(units.size());
  const std::u16string_view view = units;
  for (std::size_t pos = 0; pos < view.size();) {
    const Utf16Sequence sequence = DecodeUtf16(view, pos);
    out += UnicodeToCp1251(sequence.codePoint);  // beyond the basic plane: never in the code page
    pos += sequence.length;
  }
  return out;
}

std::optional<char32_t> Utf16Stream::Add(char16_t unit) {
  if (IsHighSurrogate(unit)) {
    high_ = unit;
    return std::nullopt;
  }
  const char16_t high = high_;
  high_ = 0;
  if (!IsLowSurrogate(unit)) return unit;
  if (high == 0) return kReplacementCharacter;
  return CombineSurrogates(high, unit);
}

}  // namespace encoding
