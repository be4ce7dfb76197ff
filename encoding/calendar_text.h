// SPDX-License-Identifier: MIT
// Text made safe for an iCalendar TEXT value: what a day file holds must
// never end a value early, split it into a list, or put raw control
// characters into a calendar.
#pragma once

#include <string>
#include <string_view>

namespace encoding {

// The UTF-8 text as an iCalendar TEXT value: "\" "," ";" written "\\" "\,"
// "\;", a line end (LF or CR LF) "\n", every other control character (C0
// with TAB and a lone CR, DEL and the C1 range) and every byte of a
// malformed sequence as the text \xNN, the way orlimet-days shows them on a
// terminal (so the value holds "\\xNN").
std::string EscapeCalendarText(std::string_view utf8);

}  // namespace encoding
