// Start-up of the installed copy: the day file in the user's configuration
// folder, a system-wide one read as it is, and the fatal end where no folder
// can be made; the program folder is never written.
#include <filesystem>

#include "catalogue/day_file.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

using shell::StartOutcome;

class InstalledStartTest : public MainWindowTest {
 protected:
  // The program folder is the fixture's; the configuration folders lie beside it.
  StartOutcome StartInstalled(const std::string& configHome, const std::string& configDirs) {
    const shell::StartInputs inputs(folder_.string() + "/", 2025, catalogue::DayFileLayout::Installed,
                                    {place_.File("home"), configHome, configDirs});
    outcome_ = shell::BuildMainWindow(window_, desktop_, tables_, inputs);
    return outcome_;
  }
  bool ProgramFolderUntouched() const { return std::filesystem::is_empty(folder_); }

  test_support::TemporaryFolder place_;
};

TEST_F(InstalledStartTest, FirstStartWritesTheDefaultIntoTheUsersConfigFolder) {
  ASSERT_EQ(StartInstalled("", place_.File("sys")), StartOutcome::Running);
  EXPECT_EQ(ReadFile(place_.File("home/.config/orlimet/days.ini")), std::string(catalogue::DefaultDayFile()));
  EXPECT_EQ(Window().GroupSelector->ItemCount(), 2);
  EXPECT_TRUE(ProgramFolderUntouched());
  EXPECT_TRUE(desktop_.messageBoxText.empty());
}

TEST_F(InstalledStartTest, ASystemWideFileIsUsedAndNeverWritten) {
  const std::string system = place_.File("sys/orlimet/days.ini");
  std::filesystem::create_directories(place_.File("sys/orlimet"));
  std::ofstream(system, std::ios::binary) << "[Site]\r\n8=X\r\n";
  ASSERT_EQ(StartInstalled(place_.File("cfg"), place_.File("none") + ":" + place_.File("sys")),
            StartOutcome::Running);
  EXPECT_EQ(Window().GroupSelector->ItemText(0), "Site");
  EXPECT_EQ(ReadFile(system), "[Site]\r\n8=X\r\n");
  EXPECT_FALSE(std::filesystem::exists(place_.File("cfg")));
  EXPECT_TRUE(ProgramFolderUntouched());
}

TEST_F(InstalledStartTest, AConfigFolderThatCannotBeMadeEndsWithTheFatalMessage) {
  std::ofstream(place_.File("file")) << "in the way";
  EXPECT_EQ(StartInstalled(place_.File("file/cfg"), place_.File("sys")), StartOutcome::Ended);
  EXPECT_EQ(desktop_.messageBoxText, std::string(shell::FatalMessage));
  EXPECT_FALSE(desktop_.windowShown);
  EXPECT_TRUE(ProgramFolderUntouched());
}

// The portable copy, given the same environment, keeps its file beside the program.
TEST_F(InstalledStartTest, ThePortableCopyIgnoresTheConfigFolders) {
  const shell::StartInputs inputs(folder_.string() + "/", 2025, catalogue::DayFileLayout::Portable,
                                  {place_.File("home"), place_.File("cfg"), place_.File("sys")});
  ASSERT_EQ(shell::BuildMainWindow(window_, desktop_, tables_, inputs), StartOutcome::Running);
  EXPECT_EQ(ReadFile(DayFile()), std::string(catalogue::DefaultDayFile()));
  EXPECT_TRUE(std::filesystem::is_empty(place_.Path()));
}

}  // namespace
}  // namespace shell_test
