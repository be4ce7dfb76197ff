// SPDX-License-Identifier: MIT
// The iCalendar export: content lines, their folding, the stable UIDs and
// the recurring all-day events of every group.
#include "catalogue/icalendar_file.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "catalogue/calendar.h"
#include "catalogue/day_file.h"
#include "encoding/calendar_text.h"
#include "encoding/cp1251.h"
#include "encoding/utf8.h"

namespace catalogue {

namespace {

// Writes the catalogue as one calendar text. The entry point walks the groups in order, finds a
// starting date for each item and appends an event, or skips the item when no date is left. Text
// is converted to UTF-8 and escaped before folding, because the line limit counts the octets that
// are finally written. The time stamp is made once and shared by all events.
constexpr std::size_t kMostOctetsOfALine = 75;
constexpr std::int64_t kSecondsInDay = 86400;

// FNV-1a, 64 bits: a short fixed name for a name of any length and bytes.
std::uint64_t NameHash(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (char c : bytes) {
    // The cast keeps bytes above 0x7F from being sign-extended into the hash. Changing this step
    // or its order would change the UIDs, and calendars that imported an earlier export would take
    // the events for new ones.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// A day file's text (Windows-1251) as a TEXT value.
std::string TextValue(std::string_view cp1251) {
  return encoding::EscapeCalendarText(encoding::Cp1251ToUtf8(cp1251));
}

struct EventOf {
  std::string_view rawGroupName;
  const TDaysItem& item;
  int language;
  const std::string& stamp;
};

// One event on `first`; recurring on its day number when rule is true.
void AppendEvent(std::string& out, const EventOf& event, const std::string& uid, SerialDay first,
                 bool recurring) {
  out += FoldedContentLine("BEGIN:VEVENT");
  out += FoldedContentLine("UID:" + uid);
  out += FoldedContentLine("DTSTAMP:" + event.stamp);
  out += FoldedContentLine("DTSTART;VALUE=DATE:" + IsoDate(first, IsoDateForm::Basic));
  out += FoldedContentLine("DTEND;VALUE=DATE:" + IsoDate(first + 1, IsoDateForm::Basic));
  if (recurring) out += FoldedContentLine("RRULE:FREQ=YEARLY;BYYEARDAY=" + std::to_string(event.item.Day));
  out += FoldedContentLine("SUMMARY:" + TextValue(LanguageText(event.item.Text, event.language)));
  out += FoldedContentLine("CATEGORIES:" + TextValue(LanguageText(event.rawGroupName, event.language)));
  // A day to remember, not time taken: free/busy searches pass over it.
  out += FoldedContentLine("TRANSP:TRANSPARENT");
  out += FoldedContentLine("END:VEVENT");
}

}  // namespace

std::string FoldedContentLine(std::string_view line) {
  std::string out;
  out.reserve(line.size() + line.size() / 32 * 3 + 2);
  std::size_t room = kMostOctetsOfALine;
  while (line.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && encoding::IsUtf8Continuation(line[cut])) --cut;
    if (cut == 0) cut = room;  // no sequence start to cut before: malformed, cut anyway
    out.append(line.substr(0, cut));
    out += "\r\n ";
    line.remove_prefix(cut);
    room = kMostOctetsOfALine - 1;  // the leading space counts
  }
  out.append(line);
  out += "\r\n";
  return out;
}

std::string EventUid(std::string_view rawGroupName, std::int32_t day, int occurrence) {
  char text[80];
  const unsigned long long hash = static_cast<unsigned long long>(NameHash(rawGroupName));
  if (occurrence <= 1) {
    std::snprintf(text, sizeof text, "%016llx-day%d@orlimet.invalid", hash, static_cast<int>(day));
  } else {
    std::snprintf(text, sizeof text, "%016llx-%d-day%d@orlimet.invalid", hash, occurrence,
                  static_cast<int>(day));
  }
  return text;
}

std::string DatedEventUid(std::string_view rawGroupName, std::int32_t day, int year, int occurrence) {
  const std::string recurring = EventUid(rawGroupName, day, occurrence);
  return recurring.substr(0, recurring.find('@')) + "-" + std::to_string(year) +
         recurring.substr(recurring.find('@'));
}

std::string UtcDateTime(std::int64_t seconds) {
  // The last second of the calendar's last day: the days from 1970 through that day, both counted,
  // in seconds, less one.
  const std::int64_t last =
      (std::int64_t{DateToSerial(kLastCalendarYear, 12, 31)} - DateToSerial(1970, 1, 1) + 1) * kSecondsInDay -
      1;
  // Keeps the division and remainder below from seeing a negative number, and the day count within
  // SerialDay.
  seconds = std::clamp<std::int64_t>(seconds, 0, last);
  const CalendarDate date =
      SerialToDate(DateToSerial(1970, 1, 1) + static_cast<SerialDay>(seconds / kSecondsInDay));
  const int secondOfDay = static_cast<int>(seconds % kSecondsInDay);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", date.year, date.month, date.day,
                secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
  return text;
}

SerialDay FirstDateOfDay(int year, std::int32_t day) {
  // Day 366 asked for in 2025 passes over three common years and gives 31 December 2028. A day
  // number above 366 fits no year and ends in 0.
  for (; year <= kLastCalendarYear; ++year) {
    if (day <= DaysInYear(year)) return DayOfYear(year, day);
  }
  return 0;
}

namespace {

// What is made so far goes on, and its room is used again.
bool PutPiece(std::string& out, const CalendarPieceSink& put) {
  const bool taken = put(out);
  out.clear();
  return taken;
}

}  // namespace

bool WriteICalendarFile(const Catalogue& leapYearCatalogue, int year, int language, std::int64_t stampSeconds,
                        int datedYears, const CalendarPieceSink& put) {
  const int viewLanguage = language == kEnglish ? kEnglish : kRussian;
  const std::string stamp = UtcDateTime(stampSeconds);
  std::string out;
  out += FoldedContentLine("BEGIN:VCALENDAR");
  out += FoldedContentLine("VERSION:2.0");
  out += FoldedContentLine("PRODID:-//Orlimet//orlimet-days//EN");
  out += FoldedContentLine("CALSCALE:GREGORIAN");
  out += FoldedContentLine("X-WR-CALNAME:Orlimet");
  // A section repeated in the file is a second group of the same name: its
  // events need UIDs of their own, or a calendar keeps only one of each pair.
  std::map<std::string_view, int> groupsOfName;
  for (std::size_t g = 0; g < leapYearCatalogue.Groups.size(); ++g) {
    const int occurrence = ++groupsOfName[leapYearCatalogue.GroupNames[g]];
    const std::string_view name = leapYearCatalogue.GroupNames[g];
    for (const TDaysItem& item : leapYearCatalogue.Groups[g]) {
      const EventOf event{name, item, viewLanguage, stamp};
      if (datedYears <= 0) {
        const SerialDay first = FirstDateOfDay(year, item.Day);
        if (first == 0) continue;  // day 366 after the calendar's last leap year
        AppendEvent(out, event, EventUid(name, item.Day, occurrence), first, true);
        if (out.size() >= kCalendarPieceSize && !PutPiece(out, put)) return false;
        continue;
      }
      for (int dated = year; dated < year + datedYears && dated <= kLastCalendarYear; ++dated) {
        if (item.Day > DaysInYear(dated)) continue;
        AppendEvent(out, event, DatedEventUid(name, item.Day, dated, occurrence), DayOfYear(dated, item.Day),
                    false);
        if (out.size() >= kCalendarPieceSize && !PutPiece(out, put)) return false;
      }
    }
  }
  out += FoldedContentLine("END:VCALENDAR");
  return PutPiece(out, put);
}

std::string ICalendarFile(const Catalogue& leapYearCatalogue, int year, int language,
                          std::int64_t stampSeconds, int datedYears) {
  std::string file;
  WriteICalendarFile(leapYearCatalogue, year, language, stampSeconds, datedYears,
                     [&file](std::string_view piece) {
                       file += piece;
                       return true;
                     });
  return file;
}

}  // namespace catalogue
