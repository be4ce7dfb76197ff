// SPDX-License-Identifier: MIT
// The day-definition file: where it lives, its built-in default, writing the
// default when the file is missing, and the bilingual text rule.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/day_file_system.h"

namespace catalogue {

// The program's folder (everything up to and including the last "/" of
// programFileName, which the program entry supplies) followed by "days.ini".
std::string DayFilePath(std::string_view programFileName);

// The bytes of the built-in default day file: resource "days_ini", type "RT_RCDATA".
std::string_view DefaultDayFile();

// What the program does with each kind of entry at the day file's path
// (InspectDayFile): true where it writes its default, replacing a link that
// leads to no file (never writing through it); false where it loads the file
// or, for a folder, a FIFO, socket or device, ends with its fatal message.
bool NeedsDefault(DayFileKind kind);

enum class EnsureResult { Success, Failure };

// Leaves a regular file at dayFilePath alone; where NeedsDefault, writes
// DefaultDayFile there through a temporary file in the same folder put into
// place only when complete, so a failed write never leaves a partial file
// behind; fails for anything else. entry is what OpenDayFile found there;
// after a success it is the day file to load.
EnsureResult EnsureDayFile(const std::string& dayFilePath, DayFileEntry& entry);
// The same, opening the path itself.
EnsureResult EnsureDayFile(const std::string& dayFilePath);

// The half of a bilingual text for the language: with a "#", English (1) is
// everything after the first "#" and Russian (any other value) everything
// before it; a text without "#" serves both.
std::string LanguageText(std::string_view text, int language);

constexpr int kEnglish = 1;
constexpr int kRussian = 0;

}  // namespace catalogue
