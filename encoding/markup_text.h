// SPDX-License-Identifier: MIT
// Text for a place that reads simple markup (a desktop notification's body):
// shown as it stands, never as tags or links.
#pragma once

#include <string>
#include <string_view>

namespace encoding {

// "&", "<", ">", '"' and "'" written as their entities; all else as it is.
std::string EscapeMarkup(std::string_view text);

}  // namespace encoding
