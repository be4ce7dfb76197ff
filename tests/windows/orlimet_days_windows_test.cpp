// SPDX-License-Identifier: MIT
// orlimet-days.exe on Windows: a FILE named in Cyrillic reaches it whole
// through the wide command line, whatever the system's ANSI code page, and
// the listing is the same UTF-8 as on Linux, its lines ended the Windows way.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/temporary_folder.h"

namespace {

std::wstring Wide(const std::string& utf8) {
  return std::filesystem::u8path(utf8).wstring();
}

struct CommandRun {
  DWORD status = 1000;
  std::string out;
};

// Runs the command with its standard output into a file, and waits for it.
CommandRun RunCommand(const std::wstring& commandLine, const std::string& outPath) {
  SECURITY_ATTRIBUTES inherit{};
  inherit.nLength = sizeof(inherit);
  inherit.bInheritHandle = TRUE;
  HANDLE out = CreateFileW(Wide(outPath).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  CommandRun run;
  if (out == INVALID_HANDLE_VALUE) return run;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = out;
  startup.hStdError = out;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process{};
  std::wstring line = commandLine;
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                     &startup, &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &run.status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(out);
  std::ifstream in(std::filesystem::u8path(outPath), std::ios::binary);
  run.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return run;
}

TEST(OrlimetDaysOnWindows, AFileInACyrillicFolderIsReadAndListed) {
  const test_support::TemporaryFolder temporary;
  // "Дни" as the folder's name, in UTF-8.
  const std::string folder = temporary.File("\xD0\x94\xD0\xBD\xD0\xB8");
  ASSERT_TRUE(std::filesystem::create_directory(std::filesystem::u8path(folder)));
  const std::string file = folder + "/days.ini";
  // "[Группа]" and a day, in Windows-1251.
  std::ofstream(std::filesystem::u8path(file), std::ios::binary) << "[\xC3\xF0\xF3\xEF\xEF\xE0]\r\n8=X\r\n";
  const CommandRun run =
      RunCommand(L"\"" + Wide(ORLIMET_DAYS_COMMAND) + L"\" --year 2026 --lang ru \"" + Wide(file) + L"\"",
                 temporary.File("out.txt"));
  EXPECT_EQ(run.status, 0u) << run.out;
  EXPECT_EQ(run.out.rfind("group 1: \xD0\x93\xD1\x80\xD1\x83\xD0\xBF\xD0\xBF\xD0\xB0\r\n\t8\t", 0), 0u)
      << run.out;
}

// The calendar file's CR LF reach the file as they are, not as CR CR LF.
TEST(OrlimetDaysOnWindows, CalendarFileKeepsItsLineEnds) {
  const test_support::TemporaryFolder temporary;
  const std::string file = temporary.File("days.ini");
  std::ofstream(std::filesystem::u8path(file), std::ios::binary) << "[A]\r\n256=X\r\n";
  const CommandRun run =
      RunCommand(L"\"" + Wide(ORLIMET_DAYS_COMMAND) + L"\" --ics --year 2026 \"" + Wide(file) + L"\"",
                 temporary.File("out.txt"));
  EXPECT_EQ(run.status, 0u) << run.out;
  EXPECT_EQ(run.out.rfind("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("\r\nDTSTART;VALUE=DATE:20260913\r\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("\r\r"), std::string::npos);
}

}  // namespace
