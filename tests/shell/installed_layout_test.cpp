// SPDX-License-Identifier: MIT
// Start-up of the installed copy: the day file in the user's configuration
// folder, a system-wide one read as it is, and the fatal end where no folder
// can be made; the program folder is never written.
#include <filesystem>

#include "catalogue/day_file.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

using shell::StartOutcome;

// Starts the window in the installed layout. The home, user and system folders lie under place_
// and the program folder is folder_, so anything written to the wrong place shows up as a change
// in one of them.
class InstalledStartTest : public MainWindowTest {
 protected:
  // The program folder is the fixture's; the configuration folders lie beside it.
  StartOutcome StartInstalled(const std::string& configHome, const std::string& configDirs) {
    // The last argument gives the home, the user's configuration folder and the colon-separated
    // system folders, in that order. The home is only a path here; a test that needs it to exist
    // must create it.
    const shell::StartInputs inputs(folder_.string() + "/", 2025, catalogue::DayFileLayout::Installed,
                                    {place_.File("home"), configHome, configDirs});
    outcome_ = shell::BuildMainWindow(window_, desktop_, tables_, inputs);
    return outcome_;
  }
  // Relies on the fixture putting nothing into folder_ itself. is_empty throws if the folder is
  // gone, which fails the test as well.
  bool ProgramFolderUntouched() const { return std::filesystem::is_empty(folder_); }

  test_support::TemporaryFolder place_;
};

TEST_F(InstalledStartTest, FirstStartWritesTheDefaultIntoTheUsersConfigFolder) {
  // Only the folders below the home are made by the start, so the home must be there first. With
  // an empty configHome the file goes to .config under it.
  std::filesystem::create_directory(place_.File("home"));
  ASSERT_EQ(StartInstalled("", place_.File("sys")), StartOutcome::Running);
  EXPECT_EQ(ReadFile(place_.File("home/.config/orlimet/days.ini")), std::string(catalogue::DefaultDayFile()));
  // The window was filled from the new file: the default text holds two groups.
  EXPECT_EQ(Window().GroupSelector->ItemCount(), 2);
  EXPECT_TRUE(ProgramFolderUntouched());
  EXPECT_TRUE(desktop_.messageBoxText.empty());
}

TEST_F(InstalledStartTest, ASystemWideFileIsUsedAndNeverWritten) {
  const std::string system = place_.File("sys/orlimet/days.ini");
  // An ofstream creates a file but not its folders. The temporary stream on the next line closes
  // at the end of its statement, so the file is complete before the start reads it.
  std::filesystem::create_directories(place_.File("sys/orlimet"));
  std::ofstream(system, std::ios::binary) << "[Site]\r\n8=X\r\n";
  // The first system folder does not exist, so the search has to go on past the colon to the
  // second. The user's cfg folder does not exist either, and the check below shows that it is not
  // made when a system-wide file is found.
  ASSERT_EQ(StartInstalled(place_.File("cfg"), place_.File("none") + ":" + place_.File("sys")),
            StartOutcome::Running);
  EXPECT_EQ(Window().GroupSelector->ItemText(0), "Site");
  EXPECT_EQ(ReadFile(system), "[Site]\r\n8=X\r\n");
  EXPECT_FALSE(std::filesystem::exists(place_.File("cfg")));
  EXPECT_TRUE(ProgramFolderUntouched());
}

TEST_F(InstalledStartTest, AConfigFolderThatCannotBeMadeEndsWithTheFatalMessage) {
  // A plain file stands where a folder is needed, so "file/cfg" cannot be created beneath it.
  std::ofstream(place_.File("file")) << "in the way";
  // The sys folder was never made, so no system-wide file spares the program from having to create
  // its own.
  EXPECT_EQ(StartInstalled(place_.File("file/cfg"), place_.File("sys")), StartOutcome::Ended);
  // The message names this folder four times, twice in each language. It lies outside the home, so
  // it is written in full and not shortened with "~".
  const std::string folder = place_.File("file/cfg/orlimet");
  EXPECT_EQ(desktop_.messageBoxText,
            "\312\356\360\360\345\352\362\355\373\351 \364\340\351\353 days.ini \355\345 \341\373\353 "
            "\355\340\351\344\345\355 \342 \357\340\357\352\345 " +
                folder +
                ".\r\n"
                "\305\343\356 \362\340\352\346\345 \355\345 \363\344\340\353\356\361\374 "
                "\361\356\347\344\340\362\374 \342 \375\362\356\351 \357\340\357\352\345.\r\n"
                "\317\356\346\340\353\363\351\361\362\340, \357\360\356\342\345\360\374\362\345, "
                "\367\362\356 \357\340\357\352\340 " +
                folder +
                " \344\356\361\362\363\357\355\340 \355\340 \347\340\357\350\361\374.\r\n\r\n"
                "The correct days.ini file was not found in the folder " +
                folder +
                ".\r\n"
                "It was also impossible to create it in that folder.\r\n"
                "Please, make sure you have write-access to the folder " +
                folder + ".");
  EXPECT_FALSE(desktop_.windowShown);
  EXPECT_TRUE(ProgramFolderUntouched());
}

// A home that does not exist is the user's to make, not the program's.
TEST_F(InstalledStartTest, AMissingHomeEndsWithTheFatalMessageAndStaysMissing) {
  // Neither the home nor sys exists here. The start has to give up without making the home, so the
  // same call that succeeds in the first test ends the program.
  EXPECT_EQ(StartInstalled("", place_.File("sys")), StartOutcome::Ended);
  EXPECT_NE(desktop_.messageBoxText.find("The correct days.ini file was not found"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(place_.File("home")));
  EXPECT_TRUE(ProgramFolderUntouched());
}

// The installed copy's message names its configuration folder as the user
// knows it; the portable copy's is the program's own text, whatever the
// environment says.
TEST(InstalledFatalMessageTest, NamesTheConfigFolder) {
  using catalogue::DayFileLayout;
  // The expected folder follows a few rules. A home at the front becomes "~", but only as a whole
  // path part: "/home/user2" is not inside "/home/u". A final slash is not doubled, so "/srv/cfg/"
  // gives "/srv/cfg/orlimet". UTF-8 input comes out in Windows-1251, two bytes D0 94 becoming the
  // one byte C4.
  const struct {
    const char* title;
    DayFileLayout layout;
    catalogue::ConfigEnvironment environment;
    std::string folder;  // "" for the portable text
  } cases[] = {
      {"the usual place", DayFileLayout::Installed, {"/home/u", "", ""}, "~/.config/orlimet"},
      {"home with a final slash", DayFileLayout::Installed, {"/home/u/", "", ""}, "~/.config/orlimet"},
      {"XDG_CONFIG_HOME in the home",
       DayFileLayout::Installed,
       {"/home/u", "/home/u/cfg", ""},
       "~/cfg/orlimet"},
      {"XDG_CONFIG_HOME elsewhere",
       DayFileLayout::Installed,
       {"/home/u", "/srv/cfg/", ""},
       "/srv/cfg/orlimet"},
      {"a folder beside the home",
       DayFileLayout::Installed,
       {"/home/u", "/home/user2", ""},
       "/home/user2/orlimet"},
      {"Cyrillic, in Windows-1251", DayFileLayout::Installed, {"/x", "/\xD0\x94", ""}, "/\xC4/orlimet"},
      {"neither home nor XDG_CONFIG_HOME", DayFileLayout::Installed, {"", "", ""}, "~/.config/orlimet"},
      {"portable", DayFileLayout::Portable, {"/home/u", "/srv/cfg", ""}, ""},
  };
  for (const auto& c : cases) {
    const std::string message = shell::FatalMessageFor(c.layout, c.environment);
    // The portable text is compared whole and names no configuration folder, so the searches below
    // do not apply to it.
    if (c.folder.empty()) {
      EXPECT_EQ(message, std::string(shell::FatalMessage)) << c.title;
      continue;
    }
    EXPECT_NE(message.find(" \342 \357\340\357\352\345 " + c.folder + ".\r\n"), std::string::npos) << c.title;
    EXPECT_NE(message.find("not found in the folder " + c.folder + ".\r\n"), std::string::npos) << c.title;
    // The message has to end with the folder and a full stop. For "~/.config/orlimet", 17
    // characters, this takes the last 18.
    EXPECT_EQ(message.substr(message.size() - c.folder.size() - 1), c.folder + ".") << c.title;
    // The installed text must not speak of the program's folder. None of the folders in the table
    // contains the word, so a match could come only from the message itself.
    EXPECT_EQ(message.find("program"), std::string::npos) << c.title;
  }
}

// The portable copy, given the same environment, keeps its file beside the program.
TEST_F(InstalledStartTest, ThePortableCopyIgnoresTheConfigFolders) {
  // All three folders are given but none exists, so an empty place_ at the end proves that the
  // portable start made none of them.
  const shell::StartInputs inputs(folder_.string() + "/", 2025, catalogue::DayFileLayout::Portable,
                                  {place_.File("home"), place_.File("cfg"), place_.File("sys")});
  ASSERT_EQ(shell::BuildMainWindow(window_, desktop_, tables_, inputs), StartOutcome::Running);
  EXPECT_EQ(ReadFile(DayFile()), std::string(catalogue::DefaultDayFile()));
  EXPECT_TRUE(std::filesystem::is_empty(place_.Path()));
}

}  // namespace
}  // namespace shell_test
