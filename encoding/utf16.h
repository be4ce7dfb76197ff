// SPDX-License-Identifier: MIT
// UTF-16, only for the Windows platform's own calls (its wchar_t is a UTF-16
// code unit): the code page's texts, UTF-8 file names and typed code units,
// converted in one place. The rule for an unpaired surrogate is UTF-8's for
// a malformed sequence: it becomes U+FFFD, one unit taken. The functions
// take any 16-bit unit type: char16_t, or wchar_t on Windows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "encoding/cp1251.h"
#include "encoding/utf8.h"

namespace encoding {

struct Utf16Sequence {
  char32_t codePoint = kReplacementCharacter;
  std::size_t length = 1;  // units taken; 1 for an unpaired surrogate
  bool wellFormed = false;
};

constexpr bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}
constexpr char32_t CombineSurrogates(char32_t high, char32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// The code point that starts at units[pos]; pos must be inside units.
template <typename Unit>
Utf16Sequence DecodeUtf16(std::basic_string_view<Unit> units, std::size_t pos) {
  static_assert(sizeof(Unit) == 2, "UTF-16 code units");
  const char32_t first = static_cast<std::make_unsigned_t<Unit>>(units[pos]);
  if (IsHighSurrogate(first) && pos + 1 < units.size()) {
    const char32_t second = static_cast<std::make_unsigned_t<Unit>>(units[pos + 1]);
    if (IsLowSurrogate(second)) return {CombineSurrogates(first, second), 2, true};
  }
  if (IsHighSurrogate(first) || IsLowSurrogate(first)) return {};
  return {first, 1, true};
}

template <typename Unit>
void AppendUtf16(std::basic_string<Unit>& out, char32_t codePoint) {
  static_assert(sizeof(Unit) == 2, "UTF-16 code units");
  if (codePoint > 0x10FFFF || IsHighSurrogate(codePoint) || IsLowSurrogate(codePoint)) {
    codePoint = kReplacementCharacter;
  }
  if (codePoint < 0x10000) {
    out += static_cast<Unit>(codePoint);
    return;
  }
  codePoint -= 0x10000;
  out += static_cast<Unit>(0xD800 + (codePoint >> 10));
  out += static_cast<Unit>(0xDC00 + (codePoint & 0x3FF));
}

// Windows-1251 text, one unit a byte: every character of the code page lies
// in the Basic Multilingual Plane.
template <typename Unit>
std::basic_string<Unit> Cp1251ToUtf16(std::string_view cp1251) {
  static_assert(sizeof(Unit) == 2, "UTF-16 code units");
  std::basic_string<Unit> out;
  out.reserve(cp1251.size());
  for (char byte : cp1251) out += static_cast<Unit>(Cp1251ToUnicode(static_cast<unsigned char>(byte)));
  return out;
}

// UTF-8 (a file name) as UTF-16; a malformed sequence becomes U+FFFD.
template <typename Unit>
std::basic_string<Unit> Utf8ToUtf16(std::string_view utf8) {
  std::basic_string<Unit> out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Utf8Sequence sequence = DecodeUtf8(utf8, pos);
    AppendUtf16(out, sequence.codePoint);
    pos += sequence.length;
  }
  return out;
}

// UTF-16 (a name the platform gave) as UTF-8; an unpaired surrogate becomes U+FFFD.
template <typename Unit>
std::string Utf16ToUtf8(std::basic_string_view<Unit> units) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t pos = 0; pos < units.size();) {
    const Utf16Sequence sequence = DecodeUtf16(units, pos);
    AppendUtf8(out, sequence.codePoint);
    pos += sequence.length;
  }
  return out;
}

// UTF-16LE bytes (two a unit; an odd last byte is ignored) as Windows-1251;
// unpaired surrogates and missing characters become '?'.
std::string Utf16LeToCp1251(std::string_view bytes);

// Code units that arrive one at a time (typed characters): out comes each
// complete code point. A low surrogate with no high one before it is
// U+FFFD; a high one that no low one follows is dropped.
class Utf16Stream {
 public:
  std::optional<char32_t> Add(char16_t unit);

 private:
  char16_t high_ = 0;
};

}  // namespace encoding
