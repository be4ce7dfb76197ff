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
  // The separator after the colon is required: "C:/Users" passes, while "C:days", which is
  // relative to the drive's current folder, does not.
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

// Lets callers append "/..." without doubling the separator: "/etc/xdg//" becomes "/etc/xdg". A
// lone "/" stays, so the root never turns into an empty path.
std::string WithoutFinalSlashes(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::vector<std::string> AbsoluteFolders(std::string_view list) {
  std::vector<std::string> folders;
  // When no colon is left, min turns npos into the list's size, so start ends up one past it and
  // the loop stops. Empty and relative pieces are dropped: "/a::b:/c/" gives "/a" and "/c", in
  // list order.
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
  // A relative value counts as unset, so it falls through to Home rather than depending on the
  // current folder.
  if (IsAbsolute(environment.ConfigHome)) return WithoutFinalSlashes(environment.ConfigHome);
  if (IsAbsolute(environment.Home)) return WithoutFinalSlashes(environment.Home) + "/.config";
  return std::string();
}

// A link that leads to a folder counts too, so a linked home or configuration folder is accepted.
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
  DayFileEntry entry;
  return LocateDayFile(layout, programFolder, environment, entry);
}

DayFileLocation LocateDayFile(DayFileLayout layout, const std::string& programFolder,
                              const ConfigEnvironment& environment, DayFileEntry& entry) {
  // Cleared first, so the returns without a path don't leave the caller with an entry from an
  // earlier call.
  entry = DayFileEntry();
  if (layout == DayFileLayout::Portable) {
    if (programFolder.empty()) return {};
    // DayFilePath cuts after the last "/", so programFolder has to end in one: "/opt/x/" gives
    // "/opt/x/days.ini", but "/opt/x" would give "/opt/days.ini".
    const std::string path = DayFilePath(programFolder);
    entry = OpenDayFile(path);
    return {path, DayFileAccess::Writable, ""};
  }
  const std::string configHome = ConfigHome(environment);
  if (configHome.empty()) return {};
  const std::string ownFolder = configHome + std::string(kOwnFolder);
  const std::string userPath = ownFolder + "/days.ini";
  entry = OpenDayFile(userPath);
  // Whatever else stands at the user's path ends the search, even a folder or a device:
  // EnsureDayFile then reports Failure instead of a system-wide file quietly taking its place.
  if (!NeedsDefault(entry.Kind())) return {userPath, DayFileAccess::Writable, ""};
  const std::string dirs = environment.ConfigDirs.empty() ? "/etc/xdg" : environment.ConfigDirs;
  for (const std::string& folder : kSystemWideFiles ? AbsoluteFolders(dirs) : std::vector<std::string>()) {
    const std::string systemPath = folder + std::string(kOwnFolder) + "/days.ini";
    // Opened apart from entry, which must still describe userPath if no system-wide file is taken.
    DayFileEntry system = OpenDayFile(systemPath);
    // One system file that can't be read must not lock every user out: skipped like a folder there.
    if (IsRegularDayFile(system.Kind()) && system.IsOpen()) {
      entry = std::move(system);
      return {systemPath, DayFileAccess::ReadOnly, ""};
    }
  }
  // Folders are made under an existing home, never the home itself; the
  // missing parts of an XDG_CONFIG_HOME may all be made.
  if (!IsAbsolute(environment.ConfigHome) && !IsFolder(environment.Home))
    return {userPath, DayFileAccess::Writable, ""};
  return {userPath, DayFileAccess::Writable, ownFolder};
}

EnsureResult EnsureDayFile(const DayFileLocation& location, DayFileEntry& entry) {
  if (location.Path.empty()) return EnsureResult::Failure;
  if (location.Access == DayFileAccess::ReadOnly) {
    return IsRegularDayFile(entry.Kind()) ? EnsureResult::Success : EnsureResult::Failure;
  }
  // The folders come first because the default is written through a temporary file in the same
  // folder.
  if (!location.FolderToMake.empty() && NeedsDefault(entry.Kind()) &&
      !MakePrivateFolders(location.FolderToMake)) {
    return EnsureResult::Failure;
  }
  return EnsureDayFile(location.Path, entry);
}

EnsureResult EnsureDayFile(const DayFileLocation& location) {
  DayFileEntry entry = OpenDayFile(location.Path);
  return EnsureDayFile(location, entry);
}

bool DefaultCouldBeWritten(const DayFileLocation& location) {
  if (location.Path.empty() || location.Access == DayFileAccess::ReadOnly) return false;
  // Keeps the final separator. A path without one makes npos + 1 wrap to 0, and the empty folder
  // gives false at the end.
  std::string folder = location.Path.substr(0, location.Path.find_last_of("/\\") + 1);
  if (!location.FolderToMake.empty()) {
    // The folders still to make go where the nearest existing one takes them.
    folder = location.FolderToMake;
    // Climbs one level at a time: "/home/u/.config/orlimet", then "/home/u/.config/", then
    // "/home/u/". Searching from size - 2 steps over the final separator, which would otherwise be
    // found again forever; the length check before it keeps that subtraction from wrapping.
    while (!IsFolder(folder)) {
      if (folder.size() <= 1) return false;
      const std::size_t separator = folder.find_last_of("/\\", folder.size() - 2);
      if (separator == std::string::npos) return false;
      folder = folder.substr(0, separator + 1);
    }
  }
  return !folder.empty() && FolderTakesNewFiles(folder);
}

}  // namespace catalogue
