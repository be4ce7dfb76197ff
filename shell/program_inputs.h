// SPDX-License-Identifier: MIT
// What the program entries take from the system, asked once at the entry and
// passed in as values: the program's own folder, the local date and the
// environment's configuration folders; for orlimet-days also the time now.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/calendar.h"
#include "catalogue/day_file_location.h"

namespace shell {

// The folder of the running program (/proc/self/exe), ending in its "/";
// "" when the system doesn't say.
std::string ProgramFolder();

// The local date, in the user's time zone.
catalogue::CalendarDate LocalDate();

// The year of the local date.
int LocalYear();

// $HOME, $XDG_CONFIG_HOME and $XDG_CONFIG_DIRS; "" for those not set.
catalogue::ConfigEnvironment ConfigEnvironment();

// $SOURCE_DATE_EPOCH when set and not empty, as it stands: the time that a
// reproducible output is stamped with.
std::optional<std::string> SourceDateEpoch();

// The time now, in seconds since 1970-01-01 00:00 UTC.
std::int64_t UtcSecondsNow();

// Standard output taken byte for byte from here on: on Windows it would
// otherwise turn each LF into CR LF, even the LF of a CR LF.
void WriteStandardOutputAsBytes();

// A command's arguments as UTF-8, its own name first: argv itself, except
// on Windows, where argv is in the system's ANSI code page and the wide
// command line is taken instead (and the console set to show UTF-8 output).
std::vector<std::string> CommandArguments(int argc, char** argv);

}  // namespace shell
