// SPDX-License-Identifier: MIT
#include "catalogue/day_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "catalogue/temporary_names.h"

namespace catalogue {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

DayFileKind KindOfTarget(const struct stat& target) {
  if (S_ISDIR(target.st_mode)) return DayFileKind::Folder;
  if (!S_ISREG(target.st_mode)) return DayFileKind::NotAFile;
  if (static_cast<std::uint64_t>(target.st_size) > kDayFileSizeLimit) return DayFileKind::TooLarge;
  return DayFileKind::RegularFile;
}

// The folder part of a path, with its final "/"; "./" for a bare name.
std::string FolderOf(const std::string& path) {
  const std::size_t separator = path.find_last_of('/');
  return separator == std::string::npos ? std::string("./") : path.substr(0, separator + 1);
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

// A link at path goes first, so the new file takes its place; what it
// pointed to is never touched.
void RemoveLinkAt(const std::string& path) {
  struct stat entry {};
  if (lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode)) unlink(path.c_str());
}

// The whole file in an unnamed file of the folder (O_TMPFILE), linked into
// place only when complete, so a kill at any moment leaves nothing behind.
// nullopt where that way is unavailable (no O_TMPFILE, no /proc to link
// through): the named way is taken instead.
std::optional<bool> WriteThroughUnnamedFile(const std::string& path, std::string_view bytes,
                                            const WriteSteps& steps) {
  const FileDescriptor file(open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (file.Get() < 0) return std::nullopt;
  if (!WriteAll(file.Get(), bytes) || fsync(file.Get()) != 0) return false;
  if (steps.beforeLink) steps.beforeLink();
  RemoveLinkAt(path);
  const std::string self = "/proc/self/fd/" + std::to_string(file.Get());
  if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  // Linking never replaces: a file there now is the one a copy started at the same time wrote.
  if (errno == EEXIST) return InspectDayFile(path) == DayFileKind::RegularFile;
  if (errno == ENOENT && access("/proc/self/fd", F_OK) != 0) return std::nullopt;
  return false;
}

// A new named file beside path, created exclusively (it never opens an
// existing entry or follows a link). Answers -1 when none can be made.
int CreateTemporaryFile(const std::string& path, std::string& temporaryPath) {
  constexpr int kAttempts = 100;
  const long stamp = static_cast<long>(std::time(nullptr));
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temporaryPath = TemporaryName(path, static_cast<unsigned long long>(getpid()), stamp, attempt);
    const int fd = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST && errno != EINTR) break;
  }
  temporaryPath.clear();
  return -1;
}

// A named temporary file renamed into place. A kill before the rename leaves
// it behind, for RemoveStaleTemporaryFiles at the next start.
bool WriteThroughNamedFile(const std::string& path, std::string_view bytes, const WriteSteps& steps) {
  std::string temporaryPath;
  const int fd = CreateTemporaryFile(path, temporaryPath);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  if (ok && steps.beforeLink) steps.beforeLink();
  // rename replaces a link at path itself, never its target, and fails over a folder.
  ok = ok && std::rename(temporaryPath.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temporaryPath.c_str());
  return ok;
}

}  // namespace

DayFileKind InspectDayFile(const std::string& path) {
  struct stat entry {};
  if (lstat(path.c_str(), &entry) != 0) return DayFileKind::Missing;
  if (!S_ISLNK(entry.st_mode)) return KindOfTarget(entry);
  struct stat target {};
  if (stat(path.c_str(), &target) != 0) return DayFileKind::LinkToNothing;
  if (S_ISDIR(target.st_mode)) return DayFileKind::LinkToFolder;
  return KindOfTarget(target);
}

bool OpensForReading(const std::string& path) {
  return FileDescriptor(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)).Get() >= 0;
}

ReadOutcome ReadDayFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  const ReadOutcome inspected = OutcomeOfKind(InspectDayFile(path));
  if (inspected != ReadOutcome::Read) return inspected;
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Get() < 0) return ReadOutcome::Unreadable;
  struct stat opened {};
  if (fstat(file.Get(), &opened) != 0) return ReadOutcome::Unreadable;
  const ReadOutcome outcome = OutcomeOfKind(KindOfTarget(opened));
  if (outcome != ReadOutcome::Read) return outcome;

  bytes.reserve(static_cast<std::size_t>(opened.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t got = read(file.Get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      bytes.clear();
      return ReadOutcome::Unreadable;
    }
    if (got == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (bytes.size() + static_cast<std::size_t>(got) > kDayFileSizeLimit) {
      bytes.clear();
      bytes.shrink_to_fit();
      return ReadOutcome::TooLarge;
    }
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return ReadOutcome::Read;
}

bool WriteNewFile(const std::string& path, std::string_view bytes, const WriteSteps& steps) {
  if (steps.temporaryFile == TemporaryFile::Unnamed) {
    if (const std::optional<bool> written = WriteThroughUnnamedFile(path, bytes, steps)) return *written;
  }
  return WriteThroughNamedFile(path, bytes, steps);
}

void RemoveStaleTemporaryFiles(const std::string& path) {
  const std::string folderPath = FolderOf(path);
  DIR* folder = opendir(folderPath.c_str());
  if (folder == nullptr) return;
  const std::string prefix = TemporaryPrefix(path.substr(path.find_last_of('/') + 1));
  while (const dirent* entry = readdir(folder)) {
    const std::optional<unsigned long long> process = ProcessOfTemporaryName<char>(entry->d_name, prefix);
    if (!process) continue;
    // The file of a process that still runs may be being written right now;
    // a number past every process number names none.
    const bool possible = *process <= static_cast<unsigned long long>(std::numeric_limits<pid_t>::max());
    const pid_t pid = possible ? static_cast<pid_t>(*process) : 0;
    const bool stale = !possible || pid == getpid() || (kill(pid, 0) != 0 && errno == ESRCH);
    const std::string name = folderPath + entry->d_name;
    struct stat status {};
    if (stale && lstat(name.c_str(), &status) == 0 && S_ISREG(status.st_mode)) unlink(name.c_str());
  }
  closedir(folder);
}

bool MakePrivateFolders(const std::string& folder) {
  for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (end == std::string::npos) break;
  }
  struct stat status {};
  return stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace catalogue
