// The day file's calls into the operating system, all in this one place:
// what stands at the path, reading it, and (see day_file.h) writing the
// default. Everything else of the catalogue is the standard library.
#pragma once

#include <cstdint>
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

// The one answer to "is there a day file, and what is it?". Opens nothing.
DayFileKind InspectDayFile(const std::string& path);

enum class ReadOutcome { Read, Unreadable, NotAFile, TooLarge };

// The whole file into bytes (emptied first). Only a regular file of at most
// kDayFileSizeLimit bytes is read; it is opened without waiting, so a FIFO
// put in its place after the inspection never blocks.
ReadOutcome ReadDayFile(const std::string& path, std::string& bytes);

// Writes bytes to a new file at path through a temporary file in the same
// folder, renamed into place only when complete: a failure leaves path as it
// was and no partial file, and a link at path is replaced, never written through.
bool WriteNewFile(const std::string& path, std::string_view bytes);

}  // namespace catalogue
