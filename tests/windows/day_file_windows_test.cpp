// SPDX-License-Identifier: MIT
// The day file's Windows calls: paths in UTF-8 become UTF-16, so a folder
// named in Cyrillic works from the existence test to loading; the default is
// moved into place whole; a killed copy's temporary file goes at the next
// start, a running copy's stays; a folder named days.ini is fatal.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/day_file.h"
#include "catalogue/day_file_system.h"
#include "tests/support/temporary_folder.h"

namespace {

using catalogue::DayFileKind;
using catalogue::EnsureResult;

std::filesystem::path Path(const std::string& utf8) {
  return std::filesystem::u8path(utf8);
}

std::string Read(const std::string& utf8) {
  std::ifstream in(Path(utf8), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const std::string& utf8, const std::string& bytes) {
  std::ofstream(Path(utf8), std::ios::binary) << bytes;
}

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Path(folder)))
    names.insert(entry.path().filename().u8string());
  return names;
}

// A child process of the given command line; hProcess null when none started.
PROCESS_INFORMATION StartProcess(std::wstring command) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                      &startup, &process)) {
    return {};
  }
  return process;
}

// A process id that no running process has: that of a process that has ended.
DWORD EndedProcessId() {
  const PROCESS_INFORMATION process = StartProcess(L"cmd.exe /c exit");
  if (process.hProcess == nullptr) return 0;
  WaitForSingleObject(process.hProcess, INFINITE);
  const DWORD id = process.dwProcessId;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return id;
}

class DayFileOnWindows : public testing::Test {
 protected:
  test_support::TemporaryFolder temporary_;
  // "Программа Orlimet": Cyrillic in the folder's name, in UTF-8.
  std::string folder_ =
      temporary_.File("\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD0\xBC\xD0\xBC\xD0\xB0 Orlimet") +
      "/";
  std::string path_ = folder_ + "days.ini";

  void SetUp() override { ASSERT_TRUE(std::filesystem::create_directory(Path(folder_))); }
};

TEST_F(DayFileOnWindows, ACyrillicFolderGetsTheDefaultByteForByteAndLoadsIt) {
  EXPECT_EQ(catalogue::InspectDayFile(path_), DayFileKind::Missing);
  ASSERT_EQ(catalogue::EnsureDayFile(path_), EnsureResult::Success);
  EXPECT_EQ(Read(path_), catalogue::DefaultDayFile());
  EXPECT_EQ(Entries(folder_), std::set<std::string>{"days.ini"});
  EXPECT_EQ(catalogue::InspectDayFile(path_), DayFileKind::RegularFile);
  const catalogue::Catalogue loaded = catalogue::LoadCatalogue(path_, 365);
  ASSERT_EQ(loaded.Groups.size(), 2u);
  EXPECT_EQ(loaded.GroupNames[0], "Orlimet");
  EXPECT_EQ(loaded.Groups[0].size(), 23u);
}

// Whether the default could go into a folder is asked by trying: a file
// that is gone once closed, so nothing stays behind; a missing folder takes none.
TEST_F(DayFileOnWindows, AFolderIsAskedForNewFilesWithoutKeepingOne) {
  EXPECT_TRUE(catalogue::FolderTakesNewFiles(folder_));
  EXPECT_TRUE(Entries(folder_).empty());
  EXPECT_FALSE(catalogue::FolderTakesNewFiles(folder_ + "missing/"));
}

// What start-up opened once goes on to the check and the loading.
TEST_F(DayFileOnWindows, TheFileOpenedOnceIsTheFileLoaded) {
  Write(path_, "[Found]\r\n8=X");
  catalogue::DayFileEntry entry = catalogue::OpenDayFile(path_);
  ASSERT_EQ(catalogue::EnsureDayFile(path_, entry), EnsureResult::Success);
  const catalogue::Catalogue loaded = catalogue::LoadCatalogue(entry, 365);
  ASSERT_EQ(loaded.GroupNames.size(), 1u);
  EXPECT_EQ(loaded.GroupNames[0], "Found");
}

TEST_F(DayFileOnWindows, AnExistingFileStaysAsItIs) {
  Write(path_, "[Mine]\r\n8=X");
  EXPECT_EQ(catalogue::EnsureDayFile(path_), EnsureResult::Success);
  EXPECT_EQ(Read(path_), "[Mine]\r\n8=X");
  std::string bytes;
  EXPECT_EQ(catalogue::ReadDayFile(path_, bytes), catalogue::ReadOutcome::Read);
  EXPECT_EQ(bytes, "[Mine]\r\n8=X");
}

TEST_F(DayFileOnWindows, AFolderNamedDaysIniIsFatalAndUntouched) {
  ASSERT_TRUE(std::filesystem::create_directory(Path(path_)));
  EXPECT_EQ(catalogue::InspectDayFile(path_), DayFileKind::Folder);
  EXPECT_EQ(catalogue::EnsureDayFile(path_), EnsureResult::Failure);
  EXPECT_TRUE(std::filesystem::is_empty(Path(path_)));
  EXPECT_EQ(Entries(folder_), std::set<std::string>{"days.ini"});
  // Even straight to the writer: the move never replaces a folder.
  EXPECT_FALSE(catalogue::WriteNewFile(path_, "x"));
  EXPECT_EQ(Entries(folder_), std::set<std::string>{"days.ini"});
}

TEST_F(DayFileOnWindows, AMissingFolderFails) {
  const std::string path = folder_ + "missing/days.ini";
  EXPECT_EQ(catalogue::EnsureDayFile(path), EnsureResult::Failure);
  EXPECT_EQ(Entries(folder_), std::set<std::string>{});
}

TEST_F(DayFileOnWindows, AKilledCopysTemporaryFileGoesAtTheNextStart) {
  const DWORD ended = EndedProcessId();
  ASSERT_NE(ended, 0u);
  const std::string stale = "days.ini.tmp-" + std::to_string(ended) + "-1700000000-0";
  const struct {
    std::string name;
    bool stays;
  } cases[] = {
      {stale, false},
      {"days.ini.tmp-" + std::to_string(GetCurrentProcessId()) + "-1-2",
       false},                                                          // this very process: not running it
      {"days.ini.tmp-" + std::to_string(ended) + "-1700000000", true},  // not the pattern
      {"days.ini.tmp-" + std::to_string(ended) + "-x-0", true},
      {"days.ini.tmpx", true},
      {"other.ini.tmp-" + std::to_string(ended) + "-1-0", true},
  };
  for (const auto& c : cases) Write(folder_ + c.name, "partial");
  // A folder of the pattern is no temporary file of ours.
  ASSERT_TRUE(
      std::filesystem::create_directory(Path(folder_ + "days.ini.tmp-" + std::to_string(ended) + "-1-1")));
  ASSERT_EQ(catalogue::EnsureDayFile(path_), EnsureResult::Success);
  const std::set<std::string> left = Entries(folder_);
  for (const auto& c : cases) EXPECT_EQ(left.count(c.name) == 1, c.stays) << c.name;
  EXPECT_EQ(left.count("days.ini.tmp-" + std::to_string(ended) + "-1-1"), 1u);
  EXPECT_EQ(Read(path_), catalogue::DefaultDayFile());
}

TEST_F(DayFileOnWindows, ARunningCopysTemporaryFileStays) {
  // A process that runs while the test looks.
  const PROCESS_INFORMATION child = StartProcess(L"cmd.exe /c ping -n 30 127.0.0.1 >NUL");
  ASSERT_NE(child.hProcess, nullptr);
  const std::string name = "days.ini.tmp-" + std::to_string(child.dwProcessId) + "-1700000000-0";
  Write(folder_ + name, "being written");
  catalogue::RemoveStaleTemporaryFiles(path_);
  EXPECT_EQ(Entries(folder_).count(name), 1u);
  TerminateProcess(child.hProcess, 0);
  WaitForSingleObject(child.hProcess, INFINITE);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  catalogue::RemoveStaleTemporaryFiles(path_);
  EXPECT_EQ(Entries(folder_).count(name), 0u);
}

TEST_F(DayFileOnWindows, AFileAnotherCopyPutInPlaceFirstStays) {
  catalogue::WriteSteps steps;
  steps.temporaryFile = catalogue::TemporaryFile::Named;
  steps.beforeLink = [this] { Write(path_, "[Theirs]\r\n8=X"); };
  EXPECT_TRUE(catalogue::WriteNewFile(path_, catalogue::DefaultDayFile(), steps));
  EXPECT_EQ(Read(path_), "[Theirs]\r\n8=X");
  EXPECT_EQ(Entries(folder_), std::set<std::string>{"days.ini"});
}

// Copies started at once in an empty folder: each ends with the default in
// place and loaded, whichever moved its file first (a move refused while
// another copy's file goes in or is read is no failure).
TEST(CopiesStartedAtOnce, EveryCopyFindsTheDefault) {
  const struct {
    int copies;
    int rounds;
  } runs[] = {{2, 60}, {4, 30}};
  for (const auto& run : runs) {
    for (int round = 0; round < run.rounds; ++round) {
      const test_support::TemporaryFolder temporary;
      const std::string path = temporary.File("days.ini");
      // Held until every copy exists, then let go together. (Not with
      // CREATE_SUSPENDED: under Wine a copy resumed early in its start now
      // and then never goes on.)
      const std::string startName = "Local\\orlimet-copies-" + std::to_string(GetCurrentProcessId()) + "-" +
                                    std::to_string(run.copies) + "-" + std::to_string(round);
      HANDLE start = CreateEventA(nullptr, TRUE, FALSE, startName.c_str());
      ASSERT_NE(start, nullptr);
      std::vector<PROCESS_INFORMATION> copies;
      for (int copy = 0; copy < run.copies; ++copy) {
        std::wstring command = L"\"" + Path(START_DAY_FILE_COPY).wstring() + L"\" \"" + Path(path).wstring() +
                               L"\" " + std::wstring(startName.begin(), startName.end());
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        // Wine now and then refuses a process at the first try when busy.
        bool started = false;
        for (int attempt = 0; attempt < 3 && !started; ++attempt) {
          if (attempt > 0) Sleep(200);
          started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                                   nullptr, nullptr, &startup, &process) != FALSE;
        }
        ASSERT_TRUE(started) << "CreateProcessW: error " << GetLastError();
        copies.push_back(process);
      }
      SetEvent(start);
      int failed = 0;
      for (const PROCESS_INFORMATION& copy : copies) {
        // A copy that never ends fails the round instead of holding the suite.
        if (WaitForSingleObject(copy.hProcess, 60000) != WAIT_OBJECT_0) TerminateProcess(copy.hProcess, 4);
        DWORD status = 1;
        GetExitCodeProcess(copy.hProcess, &status);
        failed += status != 0;
        CloseHandle(copy.hThread);
        CloseHandle(copy.hProcess);
      }
      CloseHandle(start);
      EXPECT_EQ(failed, 0) << run.copies << " copies, round " << round;
      EXPECT_EQ(Read(path), catalogue::DefaultDayFile()) << run.copies << " copies, round " << round;
      EXPECT_EQ(Entries(temporary.Text()), std::set<std::string>{"days.ini"})
          << run.copies << " copies, round " << round;
    }
  }
}

TEST_F(DayFileOnWindows, ReadingKeepsToTheLimitAndToFiles) {
  Write(path_, "[A]\r\n8=X");
  std::filesystem::resize_file(Path(path_), catalogue::kDayFileSizeLimit + 1);
  EXPECT_EQ(catalogue::InspectDayFile(path_), DayFileKind::TooLarge);
  std::string bytes = "left over";
  EXPECT_EQ(catalogue::ReadDayFile(path_, bytes), catalogue::ReadOutcome::TooLarge);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(catalogue::ReadDayFile(folder_, bytes), catalogue::ReadOutcome::NotAFile);
  EXPECT_EQ(catalogue::ReadDayFile(folder_ + "none.ini", bytes), catalogue::ReadOutcome::Unreadable);
}

}  // namespace
