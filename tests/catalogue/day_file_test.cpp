// SPDX-License-Identifier: MIT
// The day file's path, the bilingual rule, and writing the default: exact
// bytes through a temporary file, never a partial days.ini, never through a link.
#include "catalogue/day_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "tests/catalogue/day_file_kinds.h"
#include "tests/support/temporary_folder.h"

namespace {

using catalogue::EnsureResult;

TEST(DayFilePath, IsTheProgramFolderFollowedByDaysIni) {
  const struct {
    const char* programFileName;
    const char* dayFilePath;
  } cases[] = {
      {"/opt/orlimet/orlimet", "/opt/orlimet/days.ini"},
      {"/orlimet", "/days.ini"},
      {"/a.b/c/", "/a.b/c/days.ini"},
      {"/a.b/orlimet.bin", "/a.b/days.ini"},
      {"//x//orlimet", "//x//days.ini"},
      {"orlimet", "days.ini"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(catalogue::DayFilePath(c.programFileName), c.dayFilePath) << c.programFileName;
}

// Every kind of entry through the one inspection, the reading and the
// program's decision: the default where the table says so (a link replaced,
// never written through), untouched where a file stands, failure otherwise.
TEST(InspectDayFile, EveryKindOfEntryAndWhatTheProgramDoesWithIt) {
  for (const day_file_kinds::Case& c : day_file_kinds::kCases) {
    const test_support::TemporaryFolder folder;
    const std::string path = folder.File("days.ini");
    c.make(path);
    EXPECT_EQ(catalogue::InspectDayFile(path), c.kind) << c.title;

    std::string bytes = "left over";
    const catalogue::ReadOutcome read = catalogue::ReadDayFile(path, bytes);
    const bool readable = c.kind == catalogue::DayFileKind::RegularFile;
    EXPECT_EQ(read == catalogue::ReadOutcome::Read, readable) << c.title;
    if (c.kind == catalogue::DayFileKind::TooLarge) {
      EXPECT_EQ(read, catalogue::ReadOutcome::TooLarge) << c.title;
    }
    if (readable) {
      EXPECT_EQ(bytes.size(), std::filesystem::file_size(path)) << c.title;
    } else {
      EXPECT_TRUE(bytes.empty()) << c.title;
    }

    struct stat before {};
    const bool existed = lstat(path.c_str(), &before) == 0;
    const catalogue::EnsureResult ensured = catalogue::EnsureDayFile(path);
    struct stat after {};
    const bool exists = lstat(path.c_str(), &after) == 0;
    EXPECT_EQ(catalogue::NeedsDefault(c.kind), c.writesDefault) << c.title;
    if (c.writesDefault) {
      EXPECT_EQ(ensured, EnsureResult::Success) << c.title;
      EXPECT_TRUE(exists && S_ISREG(after.st_mode)) << c.title;
      std::string written;
      EXPECT_EQ(catalogue::ReadDayFile(path, written), catalogue::ReadOutcome::Read) << c.title;
      EXPECT_EQ(written, catalogue::DefaultDayFile()) << c.title;
    } else {
      const bool fileStands =
          c.kind == catalogue::DayFileKind::RegularFile || c.kind == catalogue::DayFileKind::TooLarge;
      EXPECT_EQ(ensured, fileStands ? EnsureResult::Success : EnsureResult::Failure) << c.title;
      ASSERT_TRUE(existed && exists) << c.title;
      EXPECT_EQ(after.st_ino, before.st_ino) << c.title << ": left as it was";
      EXPECT_EQ(after.st_size, before.st_size) << c.title;
    }
    for (const char* other : {"folder", "mine.ini"}) {
      if (std::filesystem::is_directory(folder.File(other))) {
        EXPECT_TRUE(std::filesystem::is_empty(folder.File(other))) << c.title;
      }
    }
  }
}

TEST(LanguageText, TakesTheHalfBeforeOrAfterTheFirstHash) {
  const struct {
    const char* text;
    int language;
    const char* half;
  } cases[] = {
      {"A#B#C", 0, "A"},
      {"A#B#C", 1, "B#C"},
      {"#B", 0, ""},
      {"#B", 1, "B"},
      {"A#", 0, "A"},
      {"A#", 1, ""},
      {"Orlimet", 0, "Orlimet"},
      {"Orlimet", 1, "Orlimet"},
      {"", 1, ""},
      {"A#B", 2, "A"},
      {"A#B", -1, "A"},
      {"#", 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(catalogue::LanguageText(c.text, c.language), c.half) << c.text << " / " << c.language;
  }
}

class EnsureDayFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = temporary_.Text();
    path_ = folder_ + "/days.ini";
  }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::set<std::string> Entries(const std::string& folder) {
    std::set<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    closedir(dir);
    return names;
  }
  // Whether this folder's file system has unnamed files (else the named way is taken).
  bool UnnamedFilesWork() const {
    const int fd = open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) close(fd);
    return fd >= 0;
  }
  static bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  }

  test_support::TemporaryFolder temporary_;
  std::string folder_;
  std::string path_;
};

TEST_F(EnsureDayFileTest, WritesTheDefaultWhenMissingAndLeavesNothingElse) {
  ASSERT_EQ(catalogue::EnsureDayFile(path_), EnsureResult::Success);
  EXPECT_TRUE(IsRegularFile(path_));
  EXPECT_EQ(Read(path_), std::string(catalogue::DefaultDayFile()));
  EXPECT_EQ(Entries(folder_), std::set<std::string>{"days.ini"});

  // Created as an ordinary file would be: read and write as the umask allows.
  const mode_t mask = umask(0);
  umask(mask);
  struct stat info {};
  ASSERT_EQ(stat(path_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST_F(EnsureDayFileTest, LeavesAnExistingFileUntouched) {
  for (const std::string& content : {std::string(), std::string("[Mine]\r\n8=x")}) {
    Write(path_, content);
    ASSERT_EQ(catalogue::EnsureDayFile(path_), EnsureResult::Success);
    EXPECT_EQ(Read(path_), content);
    EXPECT_EQ(Entries(folder_), std::set<std::string>{"days.ini"});
  }
}

TEST_F(EnsureDayFileTest, ALinkToAFileCountsAsTheFile) {
  Write(folder_ + "/mine.ini", "[Mine]");
  ASSERT_EQ(symlink("mine.ini", path_.c_str()), 0);
  ASSERT_EQ(catalogue::EnsureDayFile(path_), EnsureResult::Success);
  EXPECT_FALSE(IsRegularFile(path_)) << "the link stays";
  EXPECT_EQ(Read(folder_ + "/mine.ini"), "[Mine]");
  EXPECT_EQ(Entries(folder_), (std::set<std::string>{"days.ini", "mine.ini"}));
}

// A link that leads to no file is no day file. The default is never written
// through it: the link itself is replaced by the file, and its target stays
// as it was (missing, or the folder it names).
TEST_F(EnsureDayFileTest, ALinkToNoFileIsReplacedNeverWrittenThrough) {
  ASSERT_EQ(mkdir((folder_ + "/folder").c_str(), 0755), 0);
  for (const char* target : {"missing.ini", "folder"}) {
    unlink(path_.c_str());
    ASSERT_EQ(symlink(target, path_.c_str()), 0);
    ASSERT_EQ(catalogue::EnsureDayFile(path_), EnsureResult::Success) << target;
    EXPECT_TRUE(IsRegularFile(path_)) << target;
    EXPECT_EQ(Read(path_), std::string(catalogue::DefaultDayFile()));
    EXPECT_EQ(Entries(folder_), (std::set<std::string>{"days.ini", "folder"})) << target;
    EXPECT_TRUE(Entries(folder_ + "/folder").empty()) << target;
  }
}

TEST_F(EnsureDayFileTest, AFolderNamedDaysIniFails) {
  ASSERT_EQ(mkdir(path_.c_str(), 0755), 0);
  EXPECT_EQ(catalogue::EnsureDayFile(path_), EnsureResult::Failure);
  EXPECT_EQ(Entries(folder_), std::set<std::string>{"days.ini"});
  EXPECT_TRUE(Entries(path_).empty());
}

TEST_F(EnsureDayFileTest, AMissingFolderFails) {
  EXPECT_EQ(catalogue::EnsureDayFile(folder_ + "/absent/days.ini"), EnsureResult::Failure);
  EXPECT_TRUE(Entries(folder_).empty());
}

// A write that stops part way (here at a file size limit, which holds for
// root too) leaves neither a partial days.ini nor the temporary file.
TEST_F(EnsureDayFileTest, AWriteCutShortFailsAndLeavesNothing) {
  ASSERT_GT(catalogue::DefaultDayFile().size(), 1000u);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  void (*savedHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const EnsureResult result = catalogue::EnsureDayFile(path_);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedHandler);
  EXPECT_EQ(result, EnsureResult::Failure);
  EXPECT_TRUE(Entries(folder_).empty());
}

// A copy of the program killed between writing its file and putting it in
// place: the unnamed file vanishes with it; the named one (where unnamed
// files are missing) stays only until a default is next written there.
TEST_F(EnsureDayFileTest, AKillBetweenWriteAndLinkLeavesNothingForLong) {
  const struct {
    const char* title;
    catalogue::TemporaryFile temporaryFile;
    std::size_t leftByTheKill;
  } cases[] = {{"unnamed", catalogue::TemporaryFile::Unnamed, UnnamedFilesWork() ? 0u : 1u},
               {"named", catalogue::TemporaryFile::Named, 1}};
  for (const auto& c : cases) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      catalogue::WriteSteps steps;
      steps.temporaryFile = c.temporaryFile;
      steps.beforeLink = [] { raise(SIGKILL); };
      catalogue::WriteNewFile(path_, catalogue::DefaultDayFile(), steps);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << c.title;
    const std::set<std::string> left = Entries(folder_);
    ASSERT_EQ(left.size(), c.leftByTheKill) << c.title;
    for (const std::string& name : left) {
      EXPECT_EQ(name.rfind("days.ini.tmp-" + std::to_string(child) + "-", 0), 0u) << name;
      EXPECT_EQ(std::filesystem::file_size(folder_ + "/" + name), catalogue::DefaultDayFile().size());
    }

    ASSERT_EQ(catalogue::EnsureDayFile(path_), EnsureResult::Success) << c.title;
    EXPECT_EQ(Entries(folder_), std::set<std::string>{"days.ini"}) << c.title;
    EXPECT_EQ(Read(path_), std::string(catalogue::DefaultDayFile())) << c.title;
    ASSERT_EQ(unlink(path_.c_str()), 0);
  }
}

// Two copies starting at once: the one that links second finds the other's
// file in place and keeps it (linking fails over it), or renames over it
// with the same bytes; either way it succeeds and nothing else is left.
TEST_F(EnsureDayFileTest, TwoCopiesAtOnceLeaveExactlyTheDefault) {
  for (const catalogue::TemporaryFile temporaryFile :
       {catalogue::TemporaryFile::Unnamed, catalogue::TemporaryFile::Named}) {
    catalogue::WriteSteps steps;
    steps.temporaryFile = temporaryFile;
    // The other copy, a process of its own, writes and links its file in the meantime.
    steps.beforeLink = [this] {
      const pid_t other = fork();
      ASSERT_GE(other, 0);
      if (other == 0) _exit(catalogue::EnsureDayFile(path_) == EnsureResult::Success ? 0 : 1);
      int status = -1;
      ASSERT_EQ(waitpid(other, &status, 0), other);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      ASSERT_EQ(Entries(folder_).count("days.ini"), 1u);
    };
    EXPECT_TRUE(catalogue::WriteNewFile(path_, catalogue::DefaultDayFile(), steps));
    EXPECT_EQ(Entries(folder_), std::set<std::string>{"days.ini"});
    EXPECT_EQ(Read(path_), std::string(catalogue::DefaultDayFile()));
    ASSERT_EQ(unlink(path_.c_str()), 0);
  }
}

// A user's own days.ini that appears while the default is written (an
// editor saving it, a copy from a stick) is never replaced, whichever way
// the temporary file takes: the named one, put into place each way a file
// system may allow, is the way on those without unnamed files (FUSE, NFS, vfat). The user's file is then the
// one handed on to be loaded, and no temporary file stays.
TEST_F(EnsureDayFileTest, AUsersFileThatAppearsMeanwhileWins) {
  const std::string users = "[Mine]\r\n8=Mine";
  const struct {
    catalogue::TemporaryFile temporaryFile;
    catalogue::NamedPlacement firstPlacement;
  } ways[] = {
      {catalogue::TemporaryFile::Unnamed, catalogue::NamedPlacement::RenameNoReplace},
      {catalogue::TemporaryFile::Named, catalogue::NamedPlacement::RenameNoReplace},
      {catalogue::TemporaryFile::Named, catalogue::NamedPlacement::HardLink},
      {catalogue::TemporaryFile::Named, catalogue::NamedPlacement::LookThenRename},
  };
  for (const auto& way : ways) {
    catalogue::WriteSteps steps;
    steps.temporaryFile = way.temporaryFile;
    steps.firstPlacement = way.firstPlacement;
    steps.beforeLink = [this, &users] { Write(path_, users); };
    catalogue::DayFileEntry written;
    EXPECT_TRUE(catalogue::WriteNewFile(path_, catalogue::DefaultDayFile(), steps, &written));
    EXPECT_EQ(Read(path_), users);
    EXPECT_EQ(Entries(folder_), std::set<std::string>{"days.ini"});
    const catalogue::Catalogue loaded = catalogue::LoadCatalogue(written, 365);
    ASSERT_EQ(loaded.GroupNames, std::vector<std::string>{"Mine"});
    ASSERT_EQ(unlink(path_.c_str()), 0);

    // With nothing in the way, each way puts the default there.
    steps.beforeLink = nullptr;
    EXPECT_TRUE(catalogue::WriteNewFile(path_, catalogue::DefaultDayFile(), steps, &written));
    EXPECT_EQ(Read(path_), std::string(catalogue::DefaultDayFile()));
    EXPECT_EQ(Entries(folder_), std::set<std::string>{"days.ini"});
    EXPECT_EQ(catalogue::LoadCatalogue(written, 365).GroupNames.size(), 2u);
    ASSERT_EQ(unlink(path_.c_str()), 0);
  }
}

// What start-up opened is what it loads: a file put in the path's place
// after the one look (found there, or just written) is not read instead.
TEST_F(EnsureDayFileTest, TheFileOpenedOnceIsTheFileLoaded) {
  for (const bool existed : {true, false}) {
    if (existed) Write(path_, "[Found]\r\n8=X");
    catalogue::DayFileEntry entry = catalogue::OpenDayFile(path_);
    ASSERT_EQ(catalogue::EnsureDayFile(path_, entry), EnsureResult::Success);
    Write(folder_ + "/other.ini", "[Other]\r\n8=Y");
    ASSERT_EQ(rename((folder_ + "/other.ini").c_str(), path_.c_str()), 0);
    const catalogue::Catalogue loaded = catalogue::LoadCatalogue(entry, 365);
    ASSERT_FALSE(loaded.GroupNames.empty());
    EXPECT_EQ(loaded.GroupNames.front(), existed ? "Found" : "Orlimet");
    ASSERT_EQ(unlink(path_.c_str()), 0);
  }
}

// Only the program's own leftovers go, and only when the default is about to
// be written: that exact name pattern, a regular file, of a process that no longer runs (this one's own
// number counts as gone: it has written nothing yet).
TEST_F(EnsureDayFileTest, StaleTemporaryFilesOfThatExactPatternAreRemoved) {
  const pid_t gone = fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const std::string dead = std::to_string(gone);
  const std::string running = std::to_string(getppid());
  const struct {
    std::string name;
    bool removed;
  } cases[] = {
      {"days.ini.tmp-" + dead + "-1766400000-0", true},
      {"days.ini.tmp-" + dead + "-1-42", true},
      {"days.ini.tmp-" + std::to_string(getpid()) + "-1-0", true},
      {"days.ini.tmp-" + running + "-1-0", false},
      // Past every process number (and past a 32-bit long): no running copy's.
      {"days.ini.tmp-999999999999999999-1-0", true},
      {"days.ini.tmp-1234567890123456789-1-0", false},  // 19 digits: not the pattern
      {"days.ini.tmp-" + dead + "-1", false},
      {"days.ini.tmp-" + dead + "-1-0-0", false},
      {"days.ini.tmp-" + dead + "-1-0x", false},
      {"days.ini.tmp--1-0", false},
      {"Days.ini.tmp-" + dead + "-1-0", false},
      {"mine.ini.tmp-" + dead + "-1-0", false},
      {"days.ini.tmp-" + dead + "-1-0.bak", false},
  };
  for (const auto& c : cases) Write(folder_ + "/" + c.name, "x");
  const std::string folderLike = "days.ini.tmp-" + dead + "-2-0";
  ASSERT_EQ(mkdir((folder_ + "/" + folderLike).c_str(), 0755), 0);

  // A start that finds its file lists nothing: every leftover stays.
  const std::set<std::string> before = Entries(folder_);
  Write(path_, "[Mine]");
  ASSERT_EQ(catalogue::EnsureDayFile(path_), EnsureResult::Success);
  std::set<std::string> withFile = before;
  withFile.insert("days.ini");
  EXPECT_EQ(Entries(folder_), withFile);
  ASSERT_EQ(unlink(path_.c_str()), 0);

  // The default's write clears them first.
  ASSERT_EQ(catalogue::EnsureDayFile(path_), EnsureResult::Success);
  std::set<std::string> expected = {"days.ini", folderLike};
  for (const auto& c : cases) {
    if (!c.removed) expected.insert(c.name);
  }
  EXPECT_EQ(Entries(folder_), expected);
}

// A full disk: a tmpfs far smaller than the default file. Mounting needs the
// right to mount; where that is missing the case is skipped.
TEST_F(EnsureDayFileTest, AFullDiskFailsAndLeavesNothing) {
  const std::string disk = folder_ + "/disk";
  ASSERT_EQ(mkdir(disk.c_str(), 0755), 0);
  ASSERT_GT(catalogue::DefaultDayFile().size(), 4096u);
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=4k") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here";
  }
  const EnsureResult result = catalogue::EnsureDayFile(disk + "/days.ini");
  const std::set<std::string> left = Entries(disk);
  umount2(disk.c_str(), MNT_DETACH);
  EXPECT_EQ(result, EnsureResult::Failure);
  EXPECT_TRUE(left.empty());
}

}  // namespace
