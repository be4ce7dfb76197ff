// SPDX-License-Identifier: MIT
// Text made safe for a terminal: what a file holds must never retitle,
// clear or otherwise drive the terminal that shows it.
#pragma once

#include <string>
#include <string_view>

namespace encoding {

// The UTF-8 text with every control character but TAB (C0, DEL and the C1
// range U+0080 to U+009F) and every byte of a malformed sequence written as
// \xNN (two lower-case hex digits of the code point or the byte); all else
// as it is.
std::string EscapeControlCharacters(std::string_view utf8);

}  // namespace encoding
