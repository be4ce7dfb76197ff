#include "catalogue/day_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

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

}  // namespace

bool WriteNewFile(const std::string& path, std::string_view bytes) {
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

DayFileKind InspectDayFile(const std::string& path) {
  struct stat entry {};
  if (lstat(path.c_str(), &entry) != 0) return DayFileKind::Missing;
  if (!S_ISLNK(entry.st_mode)) return KindOfTarget(entry);
  struct stat target {};
  if (stat(path.c_str(), &target) != 0) return DayFileKind::LinkToNothing;
  if (S_ISDIR(target.st_mode)) return DayFileKind::LinkToFolder;
  return KindOfTarget(target);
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

}  // namespace catalogue
