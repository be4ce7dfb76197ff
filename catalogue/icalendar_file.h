// SPDX-License-Identifier: MIT
// The day catalogue as an iCalendar file (RFC 5545): one all-day event for
// each day of each group, recurring every year on its day number, so that a
// desktop calendar shows the days in every year to come.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "catalogue/calendar.h"
#include "catalogue/catalogue.h"

namespace catalogue {

// One content line as it goes into the file: folded into lines of at most
// 75 octets (each further line opening with a space), never inside a UTF-8
// sequence, each ended with CR LF.
std::string FoldedContentLine(std::string_view line);

// The event's UID: the same for the same group (its raw name, both
// languages, and which of the groups of that name it is, from 1) and day
// number, whatever the year, the language or the run; the first group of a
// name keeps the plain form.
std::string EventUid(std::string_view rawGroupName, std::int32_t day, int occurrence = 1);
// The UID of the dated event of that day in one year: stable the same way,
// and never that of the recurring event.
std::string DatedEventUid(std::string_view rawGroupName, std::int32_t day, int year, int occurrence = 1);

// Seconds since 1970-01-01 00:00 UTC as an iCalendar UTC date-time,
// "20261225T130000Z"; clamped to the years 1970 to 9999.
std::string UtcDateTime(std::int64_t seconds);

// The first date of day number `day` in `year` or after it: in a common
// year day 366 is that of the next leap year. 0 when the calendar ends first.
SerialDay FirstDateOfDay(int year, std::int32_t day);

// The whole file, named "Orlimet" (X-WR-CALNAME). The catalogue must be
// loaded for kLongestYear days, so that it holds day 366. With datedYears
// 0, each event starts on its day's first date from `year` on and recurs by
// BYYEARDAY; otherwise every day gets one dated event in each of the
// datedYears years from `year` (day 366 in leap years only; none past the
// calendar's end), for clients that drop BYYEARDAY. Texts in the language,
// in UTF-8, with the file's control characters escaped; DTSTAMP from
// stampSeconds.
std::string ICalendarFile(const Catalogue& leapYearCatalogue, int year, int language,
                          std::int64_t stampSeconds, int datedYears = 0);

// The same file handed on in pieces of about kCalendarPieceSize bytes, in
// order, as it is made, so a big day file's calendar is never held whole:
// false, with nothing more made, once put refuses a piece.
constexpr std::size_t kCalendarPieceSize = 64 * 1024;
using CalendarPieceSink = std::function<bool(std::string_view piece)>;
bool WriteICalendarFile(const Catalogue& leapYearCatalogue, int year, int language, std::int64_t stampSeconds,
                        int datedYears, const CalendarPieceSink& put);

}  // namespace catalogue
