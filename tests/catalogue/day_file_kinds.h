// SPDX-License-Identifier: MIT
// The kinds of entry a user can leave at the day file's path, each made in a
// fresh folder, with what the inspection, the program and orlimet-days make
// of it. One table for the catalogue's tests and the command's.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue/day_file_system.h"
#include "tests/support/sparse_file.h"

namespace day_file_kinds {

struct Case {
  const char* title;
  void (*make)(const std::string& path);  // makes the entry at path
  catalogue::DayFileKind kind;
  bool writesDefault;    // the program writes its default there (replacing a link, never through it)
  int daysStatus;        // orlimet-days run beside the entry, without FILE
  const char* daysSays;  // the start of its standard output, or a part of its standard error
};

inline std::string Beside(const std::string& path, const char* name) {
  return (std::filesystem::path(path).parent_path() / name).string();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A file of that size whose bytes after the given start are a hole: no disk used.
inline void MakeSparse(const std::string& path, const std::string& start, std::uint64_t size) {
  test_support::MakeSparseFile(path, start, size);
}

inline const Case kCases[] = {
    {"missing", [](const std::string&) {}, catalogue::DayFileKind::Missing, true, 0, "group 1: Orlimet\n"},
    {"regular file", [](const std::string& p) { WriteFile(p, "[Mine]\r\n8=X\r\n"); },
     catalogue::DayFileKind::RegularFile, false, 0, "group 1: Mine\n\t8\t"},
    {"empty file", [](const std::string& p) { WriteFile(p, ""); }, catalogue::DayFileKind::RegularFile, false,
     1, "no group"},
    {"link to a file",
     [](const std::string& p) {
       WriteFile(Beside(p, "mine.ini"), "[Mine]\r\n8=X\r\n");
       symlink("mine.ini", p.c_str());
     },
     catalogue::DayFileKind::RegularFile, false, 0, "group 1: Mine\n\t8\t"},
    {"folder", [](const std::string& p) { mkdir(p.c_str(), 0755); }, catalogue::DayFileKind::Folder, false, 1,
     "a folder stands where the day file belongs"},
    {"FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0644); }, catalogue::DayFileKind::NotAFile, false,
     1, "a FIFO, socket or device stands where the day file belongs"},
    {"link to an endless device", [](const std::string& p) { symlink("/dev/zero", p.c_str()); },
     catalogue::DayFileKind::NotAFile, false, 1,
     "a FIFO, socket or device stands where the day file belongs"},
    {"link to nothing", [](const std::string& p) { symlink("missing.ini", p.c_str()); },
     catalogue::DayFileKind::LinkToNothing, true, 0, "group 1: Orlimet\n"},
    {"link to a folder",
     [](const std::string& p) {
       mkdir(Beside(p, "folder").c_str(), 0755);
       symlink("folder", p.c_str());
     },
     catalogue::DayFileKind::LinkToFolder, true, 0, "group 1: Orlimet\n"},
    {"sparse, one byte over the limit",
     [](const std::string& p) { MakeSparse(p, "[Big]\r\n8=X\r\n", catalogue::kDayFileSizeLimit + 1); },
     catalogue::DayFileKind::TooLarge, false, 1, ": larger than 64 MiB\n"},
    {"sparse, 64 GB",
     [](const std::string& p) { MakeSparse(p, "[Big]\r\n8=X\r\n", std::uint64_t{64} << 30); },
     catalogue::DayFileKind::TooLarge, false, 1, ": larger than 64 MiB\n"},
    {"sparse, exactly at the limit",
     [](const std::string& p) { MakeSparse(p, "[Big]\r\n8=X\r\n", catalogue::kDayFileSizeLimit); },
     catalogue::DayFileKind::RegularFile, false, 0, "group 1: Big\n\t8\t"},
};

}  // namespace day_file_kinds
