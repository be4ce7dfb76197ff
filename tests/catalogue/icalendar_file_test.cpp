// SPDX-License-Identifier: MIT
// The iCalendar file: folding, UIDs, time stamps, first dates and a whole file.
#include "catalogue/icalendar_file.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/day_file.h"
#include "tests/catalogue/utf8_to_cp1251.h"

namespace {

using testing_cp1251::Cp1251;

// Checks the calendar writer from its parts up to its whole output. The folding, UID, stamp and
// first-date helpers are tried on tables of inputs with known results, then a small catalogue
// built by hand is written out and compared byte for byte. The UIDs in that expected text come
// from the same helper, so its own test is what pins their form. The last test feeds a large
// catalogue through the piecewise writer and holds the joined pieces against the text made in one
// go.
TEST(ICalendarFile, LinesFoldAt75OctetsBetweenUtf8Sequences) {
  const std::string zhe = "\xD0\x96";  // Ж, two octets
  const struct {
    const char* title;
    std::string line;
    std::string folded;
  } cases[] = {
      {"short", "VERSION:2.0", "VERSION:2.0\r\n"},
      {"exactly 75", std::string(75, 'a'), std::string(75, 'a') + "\r\n"},
      {"76", std::string(76, 'a'), std::string(75, 'a') + "\r\n a\r\n"},
      {"a further line holds 74 after its space", std::string(75 + 75, 'a'),
       std::string(75, 'a') + "\r\n " + std::string(74, 'a') + "\r\n a\r\n"},
      {"a letter across octet 75 moves whole", std::string(74, 'a') + zhe,
       std::string(74, 'a') + "\r\n " + zhe + "\r\n"},
      {"a letter ending at octet 75 stays", std::string(73, 'a') + zhe + "b",
       std::string(73, 'a') + zhe + "\r\n b\r\n"},
      {"a three-octet sign across the fold", std::string(74, 'a') + "\xE2\x84\x96",
       std::string(74, 'a') + "\r\n \xE2\x84\x96\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(catalogue::FoldedContentLine(c.line), c.folded) << c.title;

  // This makes 8 + 200 * 2 = 408 octets. The first physical line can take 33 letters (74 octets,
  // as a 34th would end at 76), a further one a space and 37 letters (75 octets).
  std::string cyrillic = "SUMMARY:";
  for (int i = 0; i < 200; ++i) cyrillic += zhe;
  const std::string folded = catalogue::FoldedContentLine(cyrillic);
  std::string joined;
  // The last physical line ends in CRLF too, so start lands exactly on folded.size() and the loop
  // stops.
  for (std::size_t start = 0; start < folded.size();) {
    const std::size_t end = folded.find("\r\n", start);
    const std::string physical = folded.substr(start, end - start);
    EXPECT_LE(physical.size(), 75u);
    // A UTF-8 continuation octet has 10 as its top bits, so masking with 0xC0 gives 0x80: 0x96
    // fails here, 0xD0 gives 0xC0 and passes. On a continued line, index 1 steps over the fold's
    // space.
    EXPECT_NE(static_cast<unsigned char>(physical[start == 0 ? 0 : 1]) & 0xC0, 0x80u) << "starts mid-letter";
    // Unfolding as a reader does it: drop the CRLF and the one space after it, nothing else.
    joined += start == 0 ? physical : physical.substr(1);
    start = end + 2;
  }
  EXPECT_EQ(joined, cyrillic);
}

TEST(ICalendarFile, UidsHoldForTheSameGroupAndDayOnly) {
  const std::string uid = catalogue::EventUid(Cp1251("Байт#Byte"), 256);
  EXPECT_EQ(uid, catalogue::EventUid(Cp1251("Байт#Byte"), 256));
  EXPECT_NE(uid, catalogue::EventUid(Cp1251("Байт#Byte"), 255));
  EXPECT_NE(uid, catalogue::EventUid(Cp1251("Байт#Bytes"), 256));
  // An empty group name is valid input and still gets a UID apart from the named groups.
  EXPECT_NE(uid, catalogue::EventUid("", 256));
  EXPECT_EQ(uid.substr(uid.size() - std::string("-day256@orlimet.invalid").size()),
            "-day256@orlimet.invalid");
  // A second group of the same name (its section repeated) has UIDs of its own.
  EXPECT_NE(uid, catalogue::EventUid(Cp1251("Байт#Byte"), 256, 2));
  // The second [A] is looked up by name and so finds 8=X again; both events then share group name
  // and day, and only the group's ordinal can keep their UIDs apart. [B] has no day and adds no
  // event.
  const std::string file =
      catalogue::ICalendarFile(catalogue::LoadCatalogueFromBytes("[A]\r\n8=X\r\n[B]\r\n[A]\r\n8=Y", 366),
                               2025, catalogue::kEnglish, 0);
  std::set<std::string> uids;
  std::size_t events = 0;
  for (std::size_t at = file.find("\r\nUID:"); at != std::string::npos; at = file.find("\r\nUID:", at + 1)) {
    // "\r\nUID:" is 6 characters, so the value starts at at + 6; the search for its end starts at
    // at + 2 to pass the CRLF that was just matched.
    uids.insert(file.substr(at + 6, file.find("\r\n", at + 2) - at - 6));
    ++events;
  }
  EXPECT_EQ(events, 2u) << file;  // the second [A] shows the first one's days
  EXPECT_EQ(uids.size(), events) << file;
  // Whatever the name holds, the UID is short and plain.
  const std::string hostile = catalogue::EventUid(std::string(200, '\x1b') + ",;\\:", 1);
  // The string is a set of single characters, not a pattern: an escape byte, comma, semicolon,
  // colon or backslash carried over from the name would be found.
  EXPECT_EQ(hostile.find_first_not_of("0123456789abcdef-day@orlimet.invalid"), std::string::npos) << hostile;
}

TEST(ICalendarFile, UtcStamps) {
  // Out-of-range seconds are clamped, not refused: -5 becomes the epoch, and anything past
  // 253402300799 the last second of year 9999, which keeps the year at four digits.
  const struct {
    std::int64_t seconds;
    const char* stamp;
  } cases[] = {
      {0, "19700101T000000Z"},  {1798761600, "20270101T000000Z"},   {951825599, "20000229T115959Z"},
      {-5, "19700101T000000Z"}, {253402300799, "99991231T235959Z"}, {999999999999999999, "99991231T235959Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(catalogue::UtcDateTime(c.seconds), c.stamp) << c.seconds;
}

TEST(ICalendarFile, FirstDateOfADay) {
  // The search starts at the given year and goes forward to one that has the day. Day 256 falls a
  // date earlier in a leap year; day 366 asked for from 2097 has to wait until 2104, since 2100 is
  // no leap year; from 9997 none is left before year 9999 ends.
  const struct {
    int year;
    std::int32_t day;
    const char* first;  // "" for none
  } cases[] = {
      {2026, 256, "2026-09-13"}, {2028, 256, "2028-09-12"}, {2024, 366, "2024-12-31"},
      {2026, 366, "2028-12-31"}, {2097, 366, "2104-12-31"}, {9999, 365, "9999-12-31"},
      {9997, 366, ""},
  };
  for (const auto& c : cases) {
    const catalogue::SerialDay first = catalogue::FirstDateOfDay(c.year, c.day);
    // 0 is the "no date" value, so it is turned into "" here and never given to IsoDate.
    EXPECT_EQ(first == 0 ? std::string() : catalogue::IsoDate(first), c.first) << c.year << " " << c.day;
  }
}

TEST(ICalendarFile, TheWholeFile) {
  catalogue::Catalogue days;
  days.GroupNames = {Cp1251("Байт, бит; и всё#Bytes, bits")};
  // The second title has no "#" and so reads the same in both languages. Its escape byte first
  // becomes the visible text \x1b, and the iCalendar escaping then doubles that backslash, which
  // is why the summary below starts with two.
  days.Groups = {{{256, Cp1251("День программиста#Programmers' day")}, {366, "\x1b[2J;\\"}}};
  // The UID is made from the whole two-language name in its stored bytes, while CATEGORIES shows
  // the Russian half alone; the display language therefore doesn't change a UID.
  const std::string uid = catalogue::EventUid(days.GroupNames[0], 256);
  const std::string leapUid = catalogue::EventUid(days.GroupNames[0], 366);
  // DTEND is exclusive, so a one-day event ends on the following date; for day 366 of 2028 that is
  // already 1 January 2029.
  EXPECT_EQ(catalogue::ICalendarFile(days, 2026, catalogue::kRussian, 1798761600),
            "BEGIN:VCALENDAR\r\n"
            "VERSION:2.0\r\n"
            "PRODID:-//Orlimet//orlimet-days//EN\r\n"
            "CALSCALE:GREGORIAN\r\n"
            "X-WR-CALNAME:Orlimet\r\n"
            "BEGIN:VEVENT\r\n"
            "UID:" +
                uid +
                "\r\n"
                "DTSTAMP:20270101T000000Z\r\n"
                "DTSTART;VALUE=DATE:20260913\r\n"
                "DTEND;VALUE=DATE:20260914\r\n"
                "RRULE:FREQ=YEARLY;BYYEARDAY=256\r\n"
                "SUMMARY:День программиста\r\n"
                "CATEGORIES:Байт\\, бит\\; и всё\r\n"
                "TRANSP:TRANSPARENT\r\n"
                "END:VEVENT\r\n"
                "BEGIN:VEVENT\r\n"
                "UID:" +
                leapUid +
                "\r\n"
                "DTSTAMP:20270101T000000Z\r\n"
                "DTSTART;VALUE=DATE:20281231\r\n"
                "DTEND;VALUE=DATE:20290101\r\n"
                "RRULE:FREQ=YEARLY;BYYEARDAY=366\r\n"
                "SUMMARY:\\\\x1b[2J\\;\\\\\r\n"
                "CATEGORIES:Байт\\, бит\\; и всё\r\n"
                "TRANSP:TRANSPARENT\r\n"
                "END:VEVENT\r\n"
                "END:VCALENDAR\r\n");

  // Dated, for two years from a common one: day 256 on each year's own
  // date, day 366 in the leap year only; each event its own stable UID.
  const std::string dated = catalogue::ICalendarFile(days, 2027, catalogue::kEnglish, 1798761600, 2);
  const struct {
    std::int32_t day;
    int year;
    const char* date;
  } events[] = {{256, 2027, "20270913"}, {256, 2028, "20280912"}, {366, 2028, "20281231"}};
  std::size_t at = 0;
  for (const auto& e : events) {
    const std::string uidLine = "UID:" + catalogue::DatedEventUid(days.GroupNames[0], e.day, e.year) + "\r\n";
    // The search goes on from the previous event, so the events must also come in the table's
    // order.
    at = dated.find(uidLine, at);
    ASSERT_NE(at, std::string::npos) << e.day << "/" << e.year << "\n" << dated;
    // 26 is the length of the DTSTAMP line with its CRLF (8 + 16 + 2), which stands between UID
    // and DTSTART; 27 is "DTSTART;VALUE=DATE:" (19) plus eight digits.
    EXPECT_EQ(dated.compare(at + uidLine.size() + 26, 27, std::string("DTSTART;VALUE=DATE:") + e.date), 0)
        << dated.substr(at, 120);
  }
  EXPECT_EQ(dated.find("RRULE"), std::string::npos);
  EXPECT_EQ(dated.find("UID:" + catalogue::DatedEventUid(days.GroupNames[0], 366, 2027)), std::string::npos);
  // Calendars match events by UID, so a dated event must not share one with the repeating event,
  // nor with the same day in another year.
  EXPECT_NE(catalogue::DatedEventUid(days.GroupNames[0], 256, 2027), uid);
  EXPECT_NE(catalogue::DatedEventUid(days.GroupNames[0], 256, 2027),
            catalogue::DatedEventUid(days.GroupNames[0], 256, 2028));
}

}  // namespace

// A big calendar goes on in pieces as it is made, never held whole, and a
// piece refused (a full disk) ends the making.
TEST(ICalendarFile, ABigCalendarComesInPiecesAndARefusedPieceEndsIt) {
  std::string file = "[DefaultLanguage]\r\nLanguage=English\r\n";
  for (int group = 1; group <= 4; ++group) {
    file += "[Group " + std::to_string(group) + "]\r\n";
    for (int day = 1; day <= 366; ++day) file += std::to_string(day) + "=Day " + std::to_string(day) + "\r\n";
  }
  const catalogue::Catalogue loaded = catalogue::LoadCatalogueFromBytes(file, catalogue::kLongestYear);
  const std::string whole = catalogue::ICalendarFile(loaded, 2027, catalogue::kEnglish, 0);
  // Without a text well over three pieces long, the checks on the pieces below would show little.
  ASSERT_GT(whole.size(), 3 * catalogue::kCalendarPieceSize);

  std::string joined;
  std::size_t pieces = 0;
  // The 0 before the callback asks for repeating events, the form ICalendarFile gives when called
  // without a count of years; hence the two texts can be compared.
  EXPECT_TRUE(
      catalogue::WriteICalendarFile(loaded, 2027, catalogue::kEnglish, 0, 0, [&](std::string_view piece) {
        ++pieces;
        // Every piece but the last reaches the size, by less than one event more.
        if (joined.size() + piece.size() < whole.size()) {
          EXPECT_GE(piece.size(), catalogue::kCalendarPieceSize);
          EXPECT_LT(piece.size(), catalogue::kCalendarPieceSize + 1024);
        }
        joined += piece;
        return true;
      }));
  EXPECT_EQ(joined, whole);
  EXPECT_GT(pieces, 3u);

  // The callback takes the first piece and refuses the second (1 < 2, then 2 < 2). A count still
  // at 2 afterwards shows that no further piece was offered, though ten dated years would fill
  // many more.
  std::size_t offered = 0;
  EXPECT_FALSE(catalogue::WriteICalendarFile(loaded, 2027, catalogue::kEnglish, 0, 10,
                                             [&](std::string_view) { return ++offered < 2; }));
  EXPECT_EQ(offered, 2u);
}
