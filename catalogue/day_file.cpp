// SPDX-License-Identifier: MIT
// The day file: its path beside the program, the built-in default, and the
// one write the program ever makes, the default when the file is missing
// (WriteNewFile: never a partial days.ini, never through a link).
#include "catalogue/day_file.h"

#include <string>

#include "catalogue/day_file_system.h"
#include "resources/embedded_resources.h"

namespace catalogue {

std::string DayFilePath(std::string_view programFileName) {
  std::size_t folderLength = programFileName.size();
  while (folderLength > 0 && programFileName[folderLength - 1] != '/') --folderLength;
  std::string path(programFileName.substr(0, folderLength));
  path += "days.ini";
  return path;
}

std::string_view DefaultDayFile() {
  return resources::ResourceBytes("days_ini", "RT_RCDATA");
}

bool NeedsDefault(DayFileKind kind) {
  return kind == DayFileKind::Missing || kind == DayFileKind::LinkToNothing ||
         kind == DayFileKind::LinkToFolder;
}

EnsureResult EnsureDayFile(const std::string& dayFilePath, DayFileEntry& entry) {
  const DayFileKind kind = entry.Kind();
  // A file that stands there is used as it is; loading judges what it holds.
  if (IsRegularDayFile(kind)) return EnsureResult::Success;
  // A folder, FIFO, socket or device in the way: the default can't go there.
  if (!NeedsDefault(kind)) return EnsureResult::Failure;
  // An empty default would only mean a broken build; never leave it behind as the day file.
  if (DefaultDayFile().empty()) return EnsureResult::Failure;
  // Only now, with a file to write, is the folder listed for what a killed
  // copy left: a start in a crowded folder (downloads, a desktop) lists nothing.
  RemoveStaleTemporaryFiles(dayFilePath);
  WriteSteps steps;
  steps.standing = kind;
  return WriteNewFile(dayFilePath, DefaultDayFile(), steps, &entry) ? EnsureResult::Success
                                                                    : EnsureResult::Failure;
}

EnsureResult EnsureDayFile(const std::string& dayFilePath) {
  DayFileEntry entry = OpenDayFile(dayFilePath);
  return EnsureDayFile(dayFilePath, entry);
}

std::string LanguageText(std::string_view text, int language) {
  const std::size_t hash = text.find('#');
  if (hash == std::string_view::npos) return std::string(text);
  if (language == kEnglish) return std::string(text.substr(hash + 1));
  return std::string(text.substr(0, hash));
}

}  // namespace catalogue
