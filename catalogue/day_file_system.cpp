// SPDX-License-Identifier: MIT
#include "catalogue/day_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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

DayFileKind KindOfTarget(const struct stat& target) {
  if (S_ISDIR(target.st_mode)) return DayFileKind::Folder;
  if (!S_ISREG(target.st_mode)) return DayFileKind::NotAFile;
  if (static_cast<std::uint64_t>(target.st_size) > kDayFileSizeLimit) return DayFileKind::TooLarge;
  return DayFileKind::RegularFile;
}

constexpr int kReading = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// An entry opened for reading: a regular file stays open, anything else is closed.
DayFileEntry EntryOfOpened(int fd, bool throughLink) {
  struct stat opened {};
  if (fstat(fd, &opened) != 0) {
    close(fd);
    return DayFileEntry(DayFileKind::RegularFile, DayFileEntry::kNoFile);  // there, but unreadable
  }
  DayFileKind kind = KindOfTarget(opened);
  if (kind == DayFileKind::Folder && throughLink) kind = DayFileKind::LinkToFolder;
  if (IsRegularDayFile(kind)) return DayFileEntry(kind, fd);
  close(fd);
  return DayFileEntry(kind, DayFileEntry::kNoFile);
}

// An entry that would not open (its permissions, a socket, a loop of
// links): told by looking at it, never opened.
DayFileKind KindOfUnopened(const std::string& path) {
  struct stat entry {};
  if (lstat(path.c_str(), &entry) != 0) return DayFileKind::Missing;
  if (!S_ISLNK(entry.st_mode)) return KindOfTarget(entry);
  struct stat target {};
  if (stat(path.c_str(), &target) != 0) return DayFileKind::LinkToNothing;
  if (S_ISDIR(target.st_mode)) return DayFileKind::LinkToFolder;
  return KindOfTarget(target);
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

bool IsLinkKind(DayFileKind kind) {
  return kind == DayFileKind::LinkToNothing || kind == DayFileKind::LinkToFolder;
}

// A link found at path goes first, so the new file takes its place; what it
// pointed to is never touched. Looked at again right before: only a link is removed.
void RemoveLinkAt(const std::string& path, DayFileKind standing) {
  if (!IsLinkKind(standing)) return;
  struct stat entry {};
  if (lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode)) unlink(path.c_str());
}

// The file now at path, which came first: it stays, and it is the day file
// when it is a regular one.
bool KeepWhatStands(const std::string& path, DayFileEntry* written) {
  DayFileEntry standing = OpenDayFile(path);
  const bool regular = standing.Kind() == DayFileKind::RegularFile;
  if (written != nullptr) *written = std::move(standing);
  return regular;
}

// The file just put into place, handed on open (or closed when not wanted).
bool HandOver(int fd, std::size_t size, DayFileEntry* written) {
  const DayFileKind kind = size > kDayFileSizeLimit ? DayFileKind::TooLarge : DayFileKind::RegularFile;
  if (written != nullptr) {
    *written = DayFileEntry(kind, fd);
  } else {
    close(fd);
  }
  return true;
}

// The whole file in an unnamed file of the folder (O_TMPFILE), linked into
// place only when complete, so a kill at any moment leaves nothing behind.
// nullopt where that way is unavailable (no O_TMPFILE, no /proc to link
// through): the named way is taken instead.
std::optional<bool> WriteThroughUnnamedFile(const std::string& path, std::string_view bytes,
                                            const WriteSteps& steps, DayFileEntry* written) {
  const int fd = open(FolderOf(path).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd < 0) return std::nullopt;
  std::optional<bool> result = false;
  if (WriteAll(fd, bytes) && fsync(fd) == 0) {
    if (steps.beforeLink) steps.beforeLink();
    RemoveLinkAt(path, steps.standing);
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return HandOver(fd, bytes.size(), written);
    // Linking never replaces: a file there now came first.
    if (errno == EEXIST) {
      result = KeepWhatStands(path, written);
    } else if (errno == ENOENT && access("/proc/self/fd", F_OK) != 0) {
      result = std::nullopt;
    }
  }
  close(fd);
  return result;
}

// A new named file beside path, created exclusively (it never opens an
// existing entry or follows a link). Answers -1 when none can be made.
int CreateTemporaryFile(const std::string& path, std::string& temporaryPath) {
  constexpr int kAttempts = 100;
  const long stamp = static_cast<long>(std::time(nullptr));
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temporaryPath = TemporaryName(path, static_cast<unsigned long long>(getpid()), stamp, attempt);
    const int fd = open(temporaryPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST && errno != EINTR) break;
  }
  temporaryPath.clear();
  return -1;
}

enum class Placement { Placed, SomethingThere, Failed };

// Moves the temporary file to path unless something stands there, the
// first way this file system knows from `first` on.
Placement PlaceWithoutReplacing(const std::string& temporaryPath, const std::string& path,
                                NamedPlacement first) {
#if defined(SYS_renameat2) && defined(RENAME_NOREPLACE)
  if (first == NamedPlacement::RenameNoReplace) {
    if (syscall(SYS_renameat2, AT_FDCWD, temporaryPath.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) ==
        0)
      return Placement::Placed;
    if (errno == EEXIST) return Placement::SomethingThere;
    // EPERM too: a system call filter that doesn't know this one refuses it so.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != EPERM) return Placement::Failed;
  }
#endif
  if (first != NamedPlacement::LookThenRename) {
    if (link(temporaryPath.c_str(), path.c_str()) == 0) {
      unlink(temporaryPath.c_str());
      return Placement::Placed;
    }
    if (errno == EEXIST) return Placement::SomethingThere;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return Placement::Failed;
  }
  struct stat entry {};
  if (lstat(path.c_str(), &entry) == 0) return Placement::SomethingThere;
  return std::rename(temporaryPath.c_str(), path.c_str()) == 0 ? Placement::Placed : Placement::Failed;
}

// A named temporary file put into place. A kill before that leaves it
// behind, for RemoveStaleTemporaryFiles when a default is next written.
bool WriteThroughNamedFile(const std::string& path, std::string_view bytes, const WriteSteps& steps,
                           DayFileEntry* written) {
  std::string temporaryPath;
  const int fd = CreateTemporaryFile(path, temporaryPath);
  if (fd < 0) return false;
  Placement placement = Placement::Failed;
  if (WriteAll(fd, bytes) && fsync(fd) == 0) {
    if (steps.beforeLink) steps.beforeLink();
    RemoveLinkAt(path, steps.standing);
    placement = PlaceWithoutReplacing(temporaryPath, path, steps.firstPlacement);
  }
  if (placement == Placement::Placed) return HandOver(fd, bytes.size(), written);
  close(fd);
  unlink(temporaryPath.c_str());
  return placement == Placement::SomethingThere && KeepWhatStands(path, written);
}

}  // namespace

DayFileEntry::~DayFileEntry() {
  if (file_ != kNoFile) close(static_cast<int>(file_));
}

DayFileEntry& DayFileEntry::operator=(DayFileEntry&& other) noexcept {
  if (this != &other) {
    if (file_ != kNoFile) close(static_cast<int>(file_));
    kind_ = other.kind_;
    file_ = other.file_;
    other.file_ = kNoFile;
  }
  return *this;
}

DayFileEntry OpenDayFile(const std::string& path) {
  if (path.empty()) return DayFileEntry();
  // The path itself first: a link refuses to open this way.
  const int fd = open(path.c_str(), kReading | O_NOFOLLOW);
  if (fd >= 0) return EntryOfOpened(fd, false);
  const int error = errno;
  if (error == ENOENT || error == ENOTDIR) return DayFileEntry();
  if (error == ELOOP || error == EMLINK) {
    const int target = open(path.c_str(), kReading);
    if (target >= 0) return EntryOfOpened(target, true);
  }
  return DayFileEntry(KindOfUnopened(path), DayFileEntry::kNoFile);
}

ReadOutcome ReadDayFilePieces(const DayFileEntry& entry, const std::function<void(std::string_view)>& piece) {
  if (entry.Kind() != DayFileKind::RegularFile) return OutcomeOfKind(entry.Kind());
  if (!entry.IsOpen()) return ReadOutcome::Unreadable;
  const int fd = static_cast<int>(entry.File());
  char buffer[64 * 1024];
  std::uint64_t offset = 0;
  for (;;) {
    const ssize_t got = pread(fd, buffer, sizeof buffer, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return ReadOutcome::Unreadable;
    if (got == 0) return ReadOutcome::Read;
    offset += static_cast<std::uint64_t>(got);
    // A file that grows while it is read is held to the same limit.
    if (offset > kDayFileSizeLimit) return ReadOutcome::TooLarge;
    piece(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
}

ReadOutcome ReadDayFile(const DayFileEntry& entry, std::string& bytes) {
  bytes.clear();
  struct stat opened {};
  if (entry.IsOpen() && fstat(static_cast<int>(entry.File()), &opened) == 0 &&
      static_cast<std::uint64_t>(opened.st_size) <= kDayFileSizeLimit) {
    bytes.reserve(static_cast<std::size_t>(opened.st_size));
  }
  const ReadOutcome outcome = ReadDayFilePieces(entry, [&bytes](std::string_view piece) { bytes += piece; });
  if (outcome != ReadOutcome::Read) {
    bytes.clear();
    bytes.shrink_to_fit();
  }
  return outcome;
}

bool WriteNewFile(const std::string& path, std::string_view bytes, const WriteSteps& steps,
                  DayFileEntry* written) {
  if (steps.temporaryFile == TemporaryFile::Unnamed) {
    if (const std::optional<bool> done = WriteThroughUnnamedFile(path, bytes, steps, written)) return *done;
  }
  return WriteThroughNamedFile(path, bytes, steps, written);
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

bool FolderTakesNewFiles(const std::string& folder) {
  struct stat status {};
  return stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
         faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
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
