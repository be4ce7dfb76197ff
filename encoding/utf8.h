// SPDX-License-Identifier: MIT
// UTF-8, decoded and encoded in one place. The one rule for a malformed
// sequence (a byte that can't start one, a missing or stray continuation
// byte, an overlong form, a surrogate, a code point beyond U+10FFFF): its
// first byte alone is taken, as U+FFFD, and decoding goes on at the next byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace encoding {

constexpr char32_t kReplacementCharacter = 0xFFFD;

struct Utf8Sequence {
  char32_t codePoint = kReplacementCharacter;
  std::size_t length = 1;  // bytes taken; 1 for a malformed sequence
  bool wellFormed = false;
};

// The sequence that starts at text[pos]; pos must be inside text.
Utf8Sequence DecodeUtf8(std::string_view text, std::size_t pos);

// True when every sequence of the text is well formed.
bool IsWellFormedUtf8(std::string_view text);

void AppendUtf8(std::string& out, char32_t codePoint);

// True for a byte that continues a sequence (10xxxxxx): a text may be cut
// before any other byte without splitting a character.
constexpr bool IsUtf8Continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace encoding
