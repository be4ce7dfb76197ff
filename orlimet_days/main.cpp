// SPDX-License-Identifier: MIT
// orlimet-days [--year Y] [--lang ru|en] [FILE]
// orlimet-days --upcoming [N] | --today [--date Y-M-D] [--lang ru|en] [FILE]
// orlimet-days --ics [--year Y] [--years N] [--lang ru|en] [FILE]
// orlimet-days --notify [--date Y-M-D] [--lang ru|en] [FILE]
//
// For people who edit their day file: loads it exactly as the window does,
// prints every group ("group N: NAME", N counted from 1) and its day-list
// lines in UTF-8, then explains on standard error each line of a group that
// defines no day. Control characters from the file or the command line are
// shown escaped (\x1b, a tab inside a text as \t), never sent raw to the
// terminal, so every day line has its four tab-separated fields. Writes
// nothing. Exit status: 0 with at least one group, 1 when the window would
// end with its fatal message (no group, a file that can't be read, a
// default that can't be written) or when standard output can't be written,
// 2 for a usage error. --upcoming lists only the special days from today
// (or the --date given) to N days ahead, 7 by default, across the year's
// end, one "YYYY-MM-DD TAB DAY TAB GROUP TAB DESCRIPTION" line each;
// --today is --upcoming 0. --ics writes the days as an iCalendar file,
// every day an all-day event recurring on its day number (or, with --years
// N, one dated event for each day of N years), stamped with
// $SOURCE_DATE_EPOCH when set so that two runs compare equal. --notify
// sends one desktop notification of today's special days, none on an
// ordinary day; status 1 when there is no session bus or notification
// service. --help (-h) and --version (-V) answer on standard output and end
// with status 0. An option's value follows it or joins it with "=".
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/calendar.h"
#include "catalogue/catalogue.h"
#include "catalogue/day_file.h"
#include "catalogue/day_file_check.h"
#include "catalogue/day_file_location.h"
#include "catalogue/day_file_system.h"
#include "catalogue/day_notification.h"
#include "catalogue/group_view.h"
#include "catalogue/icalendar_file.h"
#include "catalogue/profile_reader.h"
#include "encoding/ascii_case.h"
#include "encoding/cp1251.h"
#include "encoding/terminal_text.h"
#include "orlimet_days/desktop_notification.h"
#include "shell/program_inputs.h"

namespace {

constexpr int kExitGroups = 0;
constexpr int kExitFatal = 1;
constexpr int kExitUsage = 2;
// The explanations go to standard error in pieces of this size.
constexpr std::size_t kMessagePieceSize = 64 * 1024;

constexpr int kDefaultDaysAhead = 7;

struct Options {
  std::optional<int> year;
  std::optional<int> datedYears;  // --years
  std::optional<int> daysAhead;   // --upcoming or --today
  bool calendarFile = false;      // --ics
  bool notify = false;            // --notify
  std::optional<catalogue::CalendarDate> date;
  std::optional<int> language;
  std::optional<std::string> file;
};

// What comes from outside (file names, arguments, the file's texts) as the
// terminal may show it: control characters escaped.
std::string Shown(std::string_view utf8) {
  return encoding::EscapeControlCharacters(utf8);
}

std::string ShownCp1251(std::string_view cp1251) {
  return Shown(encoding::Cp1251ToUtf8(cp1251));
}

// A text of the file as one field of a line: a tab in it written "\t", so
// a line's tabs are only those between its fields.
std::string ShownField(std::string_view cp1251) {
  std::string shown;
  for (const char c : ShownCp1251(cp1251)) {
    if (c == '\t') {
      shown += "\\t";
    } else {
      shown += c;
    }
  }
  return shown;
}

// A day-list line, TAB DAY TAB DATE TAB TEXT: its text as one field.
std::string ShownDayLine(std::string_view cp1251) {
  std::size_t textStart = std::string_view::npos;  // npos + 1 is the line's start
  for (int tab = 0; tab < 3; ++tab) {
    textStart = cp1251.find('\t', textStart + 1);
    if (textStart == std::string_view::npos) return ShownCp1251(cp1251);
  }
  return ShownCp1251(cp1251.substr(0, textStart + 1)) + ShownField(cp1251.substr(textStart + 1));
}

constexpr std::string_view kUsageLines =
    "Usage: orlimet-days [--year Y] [--lang ru|en] [FILE]\n"
    "  or:  orlimet-days --upcoming [N] | --today [--date Y-M-D] [--lang ru|en] [FILE]\n"
    "  or:  orlimet-days --ics [--year Y] [--years N] [--lang ru|en] [FILE]\n"
    "  or:  orlimet-days --notify [--date Y-M-D] [--lang ru|en] [FILE]\n";

int Usage(std::string_view problem) {
  std::cerr << "orlimet-days: " << Shown(problem) << "\n"
            << kUsageLines << "Try 'orlimet-days --help' for more.\n";
  return kExitUsage;
}

constexpr std::string_view kHelp =
    "Lists a day file's groups and days as the Orlimet window shows them, and\n"
    "explains on standard error every line of a group that defines no day.\n"
    "Without FILE it reads the day file the program would. Writes nothing.\n"
    "\n"
    "      --year=Y         the days of year Y (1 to 9999) instead of this year\n"
    "      --lang=ru|en     Russian or English texts, not the file's start language\n"
    "      --upcoming[=N]   only the special days from today to N days ahead (7),\n"
    "                       one DATE, DAY, GROUP, DESCRIPTION line each\n"
    "      --today          the same as --upcoming 0\n"
    "      --date=Y-M-D     count from this date instead of today\n"
    "      --ics            the days as an iCalendar file for a desktop calendar,\n"
    "                       each recurring on its day number; SOURCE_DATE_EPOCH,\n"
    "                       when set, is its time stamp\n"
    "      --years=N        with --ics: one dated event for each day of N years\n"
    "                       (1 to 100) from --year, for calendars that don't\n"
    "                       follow a day-number rule\n"
    "      --notify         one desktop notification of today's special days\n"
    "  -h, --help           show this help and end\n"
    "  -V, --version        show the version and end\n"
    "      --               end of the options; a FILE starting with - follows\n"
    "\n"
    "An option's value follows it, or joins it with \"=\" (--year=2028).\n"
    "Exit status: 0 with at least one group, 1 when the window would end with\n"
    "its fatal message, 2 for a usage error. See orlimet-days(1).\n"
    "\n"
    "Report bugs to: " ORLIMET_BUG_REPORT_ADDRESS "\n";

constexpr std::string_view kVersion = "orlimet-days (Orlimet) " ORLIMET_VERSION
                                      "\n"
                                      "Copyright (c) 2026 the Orlimet authors\n"
                                      "Free software under the MIT licence: you may change and pass it on.\n"
                                      "There is NO WARRANTY, to the extent permitted by law.\n";

// GNU style: --help or --version anywhere before "--" answers on standard
// output with status 0 and does nothing else.
std::optional<std::string> InformationAsked(const std::vector<std::string>& arguments) {
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--") break;
    if (arguments[i] == "--help" || arguments[i] == "-h")
      return std::string(kUsageLines) + "\n" + std::string(kHelp);
    if (arguments[i] == "--version" || arguments[i] == "-V") return std::string(kVersion);
  }
  return std::nullopt;
}

std::optional<int> ParseYear(std::string_view text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  int year = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    year = year * 10 + (c - '0');
  }
  if (year < 1) return std::nullopt;
  return year;
}

std::optional<int> ParseSmallNumber(std::string_view text) {
  if (!encoding::AllAsciiDigits(text) || text.size() > 3) return std::nullopt;
  return std::stoi(std::string(text));
}

// Y-M-D, a real date of the years 1 to 9999.
std::optional<catalogue::CalendarDate> ParseDate(std::string_view text) {
  const std::size_t firstDash = text.find('-');
  if (firstDash == std::string_view::npos) return std::nullopt;
  const std::size_t secondDash = text.find('-', firstDash + 1);
  if (secondDash == std::string_view::npos) return std::nullopt;
  const std::optional<int> year = ParseYear(text.substr(0, firstDash));
  const std::optional<int> month = ParseSmallNumber(text.substr(firstDash + 1, secondDash - firstDash - 1));
  const std::optional<int> day = ParseSmallNumber(text.substr(secondDash + 1));
  if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1) return std::nullopt;
  const catalogue::CalendarDate date =
      catalogue::SerialToDate(catalogue::DateToSerial(*year, *month, 1) + *day - 1);
  if (date.year != *year || date.month != *month) return std::nullopt;  // beyond the month's end
  return date;
}

std::optional<int> ParseLanguage(std::string_view text) {
  if (text == "ru") return catalogue::kRussian;
  if (text == "en") return catalogue::kEnglish;
  return std::nullopt;
}

constexpr int kMostDatedYears = 100;

// One value of an option that takes one; a usage problem, or "".
std::string TakeValue(std::string_view option, std::string_view value, Options& options) {
  if (option == "--year") {
    options.year = ParseYear(value);
    if (!options.year) return "the year must be a number from 1 to 9999";
  } else if (option == "--years") {
    options.datedYears = ParseSmallNumber(value);
    if (!options.datedYears || *options.datedYears < 1 || *options.datedYears > kMostDatedYears)
      return "the number of years must be from 1 to " + std::to_string(kMostDatedYears);
  } else if (option == "--date") {
    options.date = ParseDate(value);
    if (!options.date) return "the date must be a real date written Y-M-D, such as 2025-09-13";
  } else if (option == "--upcoming") {
    options.daysAhead = ParseSmallNumber(value);
    if (!options.daysAhead || *options.daysAhead > catalogue::kLongestYear)
      return "the number of days ahead must be from 0 to 366";
  } else {
    options.language = ParseLanguage(value);
    if (!options.language) return "the language must be ru or en";
  }
  return std::string();
}

bool TakesValue(std::string_view option) {
  return option == "--year" || option == "--years" || option == "--lang" || option == "--date";
}

// Fills options; answers a usage problem, or "" when the arguments are sound.
std::string ParseArguments(int argc, char** argv, Options& options) {
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    // --option=value, the GNU way, beside --option value.
    const std::size_t equals = argument.find('=');
    const bool joined = !optionsEnded && argument.substr(0, 2) == "--" && equals != std::string_view::npos;
    const std::string_view option = joined ? argument.substr(0, equals) : argument;
    if (joined && !TakesValue(option) && option != "--upcoming") {
      return "the option " + std::string(option) + " takes no value";
    }
    if (joined) {
      const std::string problem = TakeValue(option, argument.substr(equals + 1), options);
      if (!problem.empty()) return problem;
    } else if (!optionsEnded && argument == "--today") {
      options.daysAhead = 0;
    } else if (!optionsEnded && argument == "--ics") {
      options.calendarFile = true;
    } else if (!optionsEnded && argument == "--notify") {
      options.notify = true;
    } else if (!optionsEnded && argument == "--upcoming") {
      options.daysAhead = kDefaultDaysAhead;
      if (i + 1 < argc && encoding::AllAsciiDigits(argv[i + 1])) {
        const std::string problem = TakeValue(argument, argv[++i], options);
        if (!problem.empty()) return problem;
      }
    } else if (!optionsEnded && TakesValue(argument)) {
      if (i + 1 >= argc) return std::string(argument) + " needs a value";
      const std::string problem = TakeValue(argument, argv[++i], options);
      if (!problem.empty()) return problem;
    } else if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
      return "unknown option " + std::string(argument);
    } else if (options.file) {
      return "only one FILE may be given";
    } else {
      options.file = std::string(argument);
    }
  }
  if (options.year && options.date) return "--year and --date don't go together";
  if (options.year && options.daysAhead)
    return "--upcoming and --today take their day from --date, not --year";
  if (options.calendarFile && options.daysAhead) return "--ics doesn't go with --upcoming or --today";
  if (options.calendarFile && options.date) return "--ics takes its year from --year, not --date";
  if (options.datedYears && !options.calendarFile) return "--years goes with --ics only";
  if (options.notify && (options.daysAhead || options.calendarFile || options.year))
    return "--notify goes with --date and --lang only";
  return std::string();
}

// Why a file that stands at the path can't be loaded.
std::string WhyNotRead(catalogue::ReadOutcome outcome) {
  switch (outcome) {
    case catalogue::ReadOutcome::TooLarge:
      return "larger than " + std::to_string(catalogue::kDayFileSizeLimit / (1024 * 1024)) + " MiB";
    case catalogue::ReadOutcome::NotAFile:
      return "cannot read the file: not a regular file";
    case catalogue::ReadOutcome::Read:
    case catalogue::ReadOutcome::Unreadable:
      break;
  }
  return "cannot read the file";
}

// The day file to load: the built-in default where the program would write
// it, else what stands at the path, opened once.
struct DaySource {
  std::string name;  // to report it under
  bool builtIn = false;
  catalogue::DayFileEntry entry;
};

// False (with the reason printed) where the window could not load a file
// either: it would end with its fatal message.
bool CanBeRead(const DaySource& source) {
  if (source.builtIn) return true;
  const catalogue::ReadOutcome outcome = catalogue::OutcomeOfKind(source.entry.Kind());
  if (outcome == catalogue::ReadOutcome::Read && source.entry.IsOpen()) return true;
  std::cerr << Shown(source.name) << ": " << WhyNotRead(outcome) << "\n";
  return false;
}

bool FindDayFile(const Options& options, DaySource& source) {
  if (options.file) {
    source.name = *options.file;
    source.entry = catalogue::OpenDayFile(source.name);
    return CanBeRead(source);
  }
  // Decided as the program decides: the same place, the same inspection.
  const catalogue::DayFileLocation location = catalogue::LocateDayFile(
      catalogue::BuiltLayout(), shell::ProgramFolder(), shell::ConfigEnvironment(), source.entry);
  source.name = location.Path;
  if (source.name.empty()) {
    std::cerr << "orlimet-days: no place for the day file (neither its own folder nor a home folder); "
                 "the program would end with its fatal message\n";
    return false;
  }
  const catalogue::DayFileKind kind = source.entry.Kind();
  if (catalogue::NeedsDefault(kind)) {
    if (!catalogue::DefaultCouldBeWritten(location)) {
      std::cerr << Shown(source.name)
                << ": missing, and its folder takes no new file; the program could not write its "
                   "default and would end with its fatal message\n";
      return false;
    }
    source.name = "(built-in default days.ini, which the program writes to " + source.name + ")";
    source.builtIn = true;
    return true;
  }
  if (kind == catalogue::DayFileKind::Folder || kind == catalogue::DayFileKind::NotAFile) {
    std::cerr << Shown(source.name) << ": "
              << (kind == catalogue::DayFileKind::Folder ? "a folder" : "a FIFO, socket or device")
              << " stands where the day file belongs; the program could not write its default\n";
    return false;
  }
  return CanBeRead(source);
}

// The whole file's bytes, for the line-by-line explanations.
bool ReadBytes(const DaySource& source, std::string& bytes) {
  if (source.builtIn) {
    bytes = std::string(catalogue::DefaultDayFile());
    return true;
  }
  const catalogue::ReadOutcome outcome = catalogue::ReadDayFile(source.entry, bytes);
  if (outcome == catalogue::ReadOutcome::Read) return true;
  std::cerr << Shown(source.name) << ": " << WhyNotRead(outcome) << "\n";
  return false;
}

// Standard output may be a full disk or a file that refuses writing: a
// listing that did not arrive whole is no success.
bool WriteOut(std::string_view text) {
  errno = 0;
  std::cout << text << std::flush;
  if (std::cout) return true;
  const int error = errno;
  std::cerr << "orlimet-days: cannot write to standard output"
            << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << "\n";
  return false;
}

// Loaded for a leap year, so that day 366 is there for the leap years among
// the years a listing reaches, keeping only what is shown; nothing, said on
// standard error, without a group.
std::optional<catalogue::Catalogue> LoadForEveryYear(const DaySource& source) {
  catalogue::ReadOutcome outcome = catalogue::ReadOutcome::Read;
  catalogue::Catalogue loaded =
      source.builtIn ? catalogue::LoadCatalogueFromBytes(catalogue::DefaultDayFile(), catalogue::kLongestYear)
                     : catalogue::LoadCatalogue(source.entry, catalogue::kLongestYear, &outcome);
  if (outcome != catalogue::ReadOutcome::Read) {
    std::cerr << Shown(source.name) << ": " << WhyNotRead(outcome) << "\n";
    return std::nullopt;
  }
  if (loaded.Groups.empty()) {
    std::cerr << Shown(source.name) << ": no group; the program would end with its fatal message\n";
    return std::nullopt;
  }
  return loaded;
}

// The groups and their days, written a group at a time from the file loaded
// as the program loads it; then the explanations, a piece at a time, from
// its bytes read once more through the same open file. A big file's
// listing, explanations and bytes are never held beside its catalogue.
int ListAndExplain(const DaySource& source, int year, std::optional<int> chosenLanguage) {
  const catalogue::YearCalendar calendar = catalogue::BuildYearCalendar(year);
  bool noGroup = false;
  {
    catalogue::ReadOutcome outcome = catalogue::ReadOutcome::Read;
    const catalogue::Catalogue loaded =
        source.builtIn ? catalogue::LoadCatalogueFromBytes(catalogue::DefaultDayFile(), calendar.DayCount)
                       : catalogue::LoadCatalogue(source.entry, calendar.DayCount, &outcome);
    if (outcome != catalogue::ReadOutcome::Read) {
      std::cerr << Shown(source.name) << ": " << WhyNotRead(outcome) << "\n";
      return kExitFatal;
    }
    const int language = chosenLanguage ? *chosenLanguage : loaded.UiLanguage;
    const std::vector<std::string> names = catalogue::GroupSelectorTexts(loaded, language);
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::string out = "group " + std::to_string(i + 1) + ": " + ShownField(names[i]) + "\n";
      const catalogue::DayListView view =
          catalogue::DayListTexts(loaded, calendar, static_cast<int>(i), language);
      for (const std::string& line : view.lines) out += ShownDayLine(line) + "\n";
      if (!WriteOut(out)) return kExitFatal;
    }
    noGroup = loaded.Groups.empty();
  }
  // The catalogue's many small blocks go back to the system before the bytes come.
  catalogue::ReturnFreedMemory();

  std::string bytes;
  if (!ReadBytes(source, bytes)) return kExitFatal;
  const std::string shownName = Shown(source.name);
  std::string messages;
  catalogue::CheckDayFile(bytes, calendar.DayCount, [&](const catalogue::DayFileWarning& warning) {
    messages += shownName + (warning.line > 0 ? ":" + std::to_string(warning.line) : std::string()) + ": " +
                warning.reason + "\n";
    if (messages.size() >= kMessagePieceSize) {
      std::cerr << messages;
      messages.clear();
    }
  });
  if (noGroup) messages += shownName + ": no group; the program would end with its fatal message\n";
  std::cerr << messages << std::flush;
  return noGroup ? kExitFatal : kExitGroups;
}

// For login scripts and desktop widgets: the days alone, no explanations.
int ListUpcoming(const DaySource& source, const catalogue::CalendarDate& today, int daysAhead,
                 std::optional<int> chosenLanguage) {
  const std::optional<catalogue::Catalogue> loaded = LoadForEveryYear(source);
  if (!loaded) return kExitFatal;
  const int language = chosenLanguage ? *chosenLanguage : loaded->UiLanguage;
  const catalogue::SerialDay from = catalogue::DateToSerial(today.year, today.month, today.day);
  std::string out;
  for (const std::string& line : catalogue::UpcomingDayLines(*loaded, from, daysAhead, language))
    out += ShownCp1251(line) + "\n";
  return WriteOut(out) ? kExitGroups : kExitFatal;
}

// $SOURCE_DATE_EPOCH: decimal seconds since 1970-01-01 00:00 UTC.
std::optional<std::int64_t> ParseEpochSeconds(std::string_view text) {
  if (!encoding::AllAsciiDigits(text) || text.size() > 18) return std::nullopt;
  std::int64_t seconds = 0;
  for (char c : text) seconds = seconds * 10 + (c - '0');
  return seconds;
}

// The days as an iCalendar file for a desktop calendar to import.
int WriteCalendarFile(const DaySource& source, int year, int datedYears, std::optional<int> chosenLanguage) {
  std::int64_t stamp = shell::UtcSecondsNow();
  if (const std::optional<std::string> epoch = shell::SourceDateEpoch()) {
    const std::optional<std::int64_t> seconds = ParseEpochSeconds(*epoch);
    if (!seconds) return Usage("SOURCE_DATE_EPOCH must be a number of seconds since 1970-01-01 00:00 UTC");
    stamp = *seconds;
  }
  const std::optional<catalogue::Catalogue> loaded = LoadForEveryYear(source);
  if (!loaded) return kExitFatal;
  const int language = chosenLanguage ? *chosenLanguage : loaded->UiLanguage;
  shell::WriteStandardOutputAsBytes();  // the file's own CR LF line ends
  return catalogue::WriteICalendarFile(*loaded, year, language, stamp, datedYears, WriteOut) ? kExitGroups
                                                                                             : kExitFatal;
}

// A note's body holds whole lines while they fit in 8 KiB of UTF-8, then
// "…": a notification service shows a few lines of it, and a day file
// edited by hand into megabytes must not cost megabytes on the bus (the
// bus's own limit, 128 MiB, is no limit for a note).
constexpr std::size_t kLongestNoteBody = 8192;
const std::string kMore = "\xE2\x80\xA6";  // …

std::string NoteBody(const std::vector<std::string>& cp1251Lines) {
  std::string body;
  for (const std::string& line : cp1251Lines) {
    // Bytes past the bound would never be shown: not even converted.
    const std::string shown = ShownCp1251(std::string_view(line).substr(0, kLongestNoteBody));
    const std::size_t joined = body.size() + (body.empty() ? 0 : 1) + shown.size();
    if (joined <= kLongestNoteBody) {
      body += (body.empty() ? "" : "\n") + shown;
      continue;
    }
    if (!body.empty()) return body + "\n" + kMore;
    // One line longer than the whole: its start, cut between characters.
    std::size_t end = kLongestNoteBody;
    while (end > 0 && (static_cast<unsigned char>(shown[end]) & 0xC0) == 0x80) --end;
    return shown.substr(0, end) + kMore;
  }
  return body;
}

// For the login: one desktop note of today's days, nothing on an ordinary day.
int NotifyOfToday(const DaySource& source, const catalogue::CalendarDate& today,
                  std::optional<int> chosenLanguage) {
  const std::optional<catalogue::Catalogue> loaded = LoadForEveryYear(source);
  if (!loaded) return kExitFatal;
  const int language = chosenLanguage ? *chosenLanguage : loaded->UiLanguage;
  const std::optional<catalogue::DayNotification> note = catalogue::NotificationOfDay(
      *loaded, catalogue::DateToSerial(today.year, today.month, today.day), language);
  if (!note) return kExitGroups;
  const std::string body = NoteBody(note->lines);
  std::string problem;
  if (!orlimet_days::SendDesktopNotification(ShownCp1251(note->summary), body, problem)) {
    std::cerr << "orlimet-days: " << Shown(problem) << "\n";
    return kExitFatal;
  }
  return kExitGroups;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments = shell::CommandArguments(argc, argv);
  if (const std::optional<std::string> information = InformationAsked(arguments)) {
    return WriteOut(*information) ? kExitGroups : kExitFatal;
  }
  std::vector<char*> utf8Argv;
  for (std::string& argument : arguments) utf8Argv.push_back(argument.data());
  Options options;
  const std::string problem = ParseArguments(static_cast<int>(utf8Argv.size()), utf8Argv.data(), options);
  if (!problem.empty()) return Usage(problem);

  DaySource source;
  if (!FindDayFile(options, source)) return kExitFatal;

  const catalogue::CalendarDate today = options.date ? *options.date : shell::LocalDate();
  if (options.daysAhead) return ListUpcoming(source, today, *options.daysAhead, options.language);
  if (options.notify) return NotifyOfToday(source, today, options.language);
  if (options.calendarFile)
    return WriteCalendarFile(source, options.year ? *options.year : today.year,
                             options.datedYears ? *options.datedYears : 0, options.language);

  return ListAndExplain(source, options.year ? *options.year : today.year, options.language);
}
