// SPDX-License-Identifier: MIT
// The day file's calls into the operating system, all in this one place:
// what stands at the path, reading it, writing the default, clearing up
// after a killed copy. Everything else of the catalogue is the standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace catalogue {

// A day file larger than this is refused: far beyond any real file (the
// window shows a few thousand days at most), yet a bound on what is read.
constexpr std::uint64_t kDayFileSizeLimit = std::uint64_t{64} * 1024 * 1024;

// What stands at a path. A link to a regular file counts as that file.
enum class DayFileKind {
  Missing,
  RegularFile,  // at most kDayFileSizeLimit bytes
  TooLarge,     // a regular file over the limit
  Folder,
  LinkToNothing,
  LinkToFolder,
  NotAFile,  // a FIFO, socket or device, or a link to one
};

// A regular file of any size stands there: it is the user's, never replaced
// (one too large is refused when read, not written over).
constexpr bool IsRegularDayFile(DayFileKind kind) {
  return kind == DayFileKind::RegularFile || kind == DayFileKind::TooLarge;
}

// What stands at a path, found with one open of it (the entry itself is
// looked at again only when that open can't tell, a link or a refusal): its
// kind and, for a regular file that opens, the file itself, open for
// reading. Start-up opens the day file once and passes this along.
class DayFileEntry {
 public:
  static constexpr std::intptr_t kNoFile = -1;
  DayFileEntry() = default;
  DayFileEntry(DayFileKind kind, std::intptr_t file) : kind_(kind), file_(file) {}
  ~DayFileEntry();
  DayFileEntry(DayFileEntry&& other) noexcept : kind_(other.kind_), file_(other.file_) {
    other.file_ = kNoFile;
  }
  DayFileEntry& operator=(DayFileEntry&& other) noexcept;
  DayFileEntry(const DayFileEntry&) = delete;
  DayFileEntry& operator=(const DayFileEntry&) = delete;

  DayFileKind Kind() const { return kind_; }
  bool IsOpen() const { return file_ != kNoFile; }
  std::intptr_t File() const { return file_; }  // a descriptor, or a HANDLE on Windows

 private:
  DayFileKind kind_ = DayFileKind::Missing;
  std::intptr_t file_ = kNoFile;
};

// The path is opened without following a link; only a link is opened again,
// through to what it leads to. A FIFO or device there is opened without
// waiting and closed at once, nothing read.
DayFileEntry OpenDayFile(const std::string& path);

// The kind alone, for a path that is only looked at.
inline DayFileKind InspectDayFile(const std::string& path) {
  return OpenDayFile(path).Kind();
}

enum class ReadOutcome { Read, Unreadable, NotAFile, TooLarge };

// What reading makes of an entry of that kind, on every system.
inline ReadOutcome OutcomeOfKind(DayFileKind kind) {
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

// The open file from its start, handed over piece by piece as it is read,
// so a caller keeps only what it needs. Read only for a regular file within
// kDayFileSizeLimit; one that grows past it while read stops as TooLarge.
ReadOutcome ReadDayFilePieces(const DayFileEntry& entry, const std::function<void(std::string_view)>& piece);

// The whole file into bytes (emptied first, and empty unless Read).
ReadOutcome ReadDayFile(const DayFileEntry& entry, std::string& bytes);
inline ReadOutcome ReadDayFile(const std::string& path, std::string& bytes) {
  return ReadDayFile(OpenDayFile(path), bytes);
}

enum class TemporaryFile {
  Unnamed,  // an unnamed file of the folder, linked into place; the named way where unavailable
  Named,    // "NAME.tmp-PID-SECONDS-ATTEMPT" beside the file, put into place without replacing
};

// How a named temporary file is put into place without replacing what
// stands there, from the best way on: each file system takes the first it knows.
enum class NamedPlacement {
  RenameNoReplace,  // one rename that refuses to replace
  HardLink,         // a link, which never replaces, then the temporary name removed (NFS, older FUSE)
  LookThenRename,   // a last look, then a rename (vfat, with neither)
};

struct WriteSteps {
  TemporaryFile temporaryFile = TemporaryFile::Unnamed;
  NamedPlacement firstPlacement = NamedPlacement::RenameNoReplace;  // for tests: a later way first
  // What the caller found at the path: a link there goes first (it is
  // replaced, never written through); anything else is never replaced.
  DayFileKind standing = DayFileKind::Missing;
  std::function<void()> beforeLink;  // for tests: runs once the bytes are written and synced
};

// Writes bytes to a new file at path through a temporary file in the same
// folder, put into place only when complete: a failure leaves path as it was
// and no partial file. A file that appeared at path meanwhile (a copy of the
// program started at the same time, or the user's own) is never replaced:
// it stays, and counts as success when it is a regular file. When written is
// given it receives the file that stands at path then, open for reading.
bool WriteNewFile(const std::string& path, std::string_view bytes, const WriteSteps& steps = {},
                  DayFileEntry* written = nullptr);

// Removes the named temporary files of path that a killed copy of the
// program left behind: exactly that name pattern, regular files, of a
// process that no longer runs. Lists the whole folder: run only where the
// default is about to be written.
void RemoveStaleTemporaryFiles(const std::string& path);

// Whether a new file can be made in this existing folder now (its
// permissions and its file system allow it). Writes nothing that stays.
bool FolderTakesNewFiles(const std::string& folder);

// Makes the folder and those above it that are missing, each with mode 0700
// (the user's alone); false when one can't be made or isn't a folder.
bool MakePrivateFolders(const std::string& folder);

// Gives the pages of freed memory back to the system (where the C library can).
void ReturnFreedMemory();

}  // namespace catalogue
