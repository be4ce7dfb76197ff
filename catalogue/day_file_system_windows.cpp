// SPDX-License-Identifier: MIT
// The day file's calls into Windows, the twin of day_file_system.cpp. Paths
// are UTF-8 and become UTF-16 for every call, so a folder named in Cyrillic
// (or any script) works. The default is written to a temporary file in the
// same folder, flushed, and moved to days.ini with MoveFileExW, which
// replaces only a link found there (never writing through it): a failure
// leaves no partial days.ini, and a file that appeared meanwhile stays. A
// temporary file that a killed copy left behind is removed when a default is
// next written.
#include <malloc.h>
#include <windows.h>

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/day_file_system.h"
#include "catalogue/temporary_names.h"
#include "encoding/utf16.h"

namespace catalogue {
namespace {

std::wstring Wide(const std::string& utf8) {
  return encoding::Utf8ToUtf16<wchar_t>(utf8);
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

bool ProcessIsRunning(DWORD processId) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;  // there, but not ours to ask
  DWORD exitCode = 0;
  const bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
  CloseHandle(process);
  return running;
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

bool WriteNewFile(const std::string& path, std::string_view bytes, const WriteSteps& steps,
                  DayFileEntry* written) {
  // Windows has no unnamed files: always the named way.
  constexpr int kAttempts = 100;
  const long long stamp = static_cast<long long>(std::time(nullptr));
  const bool replaceLink =
      steps.standing == DayFileKind::LinkToNothing || steps.standing == DayFileKind::LinkToFolder;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::wstring temporaryPath = Wide(TemporaryName(path, GetCurrentProcessId(), stamp, attempt));
    // CREATE_NEW never opens what stands there already, link or file.
    FileHandle file(CreateFileW(temporaryPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      return false;
    }
    bool ok = WriteAll(file.Get(), bytes) && FlushFileBuffers(file.Get());
    ok = file.Close() && ok;
    if (ok && steps.beforeLink) steps.beforeLink();
    // Without MOVEFILE_REPLACE_EXISTING the move never replaces a file; only
    // a link found there is replaced (never its target). Fails over a folder.
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replaceLink ? MOVEFILE_REPLACE_EXISTING : 0);
    const bool moved = ok && MoveFileExW(temporaryPath.c_str(), Wide(path).c_str(), flags);
    if (!moved) DeleteFileW(temporaryPath.c_str());
    if (!ok) return false;
    // Moved, or refused because a file came first (a copy started at the
    // same time, the user's own): the file standing there now is the day file.
    DayFileEntry standing = OpenDayFile(path);
    const bool regular = standing.Kind() == DayFileKind::RegularFile;
    if (written != nullptr) *written = std::move(standing);
    return moved || regular;
  }
  return false;
}

void RemoveStaleTemporaryFiles(const std::string& path) {
  const std::wstring prefix = Wide(TemporaryPrefix(path));
  const std::size_t folderLength = prefix.find_last_of(L"/\\") + 1;
  const std::wstring folder = prefix.substr(0, folderLength);
  const std::wstring namePrefix = prefix.substr(folderLength);
  WIN32_FIND_DATAW found{};
  HANDLE search =
      FindFirstFileExW((prefix + L"*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    // Regular files only: a folder or a link of that name is not ours.
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
    const std::optional<unsigned long long> number =
        ProcessOfTemporaryName<wchar_t>(found.cFileName, namePrefix);
    if (!number) continue;
    // The file of a process that still runs may be being written right now
    // (and one still open can't be removed anyway); a number past every
    // process number names none.
    const DWORD writer = static_cast<DWORD>(*number);
    if (*number <= MAXDWORD && writer != GetCurrentProcessId() && ProcessIsRunning(writer)) continue;
    DeleteFileW((folder + found.cFileName).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// Folders made under the user's profile inherit its access, the user's alone.
bool MakePrivateFolders(const std::string& folder) {
  const std::wstring wide = Wide(folder);
  for (std::size_t at = 0; at <= wide.size(); ++at) {
    if (at < wide.size() && wide[at] != L'/' && wide[at] != L'\\') continue;
    const std::wstring part = wide.substr(0, at);
    // A drive ("C:") or the root: there already.
    if (part.empty() || (part.size() == 2 && part[1] == L':')) continue;
    if (CreateDirectoryW(part.c_str(), nullptr)) continue;
    const DWORD attributes = GetFileAttributesW(part.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  }
  return true;
}

void ReturnFreedMemory() {
  _heapmin();
}

bool FolderTakesNewFiles(const std::string& folder) {
  // Windows tells its rights only by trying: a file of the temporary
  // pattern, gone when closed (or at a later write's sweep).
  std::string base = folder;
  if (!base.empty() && base.back() != '/' && base.back() != '\\') base += '/';
  const std::wstring probe = Wide(
      TemporaryName(base + "days.ini", GetCurrentProcessId(), static_cast<long long>(std::time(nullptr)), 0));
  FileHandle file(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  return file.Valid();
}

DayFileEntry::~DayFileEntry() {
  if (file_ != kNoFile) CloseHandle(reinterpret_cast<HANDLE>(file_));
}

DayFileEntry& DayFileEntry::operator=(DayFileEntry&& other) noexcept {
  if (this != &other) {
    if (file_ != kNoFile) CloseHandle(reinterpret_cast<HANDLE>(file_));
    kind_ = other.kind_;
    file_ = other.file_;
    other.file_ = kNoFile;
  }
  return *this;
}

namespace {

DayFileKind KindAtPath(const std::wstring& wide) {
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

}  // namespace

DayFileEntry OpenDayFile(const std::string& path) {
  const std::wstring wide = Wide(path);
  const DayFileKind kind = KindAtPath(wide);
  if (!IsRegularDayFile(kind)) return DayFileEntry(kind, DayFileEntry::kNoFile);
  // Other programs may go on reading and writing it, as with any text file.
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return DayFileEntry(kind, DayFileEntry::kNoFile);
  const DayFileKind opened = KindOfOpened(file);
  if (!IsRegularDayFile(opened)) {
    CloseHandle(file);
    return DayFileEntry(opened, DayFileEntry::kNoFile);
  }
  return DayFileEntry(opened, reinterpret_cast<std::intptr_t>(file));
}

ReadOutcome ReadDayFilePieces(const DayFileEntry& entry, const std::function<void(std::string_view)>& piece) {
  if (entry.Kind() != DayFileKind::RegularFile) return OutcomeOfKind(entry.Kind());
  if (!entry.IsOpen()) return ReadOutcome::Unreadable;
  const HANDLE file = reinterpret_cast<HANDLE>(entry.File());
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) return ReadOutcome::Unreadable;
  char buffer[64 * 1024];
  std::uint64_t total = 0;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) return ReadOutcome::Unreadable;
    if (got == 0) return ReadOutcome::Read;
    total += got;
    // A file that grows while it is read is held to the same limit.
    if (total > kDayFileSizeLimit) return ReadOutcome::TooLarge;
    piece(std::string_view(buffer, got));
  }
}

ReadOutcome ReadDayFile(const DayFileEntry& entry, std::string& bytes) {
  bytes.clear();
  LARGE_INTEGER size{};
  if (entry.IsOpen() && GetFileSizeEx(reinterpret_cast<HANDLE>(entry.File()), &size) &&
      static_cast<std::uint64_t>(size.QuadPart) <= kDayFileSizeLimit) {
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
  }
  const ReadOutcome outcome = ReadDayFilePieces(entry, [&bytes](std::string_view piece) { bytes += piece; });
  if (outcome != ReadOutcome::Read) {
    bytes.clear();
    bytes.shrink_to_fit();
  }
  return outcome;
}

}  // namespace catalogue
