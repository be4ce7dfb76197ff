// The day file: its path beside the program, the built-in default, and the
// one write the program ever makes, the default when the file is missing.
// That write goes to a temporary file in the same folder which is renamed
// into place only when complete, so a failure leaves no partial days.ini and
// nothing is ever written through a symbolic link.
#include "catalogue/day_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "catalogue/day_file_system.h"
#include "resources/embedded_resources.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>
#endif

namespace catalogue {

namespace {

bool IsPathSeparator(char c) {
#if defined(_WIN32)
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

// A new file beside finalPath, created exclusively (it never opens an existing
// entry or follows a link). Answers -1 when none can be made.
int CreateTemporaryFile(const std::string& finalPath, std::string& temporaryPath) {
  constexpr int kAttempts = 100;
  const long stamp = static_cast<long>(std::time(nullptr));
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temporaryPath = finalPath + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(stamp) + "-" +
                    std::to_string(attempt);
    const int fd = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST && errno != EINTR) break;
  }
  temporaryPath.clear();
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Writes bytes to a temporary file and renames it to path; on any failure the
// temporary file is removed and path is left as it was.
bool WriteFileThroughRename(const std::string& path, std::string_view bytes) {
  std::string temporaryPath;
  const int fd = CreateTemporaryFile(path, temporaryPath);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  // rename replaces a link at path itself, never its target, and fails over a folder.
  ok = ok && std::rename(temporaryPath.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temporaryPath.c_str());
  return ok;
}

}  // namespace

std::string ProgramFileName() {
#if defined(_WIN32)
  std::vector<char> buffer(MAX_PATH + 1);
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
#elif defined(__APPLE__)
  uint32_t size = 0;
  _NSGetExecutablePath(nullptr, &size);
  std::vector<char> buffer(size + 1);
  if (_NSGetExecutablePath(buffer.data(), &size) != 0) return {};
  return std::string(buffer.data());
#else
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < buffer.size()) {
      return std::string(buffer.data(), static_cast<std::size_t>(length));
    }
    buffer.resize(buffer.size() * 2);
  }
#endif
}

std::string DayFilePath(std::string_view programFileName) {
  std::size_t folderLength = programFileName.size();
  while (folderLength > 0 && !IsPathSeparator(programFileName[folderLength - 1])) --folderLength;
  std::string path(programFileName.substr(0, folderLength));
  path += "days.ini";
  return path;
}

std::string_view DefaultDayFile() {
  return resources::ResourceBytes("days_ini", "RT_RCDATA");
}

bool NeedsDefault(DayFileKind kind) {
  return kind == DayFileKind::Missing || kind == DayFileKind::LinkToNothing ||
         kind == DayFileKind::LinkToFolder;
}

EnsureResult EnsureDayFile(const std::string& dayFilePath) {
  const DayFileKind kind = InspectDayFile(dayFilePath);
  // A file that stands there is used as it is; loading judges what it holds.
  if (kind == DayFileKind::RegularFile || kind == DayFileKind::TooLarge) return EnsureResult::Success;
  // A folder, FIFO, socket or device in the way: the default can't go there.
  if (!NeedsDefault(kind)) return EnsureResult::Failure;
  // An empty default would only mean a broken build; never leave it behind as the day file.
  if (DefaultDayFile().empty()) return EnsureResult::Failure;
  return WriteFileThroughRename(dayFilePath, DefaultDayFile()) ? EnsureResult::Success
                                                               : EnsureResult::Failure;
}

std::string LanguageText(std::string_view text, int language) {
  const std::size_t hash = text.find('#');
  if (hash == std::string_view::npos) return std::string(text);
  if (language == kEnglish) return std::string(text.substr(hash + 1));
  return std::string(text.substr(0, hash));
}

}  // namespace catalogue
