// SPDX-License-Identifier: MIT
// What the program entries take from Windows: the program's folder from
// GetModuleFileNameW, the local date from GetLocalTime, and for the
// installed layout the known folder of the user's roaming application data
// (%APPDATA%, asked of the shell, never taken from the environment) as the
// configuration home; no XDG folders. Paths inside the
// program are UTF-8 and become UTF-16 again at each call into Windows, so a
// folder named in any script works; the folder's separators are written as
// "/", which every Win32 file call takes, so the one rule for the day file's
// path (up to the last "/") holds here too.
#include <windows.h>
// after windows.h, which it needs
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "encoding/utf16.h"
#include "shell/program_inputs.h"

namespace shell {

namespace {

std::string Utf8FromWide(std::wstring_view wide) {
  return encoding::Utf16ToUtf8(wide);
}

// "\\?\C:\..." and "\\?\UNC\server\..." in their plain forms, which take "/".
std::wstring WithoutVerbatimPrefix(std::wstring fileName) {
  if (fileName.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + fileName.substr(8);
  if (fileName.rfind(L"\\\\?\\", 0) == 0) return fileName.substr(4);
  return fileName;
}

}  // namespace

std::string ProgramFolder() {
  std::vector<wchar_t> buffer(MAX_PATH + 1);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) {
      std::wstring fileName = WithoutVerbatimPrefix(std::wstring(buffer.data(), length));
      for (wchar_t& c : fileName) {
        if (c == L'\\') c = L'/';
      }
      const std::size_t separator = fileName.find_last_of(L'/');
      if (separator == std::wstring::npos) return {};
      return Utf8FromWide(fileName.substr(0, separator + 1));
    }
    // Cut short: a longer buffer, as long as the system allows.
    if (buffer.size() >= 32768) return {};
    buffer.resize(buffer.size() * 2);
  }
}

catalogue::ConfigEnvironment ConfigEnvironment() {
  // The portable copy keeps its file beside itself and needs no shell call.
  if (catalogue::BuiltLayout() != catalogue::DayFileLayout::Installed) return {};
  PWSTR folder = nullptr;
  catalogue::ConfigEnvironment environment;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &folder))) {
    std::wstring path(folder);
    for (wchar_t& c : path) {
      if (c == L'\\') c = L'/';
    }
    environment.ConfigHome = Utf8FromWide(path);
  }
  CoTaskMemFree(folder);
  return environment;
}

catalogue::CalendarDate LocalDate() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  catalogue::CalendarDate date;
  date.year = local.wYear;
  date.month = local.wMonth;
  date.day = local.wDay;
  date.weekday = local.wDayOfWeek;  // 0 is Sunday, as in the C library
  return date;
}

void WriteStandardOutputAsBytes() {
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
}

std::vector<std::string> CommandArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
  LocalFree(wide);
  SetConsoleOutputCP(CP_UTF8);
  return arguments;
}

}  // namespace shell
