// The day file's calls into Windows, the twin of day_file_system.cpp. Paths
// are UTF-8 and become UTF-16 for every call, so a folder named in Cyrillic
// (or any script) works. The default is written to a temporary file in the
// same folder, flushed, and moved over days.ini with MoveFileExW: a failure
// leaves no partial days.ini, and a link at the path is replaced, never
// written through. A temporary file that a killed copy left behind is removed
// the next time the default is written.
#include <windows.h>

#include <string>

#include "catalogue/day_file_system.h"

namespace catalogue {
namespace {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() { Close(); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  bool Close() {
    if (!Valid()) return true;
    const bool closed = CloseHandle(handle_) != FALSE;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::uint64_t SizeOf(DWORD high, DWORD low) {
  return (std::uint64_t{high} << 32) | low;
}

DayFileKind KindOfOpened(HANDLE handle) {
  if (GetFileType(handle) != FILE_TYPE_DISK) return DayFileKind::NotAFile;
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(handle, &information)) return DayFileKind::NotAFile;
  if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return DayFileKind::Folder;
  if (SizeOf(information.nFileSizeHigh, information.nFileSizeLow) > kDayFileSizeLimit)
    return DayFileKind::TooLarge;
  return DayFileKind::RegularFile;
}

ReadOutcome OutcomeOfKind(DayFileKind kind) {
  switch (kind) {
    case DayFileKind::RegularFile:
      return ReadOutcome::Read;
    case DayFileKind::TooLarge:
      return ReadOutcome::TooLarge;
    case DayFileKind::Folder:
    case DayFileKind::LinkToFolder:
    case DayFileKind::NotAFile:
      return ReadOutcome::NotAFile;
    case DayFileKind::Missing:
    case DayFileKind::LinkToNothing:
      break;
  }
  return ReadOutcome::Unreadable;
}

// The temporary files are named "days.ini.tmp-PID-TICKS-N", beside days.ini.
std::string TemporaryPrefix(const std::string& finalPath) {
  return finalPath + ".tmp-";
}

bool ProcessIsRunning(DWORD processId) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;  // there, but not ours to ask
  DWORD exitCode = 0;
  const bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
  CloseHandle(process);
  return running;
}

// Removes what a copy that died while writing left behind: files of the
// pattern whose writer is gone. A running copy's file is left alone (and
// one still open can't be removed anyway).
void RemoveStaleTemporaryFiles(const std::string& finalPath) {
  const std::wstring prefix = Wide(TemporaryPrefix(finalPath));
  const std::wstring folder = prefix.substr(0, prefix.find_last_of(L"/\\") + 1);
  WIN32_FIND_DATAW found{};
  HANDLE search =
      FindFirstFileExW((prefix + L"*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return;
  const std::wstring namePrefix = prefix.substr(folder.size());
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::wstring name = found.cFileName;
    if (name.compare(0, namePrefix.size(), namePrefix) != 0) continue;
    wchar_t* end = nullptr;
    const unsigned long writer = wcstoul(name.c_str() + namePrefix.size(), &end, 10);
    if (end == name.c_str() + namePrefix.size() || *end != L'-') continue;  // not one of ours
    if (writer != GetCurrentProcessId() && ProcessIsRunning(static_cast<DWORD>(writer))) continue;
    DeleteFileW((folder + name).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > 0x10000000 ? 0x10000000 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

bool WriteNewFile(const std::string& path, std::string_view bytes) {
  RemoveStaleTemporaryFiles(path);
  constexpr int kAttempts = 100;
  const std::string stem = TemporaryPrefix(path) + std::to_string(GetCurrentProcessId()) + "-" +
                           std::to_string(GetTickCount64()) + "-";
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::wstring temporaryPath = Wide(stem + std::to_string(attempt));
    // CREATE_NEW never opens what stands there already, link or file.
    FileHandle file(CreateFileW(temporaryPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      return false;
    }
    bool ok = WriteAll(file.Get(), bytes) && FlushFileBuffers(file.Get());
    ok = file.Close() && ok;
    // Replaces a file or a link at path (never its target); fails over a folder.
    ok = ok && MoveFileExW(temporaryPath.c_str(), Wide(path).c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileW(temporaryPath.c_str());
    return ok;
  }
  return false;
}

DayFileKind InspectDayFile(const std::string& path) {
  const std::wstring wide = Wide(path);
  WIN32_FILE_ATTRIBUTE_DATA entry{};
  if (wide.empty() || !GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &entry))
    return DayFileKind::Missing;
  const bool link = (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if (!link) {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return DayFileKind::Folder;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) return DayFileKind::NotAFile;
    if (SizeOf(entry.nFileSizeHigh, entry.nFileSizeLow) > kDayFileSizeLimit) return DayFileKind::TooLarge;
    return DayFileKind::RegularFile;
  }
  // A link: what it leads to, opened for its attributes only.
  FileHandle target(CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!target.Valid()) return DayFileKind::LinkToNothing;
  const DayFileKind kind = KindOfOpened(target.Get());
  return kind == DayFileKind::Folder ? DayFileKind::LinkToFolder : kind;
}

ReadOutcome ReadDayFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  const ReadOutcome inspected = OutcomeOfKind(InspectDayFile(path));
  if (inspected != ReadOutcome::Read) return inspected;
  // Other programs may go on reading and writing it, as with any text file.
  FileHandle file(CreateFileW(Wide(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return ReadOutcome::Unreadable;
  const ReadOutcome outcome = OutcomeOfKind(KindOfOpened(file.Get()));
  if (outcome != ReadOutcome::Read) return outcome;

  char chunk[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), chunk, sizeof chunk, &got, nullptr)) {
      bytes.clear();
      return ReadOutcome::Unreadable;
    }
    if (got == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (bytes.size() + got > kDayFileSizeLimit) {
      bytes.clear();
      bytes.shrink_to_fit();
      return ReadOutcome::TooLarge;
    }
    bytes.append(chunk, got);
  }
  return ReadOutcome::Read;
}

}  // namespace catalogue
