// SPDX-License-Identifier: MIT
// The day file's calls into the operating system, all in this one place:
// what stands at the path, reading it, writing the default, clearing up
// after a killed copy. Everything else of the catalogue is the standard library.
#pragma once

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

// The one answer to "is there a day file, and what is it?". Opens nothing.
DayFileKind InspectDayFile(const std::string& path);

// Whether the file opens for reading now (its permissions allow it). Reads nothing.
bool OpensForReading(const std::string& path);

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

// The whole file into bytes (emptied first). Only a regular file of at most
// kDayFileSizeLimit bytes is read; it is opened without waiting, so a FIFO
// put in its place after the inspection never blocks.
ReadOutcome ReadDayFile(const std::string& path, std::string& bytes);

enum class TemporaryFile {
  Unnamed,  // an unnamed file of the folder, linked into place; the named way where unavailable
  Named,    // "NAME.tmp-PID-SECONDS-ATTEMPT" beside the file, renamed into place
};

struct WriteSteps {
  TemporaryFile temporaryFile = TemporaryFile::Unnamed;
  std::function<void()> beforeLink;  // for tests: runs once the bytes are written and synced
};

// Writes bytes to a new file at path through a temporary file in the same
// folder, put into place only when complete: a failure leaves path as it was
// and no partial file, and a link at path is replaced, never written through.
// When a copy of the program started at the same time put its file there
// first, that one stays.
bool WriteNewFile(const std::string& path, std::string_view bytes, const WriteSteps& steps = {});

// Removes the named temporary files of path that a killed copy of the
// program left behind: exactly that name pattern, regular files, of a
// process that no longer runs.
void RemoveStaleTemporaryFiles(const std::string& path);

// Makes the folder and those above it that are missing, each with mode 0700
// (the user's alone); false when one can't be made or isn't a folder.
bool MakePrivateFolders(const std::string& folder);

// Gives the pages of freed memory back to the system (where the C library can).
void ReturnFreedMemory();

}  // namespace catalogue
