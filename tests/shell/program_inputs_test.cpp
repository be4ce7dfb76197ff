// SPDX-License-Identifier: MIT
// What the program entries ask of the system: this running program's folder
// and a plausible local date.
#include "shell/program_inputs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#if defined(_WIN32)
#include <windows.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temporary_folder.h"

namespace {

#if defined(_WIN32)
TEST(ProgramInputs, TheFolderHoldsThisRunningProgram) {
  const std::string folder = shell::ProgramFolder();
  ASSERT_GE(folder.size(), 3u);
  EXPECT_EQ(folder.substr(1, 2), ":/");  // a drive's folder, written with "/"
  EXPECT_EQ(folder.back(), '/');
  wchar_t self[32768];
  const DWORD length = GetModuleFileNameW(nullptr, self, 32768);
  ASSERT_GT(length, 0u);
  const std::filesystem::path program(std::wstring(self, length));
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::u8path(folder) / program.filename(), program))
      << folder;
}
#else
TEST(ProgramInputs, TheFolderHoldsThisRunningProgram) {
  const std::string folder = shell::ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
  EXPECT_EQ(folder.back(), '/');
  struct stat self {};
  ASSERT_EQ(stat("/proc/self/exe", &self), 0);
  bool found = false;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    struct stat named {};
    found = found || (stat(entry.path().c_str(), &named) == 0 && named.st_ino == self.st_ino &&
                      named.st_dev == self.st_dev);
  }
  EXPECT_TRUE(found) << folder;
  // The folder of the file itself, not of a link to it.
  EXPECT_EQ(folder, std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/");
}

// Started through a link in another folder (by a relative name, from that
// folder), the program's folder is still the one that holds the file.
TEST(ProgramInputs, TheFolderOfAProgramStartedThroughALinkHoldsTheFile) {
  if (std::getenv("ORLIMET_THROUGH_LINK") != nullptr) GTEST_SKIP() << "the started copy";
  const test_support::TemporaryFolder temporary;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  std::filesystem::create_symlink(self, temporary.Path() / "linked");
  const std::string expected = self.parent_path().string() + "/";
  const std::string command = "cd '" + temporary.Path().string() +
                              "' && ORLIMET_THROUGH_LINK=1 ./linked "
                              "--gtest_filter=ProgramInputs.TheFolderHoldsThisRunningProgram >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << expected;
}
#endif

// A date that does not exist, such as 31 February, would come back from the serial number as
// another day, and a wrong weekday would differ from the one worked out there.
TEST(ProgramInputs, LocalDateIsAPlausibleDate) {
  const int year = shell::LocalYear();
  EXPECT_GE(year, 2020);
  EXPECT_LE(year, 9999);
  const catalogue::CalendarDate today = shell::LocalDate();
  const catalogue::CalendarDate same =
      catalogue::SerialToDate(catalogue::DateToSerial(today.year, today.month, today.day));
  EXPECT_EQ(same.month, today.month);
  EXPECT_EQ(same.day, today.day);
  EXPECT_EQ(same.weekday, today.weekday);
}

}  // namespace
