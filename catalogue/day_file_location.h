// SPDX-License-Identifier: MIT
// Where the day file lives. The portable copy keeps it beside the program;
// the installed copy (a build setting) keeps it in the user's configuration
// folder, the XDG way, or reads a system-wide one left there by the system.
#pragma once

#include <string>

#include "catalogue/day_file.h"

namespace catalogue {

enum class DayFileLayout { Portable, Installed };

// The layout this build was configured with (ORLIMET_LAYOUT, portable by default).
DayFileLayout BuiltLayout();

// The environment's say, as the program entry read it; "" for a variable not set.
struct ConfigEnvironment {
  std::string Home;        // $HOME
  std::string ConfigHome;  // $XDG_CONFIG_HOME
  std::string ConfigDirs;  // $XDG_CONFIG_DIRS, folders separated by ":"
};

enum class DayFileAccess { Writable, ReadOnly };

struct DayFileLocation {
  std::string Path;  // the one path tested, written and read; "" when there is none
  DayFileAccess Access = DayFileAccess::Writable;
  std::string FolderToMake;  // made (mode 0700 where new) before the default is written; "" for none
};

// Portable: DayFilePath beside the program ("" without a program folder).
// Installed: $XDG_CONFIG_HOME/orlimet/days.ini (by default ~/.config/...;
// on Windows, where the entry gives %APPDATA% as ConfigHome, only
// %APPDATA%/Orlimet/days.ini)
// when anything stands there; else the first regular file orlimet/days.ini in
// $XDG_CONFIG_DIRS (by default /etc/xdg) that opens for reading, read-only;
// else the user's path, where the default is to be written: the folders to
// make lie under an existing $HOME (never $HOME itself) or are the missing
// parts of $XDG_CONFIG_HOME. Folders given as relative paths are ignored, as
// the XDG rules ask.
DayFileLocation LocateDayFile(DayFileLayout layout, const std::string& programFolder,
                              const ConfigEnvironment& environment);
// The same, leaving in entry what stands at the location's path, opened
// once on the way (OpenDayFile), for EnsureDayFile and the loading.
DayFileLocation LocateDayFile(DayFileLayout layout, const std::string& programFolder,
                              const ConfigEnvironment& environment, DayFileEntry& entry);

// The installed copy's own folder, $XDG_CONFIG_HOME/orlimet (by default
// ~/.config/orlimet; %APPDATA%/Orlimet on Windows), where its user's day file belongs; "" when neither can
// be told.
std::string OwnConfigFolder(const ConfigEnvironment& environment);
// How that folder is usually written, for a message when it can't be told.
extern const char* const kUsualOwnConfigFolder;

// EnsureDayFile on the location and what LocateDayFile found there: a
// read-only file is never written (Failure when it has gone), and the folder
// to make is made only when the default is written.
EnsureResult EnsureDayFile(const DayFileLocation& location, DayFileEntry& entry);
// The same, opening the location's path itself.
EnsureResult EnsureDayFile(const DayFileLocation& location);

// Whether EnsureDayFile could write the default at the location now, asked
// without writing it: the path's folder, or the nearest one there of those
// to make, takes new files.
bool DefaultCouldBeWritten(const DayFileLocation& location);

}  // namespace catalogue
