// SPDX-License-Identifier: MIT
// Start-up on temporary folders: the default written and loaded, the fatal
// end, the start language, an empty first group, the window's place.
#include <sys/stat.h>

#include <algorithm>

#include "catalogue/day_file.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/sparse_file.h"

namespace shell_test {
namespace {

using shell::StartOutcome;

// Starts the window on folders with a missing, usable or unusable days.ini and checks the outcome,
// what was written to disk and what the desktop recorded. A test prepares the file before the
// start, which reads it; a missing file is replaced by the default, while one that exists but
// cannot be used ends the start with a message box. The year passed to the start is fixed at 2025,
// so the weekdays in the expected lines do not change with the clock.
bool Called(const toolkit::RecordingDesktop& desktop, const std::string& prefix) {
  return std::any_of(desktop.calls.begin(), desktop.calls.end(),
                     [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
}

TEST(FatalMessageTest, IsTheExact371BytesInTwoParagraphs) {
  const std::string_view message = shell::FatalMessage;
  EXPECT_EQ(message.size(), 371u);
  EXPECT_EQ(message.substr(0, 2), "\xCA\xEE");  // "Ко"
  EXPECT_NE(
      message.find("\r\n\r\nThe correct days.ini file was not found in the current program folder.\r\n"),
      std::string_view::npos);
  EXPECT_EQ(message.substr(message.size() - 25), "you have write-access to.");
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 6);
  EXPECT_EQ(message.find('\0'), std::string_view::npos);
}

TEST_F(MainWindowTest, MissingFileIsWrittenWithTheDefaultBytesAndLoaded) {
  StartRunning();
  EXPECT_EQ(ReadFile(DayFile()), std::string(catalogue::DefaultDayFile()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);

  auto& window = Window();
  ASSERT_EQ(window.GroupSelector->ItemCount(), 2);
  EXPECT_EQ(window.GroupSelector->ItemText(0), "Orlimet");
  EXPECT_EQ(window.GroupSelector->CurrentIndex(), 0);
  EXPECT_EQ(window.LanguageSelector->CurrentIndex(), 0);
  EXPECT_EQ(window.DayList->ItemCount(), 23);
  EXPECT_EQ(window.DayList->CurrentIndex(), 0);
  EXPECT_EQ(Form().Focused(), window.DayList);
  EXPECT_EQ(window.DayList->TabStops(), (std::vector<int>{7, 28, 74}));
  // Each column follows a tab, matching the three stops. Day 1 of 2025 is 1 January, a Wednesday;
  // the text is Windows-1251, one byte a letter.
  EXPECT_EQ(window.DayList->ItemText(0),
            "\t1\t1 \xFF\xED\xE2, \xD1\xF0\t\xCD\xF3\xEB\xE5\xE2\xE0\xFF "
            "\xF1\xF2\xE5\xEF\xE5\xED\xFC (\xEF\xEE\xF1\xEB\xE5 \xCD\xEE\xE2\xEE\xE3"
            "\xEE \xC3\xEE\xE4\xE0 =))");
  EXPECT_FALSE(Called(desktop_, "MessageBox"));
  EXPECT_TRUE(Called(desktop_, "SetIcon 32x32"));
}

// Half the free space is rounded down, also below zero: (1920 - 391) / 2 = 764.5 gives 764, and
// (300 - 391) / 2 = -45.5 gives -46, where plain integer division would give -45.
TEST_F(MainWindowTest, WindowIsCentredWithRoundingTowardsMinusInfinity) {
  struct Case {
    toolkit::Size screen;
    toolkit::Rect expected;
  };
  for (const Case& c : {Case{{1920, 1080}, {764, 365, 391, 349}}, Case{{1024, 768}, {316, 209, 391, 349}},
                        Case{{300, 200}, {-46, -75, 391, 349}}}) {
    toolkit::RecordingDesktop desktop;
    desktop.screenSize = c.screen;
    shell::ProgramTables tables;
    std::unique_ptr<shell::TMainWindow> window;
    shell::BuildMainWindow(window, desktop, tables, {folder_.string() + "/", 2025});
    EXPECT_TRUE(desktop.windowCreated);
    EXPECT_EQ(desktop.windowBounds, c.expected) << c.screen.width << "x" << c.screen.height;
    EXPECT_EQ(window->Form->Caption(), "Kvelm Orlimet");
    EXPECT_FALSE(desktop.windowShown);  // the entry shows it, once start-up succeeded
  }
}

struct FatalCase {
  const char* name;
  void (*prepare)(const std::filesystem::path& dayFile);
  friend void PrintTo(const FatalCase& c, std::ostream* out) { *out << c.name; }
};

class FatalStartTest : public MainWindowTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(FatalStartTest, ShowsTheMessageBoxAndNeverTheWindow) {
  GetParam().prepare(DayFile());
  EXPECT_EQ(Start(), StartOutcome::Ended);
  EXPECT_EQ(desktop_.messageBoxTitle, "Kvelm Orlimet");
  EXPECT_EQ(desktop_.messageBoxText, std::string(shell::FatalMessage));
  EXPECT_FALSE(desktop_.windowShown);
}

const FatalCase kFatalCases[] = {
    FatalCase{"FolderNamedDaysIni",
              [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
    FatalCase{"EmptyFile", [](const std::filesystem::path& f) { std::ofstream(f, std::ios::binary); }},
    FatalCase{"OnlyDefaultLanguage",
              [](const std::filesystem::path& f) {
                // A language setting alone gives no group of days.
                std::ofstream(f, std::ios::binary) << "[DefaultLanguage]\r\nLanguage=English\r\n";
              }},
#if !defined(_WIN32)
    // POSIX kinds of entry, Linux only. Must end, never wait for a writer:
    // the test's timeout guards it.
    FatalCase{"FifoNamedDaysIni",
              [](const std::filesystem::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }},
    FatalCase{"LinkToAnEndlessDevice",
              [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); }},
#endif
    FatalCase{"SparseFileOf64GB",
              [](const std::filesystem::path& f) {
                // The first bytes are a usable day file, so the size and the hole after them must
                // cause the end. The 64-bit type is needed: 64 << 30 is 68,719,476,736.
                test_support::MakeSparseFile(f, "[Big]\r\n8=X\r\n", std::uint64_t{64} << 30);
              }},
};

// GoogleTest wants these names unique and made of letters, digits and underscores, so the names in
// kFatalCases must be too.
INSTANTIATE_TEST_SUITE_P(Cases, FatalStartTest, ::testing::ValuesIn(kFatalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, UnknownProgramFolderEndsWithoutTouchingTheWorkingDirectory) {
  const std::filesystem::path before = std::filesystem::current_path();
  // Makes a relative days.ini land in folder_, where the check below would find it.
  std::filesystem::current_path(folder_);
  shell::ProgramTables tables;
  std::unique_ptr<shell::TMainWindow> window;
  EXPECT_EQ(shell::BuildMainWindow(window, desktop_, tables, {"", 2025}), StartOutcome::Ended);
  // Restored before the fixture removes the folder, and for the tests that run after it in this
  // process.
  std::filesystem::current_path(before);
  EXPECT_EQ(desktop_.messageBoxText, std::string(shell::FatalMessage));
  EXPECT_FALSE(std::filesystem::exists(DayFile()));
}

TEST_F(MainWindowTest, ExistingEmptyFileIsNotReplaced) {
  WriteDayFile("");
  // Not StartRunning, which expects Running: an empty file ends the start.
  Start();
  EXPECT_EQ(ReadFile(DayFile()), "");
}

TEST_F(MainWindowTest, DefaultLanguageEnglishShowsEnglishFromTheFirstPicture) {
  // A # parts the two languages' texts, the second being the English one: Tage for the group and
  // Byte for the day.
  WriteDayFile("[Days#Tage]\r\n8=\xC1\xE0\xE9\xF2#Byte\r\n[DefaultLanguage]\r\nLanguage=English\r\n");
  StartRunning();
  auto& window = Window();
  EXPECT_EQ(window.LanguageSelector->CurrentIndex(), 1);
  EXPECT_EQ(window.GroupSelector->ItemText(0), "Tage");
  ASSERT_EQ(window.DayList->ItemCount(), 1);
  EXPECT_EQ(window.DayList->ItemText(0), "\t8\t8 Jan, Wed\tByte");
}

TEST_F(MainWindowTest, EmptyFirstGroupStartsWithNoLineSelected) {
  // A comment and day 0 give no line, so the first group counts as empty; the start stays on it
  // and does not move on to Full.
  WriteDayFile("[Empty]\r\n; nothing here\r\n0=zero\r\n[Full]\r\n1=one\r\n");
  StartRunning();
  EXPECT_EQ(Window().DayList->ItemCount(), 0);
  EXPECT_EQ(Window().DayList->CurrentIndex(), -1);
  EXPECT_EQ(Window().DayList->TabStops(), (std::vector<int>{18, 39, 85}));
  EXPECT_EQ(Form().Focused(), Window().DayList);
}

TEST_F(MainWindowTest, TabStopsFollowTheLineCount) {
  StartRunning();
  EXPECT_EQ(Window().DayList->TabStops(), (std::vector<int>{7, 28, 74}));  // 23 days
  Window().GroupSelector->SetCurrentIndex(1);
  // Called by hand to refill the list for the group just selected. The stops lie 11 further right
  // with 20 lines than with 23, just as they do with none at all.
  shell::GroupChanged(Window());
  EXPECT_EQ(Window().DayList->ItemCount(), 20);
  EXPECT_EQ(Window().DayList->TabStops(), (std::vector<int>{18, 39, 85}));
}

}  // namespace
}  // namespace shell_test
