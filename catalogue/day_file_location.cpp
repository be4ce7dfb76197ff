// SPDX-License-Identifier: MIT
#include "catalogue/day_file_location.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "catalogue/day_file_system.h"

namespace catalogue {
namespace {

#if defined(_WIN32)
// Windows: the entry gives the known folder of the user's roaming
// application data (%APPDATA%) as the configuration home, with "/" for its
// separators; the program's own folder there is "Orlimet", and there are no
// system-wide files.
constexpr std::string_view kOwnFolder = "/Orlimet";
constexpr bool kSystemWideFiles = false;
bool IsAbsolute(std::string_view folder) {
  const bool drive = folder.size() >= 3 && folder[1] == ':' && (folder[2] == '/' || folder[2] == '\\');
  const bool share = folder.size() >= 2 && (folder[0] == '/' || folder[0] == '\\') && folder[1] == folder[0];
  return drive || share;
}
#else
constexpr std::string_view kOwnFolder = "/orlimet";
constexpr bool kSystemWideFiles = true;
bool IsAbsolute(std::string_view folder) {
  return !folder.empty() && folder.front() == '/';
}
#endif

std::string WithoutFinalSlashes(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::vector<std::string> AbsoluteFolders(std::string_view list) {
  std::vector<std::string> folders;
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t colon = std::min(list.find(':', start), list.size());
    const std::string_view folder = list.substr(start, colon - start);
    if (IsAbsolute(folder)) folders.push_back(WithoutFinalSlashes(std::string(folder)));
    start = colon + 1;
  }
  return folders;
}

// $XDG_CONFIG_HOME, or ~/.config; "" when neither can be told.
std::string ConfigHome(const ConfigEnvironment& environment) {
  if (IsAbsolute(environment.ConfigHome)) return WithoutFinalSlashes(environment.ConfigHome);
  if (IsAbsolute(environment.Home)) return WithoutFinalSlashes(environment.Home) + "/.config";
  return std::string();
}

bool IsFolder(const std::string& path) {
  const DayFileKind kind = InspectDayFile(path);
  return kind == DayFileKind::Folder || kind == DayFileKind::LinkToFolder;
}

}  // namespace

DayFileLayout BuiltLayout() {
#if defined(ORLIMET_LAYOUT_INSTALLED) && ORLIMET_LAYOUT_INSTALLED
  return DayFileLayout::Installed;
#else
  return DayFileLayout::Portable;
#endif
}

#if defined(_WIN32)
const char* const kUsualOwnConfigFolder = "%APPDATA%\\Orlimet";
#else
const char* const kUsualOwnConfigFolder = "~/.config/orlimet";
#endif

std::string OwnConfigFolder(const ConfigEnvironment& environment) {
  const std::string configHome = ConfigHome(environment);
  return configHome.empty() ? std::string() : configHome + std::string(kOwnFolder);
}

DayFileLocation LocateDayFile(DayFileLayout layout, const std::string& programFolder,
                              const ConfigEnvironment& environment) {
  if (layout == DayFileLayout::Portable) {
    return {programFolder.empty() ? std::string() : DayFilePath(programFolder), DayFileAccess::Writable, ""};
  }
  const std::string configHome = ConfigHome(environment);
  if (configHome.empty()) return {};
  const std::string ownFolder = configHome + std::string(kOwnFolder);
  const std::string userPath = ownFolder + "/days.ini";
  if (!NeedsDefault(InspectDayFile(userPath))) return {userPath, DayFileAccess::Writable, ""};
  const std::string dirs = environment.ConfigDirs.empty() ? "/etc/xdg" : environment.ConfigDirs;
  for (const std::string& folder : kSystemWideFiles ? AbsoluteFolders(dirs) : std::vector<std::string>()) {
    const std::string systemPath = folder + std::string(kOwnFolder) + "/days.ini";
    const DayFileKind kind = InspectDayFile(systemPath);
    // One system file that can't be read must not lock every user out: skipped like a folder there.
    if (IsRegularDayFile(kind) && OpensForReading(systemPath)) {
      return {systemPath, DayFileAccess::ReadOnly, ""};
    }
  }
  // Folders are made under an existing home, never the home itself; the
  // missing parts of an XDG_CONFIG_HOME may all be made.
  if (!IsAbsolute(environment.ConfigHome) && !IsFolder(environment.Home))
    return {userPath, DayFileAccess::Writable, ""};
  return {userPath, DayFileAccess::Writable, ownFolder};
}

EnsureResult EnsureDayFile(const DayFileLocation& location) {
  if (location.Path.empty()) return EnsureResult::Failure;
  if (location.Access == DayFileAccess::ReadOnly) {
    const DayFileKind kind = InspectDayFile(location.Path);
    return IsRegularDayFile(kind) ? EnsureResult::Success : EnsureResult::Failure;
  }
  if (!location.FolderToMake.empty() && NeedsDefault(InspectDayFile(location.Path)) &&
      !MakePrivateFolders(location.FolderToMake)) {
    return EnsureResult::Failure;
  }
  return EnsureDayFile(location.Path);
}

}  // namespace catalogue
