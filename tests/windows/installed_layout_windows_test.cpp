// SPDX-License-Identifier: MIT
// The installed Windows copy: its day file in the known folder of roaming
// application data, %APPDATA%\Orlimet\days.ini, made when missing; no
// system-wide file; and the fatal message naming that folder as Windows
// writes it.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/day_file_location.h"
#include "shell/main_window.h"

namespace {

using catalogue::DayFileLayout;

// LocateDayFile and FatalMessageFor get a made-up environment whose second string is the roaming
// folder, so the expected texts do not depend on the account running the tests. The first test
// checks the path built from it with forward slashes, the second the same folder with backslashes
// inside the message. An empty roaming folder gives no path in the first and the literal %APPDATA%
// in the second.
TEST(InstalledWindowsLayout, TheDayFileIsInTheRoamingApplicationDataFolder) {
  const struct {
    const char* title;
    catalogue::ConfigEnvironment environment;
    std::string path;
  } cases[] = {
      {"a drive", {"", "C:/Users/u/AppData/Roaming", ""}, "C:/Users/u/AppData/Roaming/Orlimet/days.ini"},
      {"a final slash",
       {"", "C:/Users/u/AppData/Roaming/", ""},
       "C:/Users/u/AppData/Roaming/Orlimet/days.ini"},
      {"a share", {"", "//server/home/u", ""}, "//server/home/u/Orlimet/days.ini"},
      {"no system-wide file", {"", "D:/Profile", "C:/ProgramData"}, "D:/Profile/Orlimet/days.ini"},
      {"a relative folder is no place", {"", "AppData", ""}, ""},
      {"no known folder", {"", "", ""}, ""},
  };
  for (const auto& c : cases) {
    const catalogue::DayFileLocation location =
        catalogue::LocateDayFile(DayFileLayout::Installed, "C:/Program Files/Orlimet/", c.environment);
    EXPECT_EQ(location.Path, c.path) << c.title;
    // An expected "" means no place was found, so access and folder have nothing to be compared
    // with.
    if (c.path.empty()) continue;
    EXPECT_EQ(location.Access, catalogue::DayFileAccess::Writable) << c.title;
    // FolderToMake must end without a slash, even when the roaming folder came with one.
    EXPECT_EQ(location.FolderToMake + "/days.ini", c.path) << c.title;
  }
}

TEST(InstalledWindowsLayout, TheFatalMessageNamesTheFolderAsWindowsWritesIt) {
  const std::string message =
      shell::FatalMessageFor(DayFileLayout::Installed, {"", "C:/Users/u/AppData/Roaming", ""});
  EXPECT_NE(message.find("not found in the folder C:\\Users\\u\\AppData\\Roaming\\Orlimet.\r\n"),
            std::string::npos)
      << message;
  const std::string unknown = shell::FatalMessageFor(DayFileLayout::Installed, {});
  EXPECT_NE(unknown.find("write-access to the folder %APPDATA%\\Orlimet."), std::string::npos) << unknown;
  // The portable message is the fixed text although a roaming folder is given.
  EXPECT_EQ(shell::FatalMessageFor(DayFileLayout::Portable, {"", "C:/x", ""}),
            std::string(shell::FatalMessage));
}

}  // namespace
