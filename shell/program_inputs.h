// What the program entries take from the system, asked once at the entry and
// passed in as values: the program's own folder, the local date and the
// environment's configuration folders.
#pragma once

#include <string>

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

}  // namespace shell
