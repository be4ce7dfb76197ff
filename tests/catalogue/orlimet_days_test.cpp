// SPDX-License-Identifier: MIT
// orlimet-days run as a command: its listing, its warnings and its exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/day_file_location.h"
#include "tests/catalogue/day_file_kinds.h"
#include "tests/support/temporary_folder.h"

namespace {

// Runs the built orlimet-days through the shell and compares its exit status, standard output and
// standard error with what is expected. A test writes a day file into the fixture's temporary
// folder, starts the command with both streams redirected into that folder, and gets the results
// back as one CommandRun. Tests of the command without FILE work on a copy of it set up in a place
// of its own, so that no real day file is touched. Throughout, status 0 means an answer was given,
// 1 a fatal problem with a file or the output, and 2 a wrong option or stamp.
struct CommandRun {
  // Start also leaves -1 here when the shell did not exit normally, so it can't be mistaken for an
  // exit status.
  int status = -1;
  std::string out;
  std::string err;
};

// Reads in binary, so the comparisons see the exact bytes. A file that can't be opened gives "",
// the same as an empty one.
std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// GoogleTest makes a new fixture object for each test, so files written by one test are not seen
// by another.
class OrlimetDays : public testing::Test {
 protected:
  // Replaces a file of the same name, which lets loops reuse one name. The stream is a temporary
  // and closes at the end of its statement, so the bytes are in place before the command starts.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = folder_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // environment: "" or one NAME=VALUE the command runs with.
  CommandRun Start(const std::string& command, const std::string& arguments,
                   const std::string& environment = "") {
    const std::string out = folder_ + "/out.txt";
    const std::string err = folder_ + "/err.txt";
    const std::string prefix = environment.empty() ? "" : "env '" + environment + "' ";
    // The shell splits arguments into words, so callers put file names in single quotes
    // themselves. The command and the output paths are quoted here, which holds for spaces but not
    // for a path with a single quote in it.
    const int result =
        std::system((prefix + "'" + command + "' " + arguments + " >'" + out + "' 2>'" + err + "'").c_str());
    CommandRun run;
    // std::system returns a wait status, not the exit code; the macros take it apart.
    run.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    return run;
  }

  CommandRun Days(const std::string& arguments) { return Start(ORLIMET_DAYS_COMMAND, arguments); }

  // The command's own day file, the one it reads without FILE, in a fresh
  // place of the layout that was built: beside a copy of the command
  // (portable), or under a configuration folder given by XDG_CONFIG_HOME
  // (installed; its folders made, as the program would make them).
  struct OwnDayFile {
    std::string command;
    // Where the day file belongs; PlaceCommand doesn't create it, so a test can begin without one.
    std::string path;
    std::string environment;  // for Start
  };
  // Static, with the place passed in, so that a test can set up a fresh place for each of its
  // cases instead of sharing the fixture's folder.
  static OwnDayFile PlaceCommand(const test_support::TemporaryFolder& place) {
    const std::string copy = place.File("orlimet-days");
    // EXPECT, as GoogleTest's ASSERT macros can't be used in a function that returns a value.
    EXPECT_EQ(std::system(("cp '" ORLIMET_DAYS_COMMAND "' '" + copy + "'").c_str()), 0);
    if (catalogue::BuiltLayout() == catalogue::DayFileLayout::Portable)
      return {copy, place.File("days.ini"), ""};
    // Tests write the day file with std::ofstream, which makes no folders, so they have to be
    // there first.
    std::filesystem::create_directories(place.File("config/orlimet"));
    return {copy, place.File("config/orlimet/days.ini"), "XDG_CONFIG_HOME=" + place.File("config")};
  }

  test_support::TemporaryFolder temporary_;
  // Initialised from temporary_, which must therefore stay declared before it.
  std::string folder_ = temporary_.Text();
};

TEST_F(OrlimetDays, ListsGroupsAndExplainsEveryUnusedLine) {
  const std::string file = Write("days.ini",
                                 "; notes\r\n"                   // 1
                                 "x=before any header\r\n"       // 2
                                 "[Byte#Days]\r\n"               // 3
                                 "256=\xC4\xE5\xED\xFC#Day\r\n"  // 4
                                 "8=A\r\n"                       // 5
                                 "8=B\r\n"                       // 6
                                 "9=\r\n"                        // 7
                                 "08=C\r\n"                      // 8
                                 "+7=D\r\n"                      // 9
                                 "366=E\r\n"                     // 10
                                 "abc=F\r\n"                     // 11
                                 "just words\r\n"                // 12
                                 "; a comment\r\n"               // 13
                                 "\r\n"                          // 14
                                 "[DefaultLanguage]\r\n"         // 15
                                 "Language=English\r\n"          // 16
                                 "[byte#DAYS]\r\n"               // 17
                                 "1=never read\r\n"              // 18
                                 "[Empty]");                     // 19
  const CommandRun run = Days("--year 2025 '" + file + "'");
  EXPECT_EQ(run.status, 0);
  // Days come out by number, not in file order (8 before 256), and the first 8= wins. Group 2
  // keeps its own spelling of the name but shows the days of group 1, since names match without
  // regard to case. [DefaultLanguage] is a setting and gets no group number; [Empty] counts even
  // without a line end.
  EXPECT_EQ(run.out,
            "group 1: Days\n"
            "\t8\t8 Jan, Wed\tA\n"
            "\t256\t13 Sep, Sat\tDay\n"
            "group 2: DAYS\n"
            "\t8\t8 Jan, Wed\tA\n"
            "\t256\t13 Sep, Sat\tDay\n"
            "group 3: Empty\n");
  EXPECT_EQ(run.err,
            file + ":6: an earlier entry for day 8 counts (line 5)\n" + file +
                ":7: an empty value (day 9 stays undefined)\n" + file +
                ":8: a leading zero before the day number\n" + file + ":9: a sign before the day number\n" +
                file + ":10: beyond the last day of the year (365)\n" + file + ":11: not a day number\n" +
                file + ":12: no \"=\"\n" + file +
                ":17: a section whose name repeats an earlier one (line 3); its lines are never read\n");
}

TEST_F(OrlimetDays, LanguageAndLeapYearChosenOnTheCommandLine) {
  const std::string file = Write("d.ini", "[\xC4\xED\xE8#Days]\r\n366=\xC4\xE5\xED\xFC#Day\r\n");
  // The file names no default language, so the option alone picks the half before "#". As 2024 is
  // a leap year, 366 is valid and falls on 31 December. The Windows-1251 bytes come out as UTF-8.
  const CommandRun run = Days("--lang ru --year 2024 '" + file + "'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "group 1: Дни\n\t366\t31 дек, Вт\tДень\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(OrlimetDays, WarnsOfUtf8WithoutByteOrderMark) {
  const std::string file = Write("d.ini", "[Дни]\r\n8=Байт\r\n");
  const CommandRun run = Days("'" + file + "'");
  // The encoding is only warned about; the file is still listed.
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find(file + ": looks like UTF-8 without a byte-order mark"), std::string::npos)
      << run.err;
}

TEST_F(OrlimetDays, NoGroupIsFatal) {
  // A lone [DefaultLanguage] section is no group, so a file that has nothing else is as empty as
  // one of comments.
  for (const std::string bytes : {"", "[DefaultLanguage]\r\nLanguage=English\r\n", "; only comments\r\n"}) {
    const std::string file = Write("d.ini", bytes);
    const CommandRun run = Days("'" + file + "'");
    EXPECT_EQ(run.status, 1) << bytes;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("no group"), std::string::npos) << run.err;
  }
}

// Output that cannot be written (a full disk) is a failure, said once.
TEST_F(OrlimetDays, AnOutputThatCannotBeWrittenIsAFailure) {
  const std::string file = Write("days.ini", "[A]\r\n8=X\r\n");
  // One row for each kind of output. The 366 days from 1 January are sure to include day 8, so the
  // --upcoming row has something to write and can fail.
  for (const std::string arguments : {"", "--upcoming 366 --date 2025-01-01", "--ics", "--version"}) {
    const std::string err = folder_ + "/err.txt";
    // Not through Start, which sends standard output to a file: /dev/full opens normally but
    // refuses each write with "No space left on device".
    const int result = std::system(
        ("'" ORLIMET_DAYS_COMMAND "' " + arguments + " '" + file + "' >/dev/full 2>'" + err + "'").c_str());
    EXPECT_TRUE(WIFEXITED(result) && WEXITSTATUS(result) == 1) << arguments;
    // Comparing the whole text also proves that the message isn't repeated.
    EXPECT_EQ(ReadAll(err), "orlimet-days: cannot write to standard output: No space left on device\n")
        << arguments;
  }
}

TEST_F(OrlimetDays, UnreadableFileIsFatal) {
  // A missing file and a folder fail in different ways underneath, yet both must end as "cannot
  // read".
  for (const std::string& path : {folder_ + "/missing.ini", folder_}) {
    const CommandRun run = Days("'" + path + "'");
    EXPECT_EQ(run.status, 1) << path;
    EXPECT_NE(run.err.find("cannot read"), std::string::npos) << run.err;
  }
}

// A file can hold terminal control bytes (in names, keys, values, even its
// own name); the command shows them escaped and sends none to the terminal.
TEST_F(OrlimetDays, OutputHoldsNoRawControlByte) {
  const std::string file = Write("d\x1b[2J.ini",
                                 "[G\x1b]0;T\x07#G]\r\n"
                                 "8=\x1b]0;PWNED\x07\x1b[2J\r\n"
                                 "9=\x98\x7f\x01tab\there\r\n"
                                 "\x1b[31m=x\r\n");
  const CommandRun run = Days("--year 2025 --lang ru '" + file + "'");
  EXPECT_EQ(run.status, 0);
  // Byte 0x98 has no letter in Windows-1251 and is shown as \x98. A tab inside a value becomes \t,
  // because real tabs separate the columns.
  EXPECT_EQ(run.out,
            "group 1: G\\x1b]0;T\\x07\n"
            "\t8\t8 \xD1\x8F\xD0\xBD\xD0\xB2, \xD0\xA1\xD1\x80\t\\x1b]0;PWNED\\x07\\x1b[2J\n"
            "\t9\t9 \xD1\x8F\xD0\xBD\xD0\xB2, \xD0\xA7\xD1\x82\t\\x98\\x7f\\x01tab\\there\n");
  // The message gives the line number and not the key, and the file's own name is escaped as well.
  EXPECT_EQ(run.err, folder_ + "/d\\x1b[2J.ini:4: not a day number\n");
  for (const std::string* output : {&run.out, &run.err}) {
    for (std::size_t i = 0; i < output->size(); ++i) {
      const unsigned char c = static_cast<unsigned char>((*output)[i]);
      // Tab and newline are let through, as the listing uses them as its own separators.
      const bool c0 = c < 0x20 && c != '\t' && c != '\n';
      // U+0080 to U+009F are control characters too and take two bytes in UTF-8: 0xC2, then 0x80
      // to 0x9F. A second byte from 0xA0 on is a printable sign and passes. The length check comes
      // first so the look ahead stays inside the string.
      const bool c1 =
          c == 0xC2 && i + 1 < output->size() && static_cast<unsigned char>((*output)[i + 1]) < 0xA0;
      EXPECT_FALSE(c0 || c == 0x7F || c1) << "raw control byte at " << i << " of\n" << *output;
    }
  }
}

// --upcoming and --today for login scripts: the days alone, dated by --date,
// across the year's end with the next year's calendar.
TEST_F(OrlimetDays, UpcomingListsTheDaysFromTheGivenDate) {
  const std::string file = Write("d.ini",
                                 "[\xC1\xE0\xE9\xF2#Byte]\r\n8=\xC4\xE5\xED\xFC#Day\r\n9=\r\n366=Leap\r\n["
                                 "Math]\r\n3=Three\r\n10=Ten\r\n[Tab\tbed]\r\n12=a\tb\x1b\r\n");
  // The count N reaches N days past the start, both ends included: 2 from 8 January lists the 8th
  // and the 10th. Dates run across groups in order. From 31 December 2025 the 366= entry is left
  // out, as that date is day 365, while in 2024 and 2028 it is listed. With no --lang and no
  // [DefaultLanguage], the row for 8 January expects the Russian half.
  const struct {
    const char* arguments;
    const char* out;
  } cases[] = {
      {"--date 2025-01-02 --upcoming --lang en", "2025-01-03\t3\tMath\tThree\n2025-01-08\t8\tByte\tDay\n"},
      {"--date 2025-01-08 --upcoming 2 --lang en", "2025-01-08\t8\tByte\tDay\n2025-01-10\t10\tMath\tTen\n"},
      {"--date 2025-01-08 --today",
       "2025-01-08\t8\t\xD0\x91\xD0\xB0\xD0\xB9\xD1\x82\t\xD0\x94\xD0\xB5\xD0\xBD\xD1\x8C\n"},
      {"--date 2025-01-09 --today --lang en", ""},
      {"--date=2025-01-02 --upcoming=1 --lang=en", "2025-01-03\t3\tMath\tThree\n"},
      {"--date 2025-01-12 --today", "2025-01-12\t12\tTab\\tbed\ta\\tb\\x1b\n"},
      {"--date 2024-12-31 --today --lang en", "2024-12-31\t366\tByte\tLeap\n"},
      {"--date 2025-12-31 --upcoming 8 --lang en", "2026-01-03\t3\tMath\tThree\n2026-01-08\t8\tByte\tDay\n"},
      {"--date 2027-12-28 --upcoming 7 --lang en", "2028-01-03\t3\tMath\tThree\n"},
      {"--date 2028-12-25 --upcoming 366 --lang en",
       "2028-12-31\t366\tByte\tLeap\n2029-01-03\t3\tMath\tThree\n2029-01-08\t8\tByte\tDay\n"
       "2029-01-10\t10\tMath\tTen\n2029-01-12\t12\tTab\\tbed\ta\\tb\\x1b\n"},
  };
  for (const auto& c : cases) {
    const CommandRun run = Days(std::string(c.arguments) + " '" + file + "'");
    EXPECT_EQ(run.status, 0) << c.arguments << "\n" << run.err;
    EXPECT_EQ(run.out, c.out) << c.arguments;
    // The entry "9=" would be explained in the plain listing; here it must stay silent, or a login
    // script would print it each time.
    EXPECT_EQ(run.err, "") << c.arguments << ": no explanations of lines";
  }
  // An empty file is an error even for --today, unlike a day with no entry, which gives empty
  // output and status 0.
  const CommandRun fatal = Days("--today '" + Write("empty.ini", "") + "'");
  EXPECT_EQ(fatal.status, 1);
  EXPECT_NE(fatal.err.find("no group"), std::string::npos) << fatal.err;
}

// --ics: the same bytes from the same file and stamp, whatever the year
// asked for but the dates; a malformed stamp is refused, not guessed.
TEST_F(OrlimetDays, CalendarFileIsReproducible) {
  const std::string file = Write("d.ini", "[A]\r\n256=x\r\n[DefaultLanguage]\r\nLanguage=English\r\n");
  // Goes to /usr/bin/env as its arguments: env takes the NAME=VALUE first, then runs the quoted
  // command with it. Callers add further options and the file at the end.
  const std::string stamped = "SOURCE_DATE_EPOCH=1798761600 '" ORLIMET_DAYS_COMMAND "' --ics ";
  const CommandRun first = Start("/usr/bin/env", stamped + "'" + file + "'");
  const CommandRun second = Start("/usr/bin/env", stamped + "'" + file + "'");
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, "");
  EXPECT_EQ(first.out, second.out);
  // The CRLF on both sides makes this match a whole content line, not part of one.
  EXPECT_NE(first.out.find("\r\nDTSTAMP:20270101T000000Z\r\n"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("\r\nSUMMARY:x\r\n"), std::string::npos) << first.out;

  const CommandRun leap = Start("/usr/bin/env", stamped + "--year 2028 '" + file + "'");
  EXPECT_NE(leap.out.find("\r\nDTSTART;VALUE=DATE:20280912\r\n"), std::string::npos) << leap.out;
  const auto uid = [](const std::string& out) { return out.substr(out.find("UID:"), 60); };
  // Another year moves DTSTART but must leave the UID alone, so that a calendar importing the file
  // again updates its event instead of adding a second.
  EXPECT_EQ(uid(leap.out), uid(first.out));

  // Dated events for calendars that drop the rule: the same bytes twice, each year's own date.
  const CommandRun dated = Start("/usr/bin/env", stamped + "--year=2027 --years=2 '" + file + "'");
  EXPECT_EQ(dated.status, 0) << dated.err;
  // Also shows that "--year=2027" and "--year 2027" mean the same.
  EXPECT_EQ(dated.out, Start("/usr/bin/env", stamped + "--year 2027 --years 2 '" + file + "'").out);
  EXPECT_NE(dated.out.find("\r\nDTSTART;VALUE=DATE:20270913\r\n"), std::string::npos) << dated.out;
  EXPECT_NE(dated.out.find("\r\nDTSTART;VALUE=DATE:20280912\r\n"), std::string::npos) << dated.out;
  EXPECT_EQ(dated.out.find("RRULE"), std::string::npos) << dated.out;

  const CommandRun unstamped =
      Start("/usr/bin/env", "SOURCE_DATE_EPOCH= '" ORLIMET_DAYS_COMMAND "' --ics '" + file + "'");
  EXPECT_EQ(unstamped.status, 0) << "an empty stamp counts as none";
  // The last value doesn't fit a signed 64-bit integer. A negative stamp is refused here, although
  // UtcDateTime itself would clamp it to the epoch.
  for (const char* malformed : {"abc", "-1", "1e9", "12345678901234567890"}) {
    const CommandRun run = Start("/usr/bin/env", std::string("SOURCE_DATE_EPOCH=") + malformed +
                                                     " '" ORLIMET_DAYS_COMMAND "' --ics '" + file + "'");
    EXPECT_EQ(run.status, 2) << malformed;
    // The stamp has to be judged before the first byte is written, or a broken calendar would be
    // left in a redirected file.
    EXPECT_EQ(run.out, "") << malformed;
    EXPECT_NE(run.err.find("SOURCE_DATE_EPOCH"), std::string::npos) << run.err;
  }
  const CommandRun fatal = Days("--ics '" + Write("empty.ini", "") + "'");
  EXPECT_EQ(fatal.status, 1);
  EXPECT_EQ(fatal.out, "");
}

TEST_F(OrlimetDays, UsageErrors) {
  const std::string file = Write("d.ini", "[A]\r\n");
  // The vector type is spelled out because the row with two files is a std::string and the others
  // are literals, a mix from which a bare braced list can't deduce its type.
  for (const std::string& arguments : std::vector<std::string>{"--lang de",
                                                               "--year",
                                                               "--year 0",
                                                               "--year 10000",
                                                               "--year 20x5",
                                                               "--bogus",
                                                               "'" + file + "' '" + file + "'",
                                                               "--upcoming 367",
                                                               "--upcoming 1000",
                                                               "--date 2025-02-29",
                                                               "--date 2025-13-01",
                                                               "--date 2025-1",
                                                               "--date 2025-01-00",
                                                               "--date 2025-01-01 --year 2025",
                                                               "--year 2025 --today",
                                                               "--date",
                                                               "--ics --today",
                                                               "--ics --upcoming 3",
                                                               "--ics --date 2025-01-01",
                                                               "--notify --today",
                                                               "--notify --ics",
                                                               "--notify --year 2025",
                                                               "--notify --upcoming",
                                                               "--years 3",
                                                               "--ics --years 0",
                                                               "--ics --years 101",
                                                               "--ics --years=x",
                                                               "--ics --years",
                                                               "--today=3",
                                                               "--upcoming=",
                                                               "--year=",
                                                               "--lang=de",
                                                               "-x"}) {
    const CommandRun run = Days(arguments);
    // Status 2 sets a wrong command line apart from a file that can't be used (1). Some rows are
    // wrong only in combination, such as --years without --ics or --year with --today; others sit
    // just past a limit, such as 367 days or 101 years.
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_NE(run.err.find("Usage: orlimet-days"), std::string::npos) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
  }
}

// --help and --version answer on standard output with status 0, wherever
// they stand among the options, and read no day file; after "--" they are
// file names like any other.
TEST_F(OrlimetDays, HelpAndVersionAnswerOnStandardOutput) {
  // The row with /no/such/file would end with 1 if the file were opened, and the one with --bogus
  // with 2 if the unknown option were reported before --help was seen.
  const struct {
    const char* arguments;
    const char* starts;
  } cases[] = {
      {"--version", "orlimet-days (Orlimet) " ORLIMET_VERSION "\nCopyright (c) 2026 the Orlimet authors\n"},
      {"--year 2025 --version /no/such/file", "orlimet-days (Orlimet) " ORLIMET_VERSION "\n"},
      {"-V", "orlimet-days (Orlimet) " ORLIMET_VERSION "\n"},
      {"--help", "Usage: orlimet-days [--year Y] [--lang ru|en] [FILE]\n  or:  orlimet-days --upcoming"},
      {"--bogus --help", "Usage: orlimet-days [--year Y] [--lang ru|en] [FILE]\n"},
      {"-h", "Usage: orlimet-days [--year Y] [--lang ru|en] [FILE]\n"},
  };
  for (const auto& c : cases) {
    const CommandRun run = Days(c.arguments);
    EXPECT_EQ(run.status, 0) << c.arguments;
    // rfind with position 0 can match at the start alone, so this is a "starts with" test; only
    // the beginning of each answer is fixed.
    EXPECT_EQ(run.out.rfind(c.starts, 0), 0u) << c.arguments << "\n" << run.out;
    EXPECT_EQ(run.err, "") << c.arguments;
  }
  const std::string help = Days("--help").out;
  EXPECT_NE(help.find("      --upcoming[=N]"), std::string::npos) << help;
  EXPECT_NE(help.find("\nReport bugs to: "), std::string::npos) << help;

  const CommandRun named = Days("-- --help");
  // 1 and not 2: the name was accepted as a file, which then wasn't found in the working folder.
  EXPECT_EQ(named.status, 1);
  EXPECT_EQ(named.out, "");
  EXPECT_NE(named.err.find("--help: cannot read the file"), std::string::npos) << named.err;
}

TEST_F(OrlimetDays, WithoutFileReadsTheProgramsDayFile) {
  const OwnDayFile own = PlaceCommand(temporary_);

  // No day file is there yet, so the listing comes from the built-in default.
  const CommandRun builtIn = Start(own.command, "--year 2025 --lang en", own.environment);
  EXPECT_EQ(builtIn.status, 0);
  EXPECT_EQ(builtIn.out.find("group 1: Orlimet\n\t1\t1 Jan, Wed\tZero power"), 0u) << builtIn.out;
  EXPECT_NE(builtIn.out.find("group 2: Crazy mathematicians' days\n"), std::string::npos);
  EXPECT_EQ(builtIn.err, "");
  struct stat status {};
  // stat must fail: reading the default must not leave a file behind.
  EXPECT_NE(stat(own.path.c_str(), &status), 0) << "writes nothing";

  std::ofstream(own.path, std::ios::binary) << "[Mine]\r\n8=X\r\n[DefaultLanguage]\r\nLanguage=English";
  // No --lang this time, so the English date shows that the setting in the file was read, even
  // from a last line without a line end.
  const CommandRun mine = Start(own.command, "--year 2025", own.environment);
  EXPECT_EQ(mine.status, 0);
  EXPECT_EQ(mine.out, "group 1: Mine\n\t8\t8 Jan, Wed\tX\n");
}

// At the program's day file, every kind of entry is judged as the program judges it:
// a link that leads to no file or to a folder is what the program replaces
// with its default; a folder, FIFO or device stops it, and so does a file
// over the size limit. Nothing blocks, and nothing is written.
TEST_F(OrlimetDays, WithoutFileJudgesEveryKindOfEntryAsTheProgramDoes) {
  for (const day_file_kinds::Case& c : day_file_kinds::kCases) {
    // A new place for each case, as the entry made by the last one would stand in the way of the
    // next.
    const test_support::TemporaryFolder place;
    const OwnDayFile own = PlaceCommand(place);
    const std::string& dayFile = own.path;
    c.make(dayFile);
    // symlink_status looks at the entry itself and doesn't follow it, so a link replaced by a
    // regular file would show up in the comparison at the end.
    const auto before = std::filesystem::symlink_status(dayFile).type();

    const CommandRun run = Start(own.command, "--year 2025 --lang en", own.environment);
    EXPECT_EQ(run.status, c.daysStatus) << c.title << "\n" << run.err;
    // daysSays has two uses: for status 0 it is how the listing begins, otherwise a part of the
    // error message.
    if (c.daysStatus == 0) {
      EXPECT_EQ(run.out.rfind(c.daysSays, 0), 0u) << c.title << "\n" << run.out;
    } else {
      EXPECT_EQ(run.out, "") << c.title;
      EXPECT_NE(run.err.find(c.daysSays), std::string::npos) << c.title << "\n" << run.err;
    }
    EXPECT_EQ(std::filesystem::symlink_status(dayFile).type(), before) << c.title << ": writes nothing";
  }
}

// Where the window would end with its fatal message because its default
// can't be written (a read-only portable folder; the installed layout with
// a home folder that isn't there), the command says so and ends with 1
// instead of listing the built-in default. Root writes into a read-only
// folder all the same, so that row can't run as root.
TEST_F(OrlimetDays, WithoutFileWhereTheDefaultCannotBeWrittenIsFatal) {
  const bool installed = catalogue::BuiltLayout() == catalogue::DayFileLayout::Installed;
  // The row with the missing home applies to the installed layout alone, since the portable one
  // keeps its day file beside the command.
  const struct {
    const char* title;
    bool runs;
    bool readOnlyFolder;
    bool homeMissing;
  } cases[] = {
      {"a folder that takes no new file", true, true, false},
      {"a home folder that isn't there", installed, false, true},
  };
  for (const auto& c : cases) {
    if (!c.runs) continue;
    const test_support::TemporaryFolder place;
    OwnDayFile own = PlaceCommand(place);
    const std::string folder = std::filesystem::path(own.path).parent_path().string();
    // Takes the place of the XDG_CONFIG_HOME setting from PlaceCommand, so the configuration
    // folder has to be found through HOME.
    if (c.homeMissing) own.environment = "HOME=" + place.File("gone");
    if (c.readOnlyFolder) {
      // Readable and enterable but not writable, so a copy of the command lying in it can still be
      // run. Its output goes to the fixture's folder, which stays writable.
      ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
      const std::string probe = folder + "/probe";
      // Trying to create a file tells whether the mode really binds this user. If it doesn't, the
      // probe is removed, the mode put back and this row alone passed over, so the next one still
      // runs.
      if (std::ofstream(probe).is_open()) {
        std::filesystem::remove(probe);
        chmod(folder.c_str(), 0755);
        std::printf("note: %s can't be shown here (the folder's mode doesn't hold for this user)\n", c.title);
        continue;
      }
    }
    const CommandRun run = Start(own.command, "--year 2025", own.environment);
    // Before the checks, because a folder that isn't writable can't have its entries removed when
    // the place is cleaned up.
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(run.status, 1) << c.title << "\n" << run.out;
    EXPECT_EQ(run.out, "") << c.title;
    EXPECT_NE(run.err.find("the program could not write its default and would end with its fatal message"),
              std::string::npos)
        << c.title << "\n"
        << run.err;
  }
}

TEST_F(OrlimetDays, AGivenFileOverTheLimitOrNotAFileIsRefused) {
  const struct {
    const char* title;
    void (*make)(const std::string& path);
    const char* says;
  } cases[] = {
      {"over the limit",
       [](const std::string& p) { day_file_kinds::MakeSparse(p, "[A]\r\n", std::uint64_t{64} << 30); },
       ": larger than 64 MiB\n"},
      {"FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0644); },
       ": cannot read the file: not a regular file\n"},
      {"endless device", [](const std::string& p) { symlink("/dev/zero", p.c_str()); },
       ": cannot read the file: not a regular file\n"},
  };
  for (const auto& c : cases) {
    const std::string file = folder_ + "/given.ini";
    // All rows share one path, and mkfifo and symlink fail where something already exists. remove
    // takes away a link itself, not the device it leads to.
    std::filesystem::remove(file);
    c.make(file);
    const CommandRun run = Days("'" + file + "'");
    EXPECT_EQ(run.status, 1) << c.title;
    EXPECT_EQ(run.err, file + c.says) << c.title;
  }
}

}  // namespace
