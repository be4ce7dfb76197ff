// SPDX-License-Identifier: MIT
// What the program entries ask of the system: this running program's folder
// and a plausible local date.
#include "shell/program_inputs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#if defined(_WIN32)
#include <windows.h>
#endif

#include <filesystem>
#include <string>

namespace {

#if defined(_WIN32)
TEST(ProgramInputs, TheFolderHoldsThisRunningProgram) {
  const std::string folder = shell::ProgramFolder();
  // The shortest possible answer is a drive's root such as "C:/", three characters. Stopping here
  // also keeps substr and back() within the string.
  ASSERT_GE(folder.size(), 3u);
  EXPECT_EQ(folder.substr(1, 2), ":/");  // a drive's folder, written with "/"
  EXPECT_EQ(folder.back(), '/');
  wchar_t self[32768];
  const DWORD length = GetModuleFileNameW(nullptr, self, 32768);
  ASSERT_GT(length, 0u);
  const std::filesystem::path program(std::wstring(self, length));
  // equivalent() asks whether both paths lead to the same file, so a different spelling of the
  // folder does not matter.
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
  // stat follows the link, so `self` describes the program's file and not the entry in /proc.
  ASSERT_EQ(stat("/proc/self/exe", &self), 0);
  bool found = false;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    struct stat named {};
    // An inode number is unique only within one file system, so the device is compared too. An
    // entry that cannot be read counts as no match and the search goes on.
    found = found || (stat(entry.path().c_str(), &named) == 0 && named.st_ino == self.st_ino &&
                      named.st_dev == self.st_dev);
  }
  EXPECT_TRUE(found) << folder;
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
