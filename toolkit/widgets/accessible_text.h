// SPDX-License-Identifier: MIT
// Item texts as a reader hears them.
#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// Windows-1251 item text as UTF-8, its tab-separated columns joined by
// ", " (empty columns and the spaces around each left out).
std::string ReadableItemText(std::string_view cp1251);

}  // namespace toolkit
