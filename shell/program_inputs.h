// What the program entries take from the system, asked once at the entry and
// passed in as values: the program's own folder and the local year.
#pragma once

#include <string>

namespace shell {

// The folder of the running program (/proc/self/exe), ending in its "/";
// "" when the system doesn't say.
std::string ProgramFolder();

// The year of the local date, in the user's time zone.
int LocalYear();

}  // namespace shell
