// SPDX-License-Identifier: MIT
// Where the day file lives in each layout, and writing the default there:
// the user's folders made private, a system-wide file never written.
#include "catalogue/day_file_location.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temporary_folder.h"

namespace {

using catalogue::DayFileAccess;
using catalogue::DayFileLayout;
using catalogue::EnsureResult;

// Checks which path is chosen for the day file and what is then made on disk. LocateDayFile turns
// a layout, the program's folder and the environment's folders into a location: a path, whether it
// may be written, and the folder that may be made for it. EnsureDayFile then acts on that
// location, so the later tests call the two in this order and look at the files, the folders'
// modes and the result. Each test that touches the disk works in its own temporary folder.
void WriteFile(const std::string& path, const std::string& bytes) {
  // A stream makes no folders, so the parents come first. The location table also relies on this:
  // writing "days.ini/x" leaves a folder named days.ini.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(LocateDayFile, PortableIsBesideTheProgram) {
  const catalogue::ConfigEnvironment environment{"/home/u", "/home/u/.cfg", "/etc/xdg"};
  const catalogue::DayFileLocation beside =
      catalogue::LocateDayFile(DayFileLayout::Portable, "/opt/orlimet/", environment);
  EXPECT_EQ(beside.Path, "/opt/orlimet/days.ini");
  EXPECT_EQ(beside.Access, DayFileAccess::Writable);
  EXPECT_EQ(beside.FolderToMake, "");
  // Without a program folder there is no place beside it, and the path stays empty even though the
  // environment names usable folders.
  EXPECT_EQ(catalogue::LocateDayFile(DayFileLayout::Portable, "", environment).Path, "");
}

// Root reads a file of mode 000 all the same: the overriding capabilities
// are set aside while a case looks, so it sees what an ordinary user sees.
class WithoutAccessOverride {
 public:
  WithoutAccessOverride() {
    // If the capabilities cannot be read, lowered_ stays false and the destructor leaves them
    // alone.
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    // Only the effective set is cut. The permitted set keeps both capabilities, which is what lets
    // the destructor raise them again. Both bits lie in the first of the two 32-bit words, so the
    // second is passed back as it was.
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~WithoutAccessOverride() {
    if (lowered_) syscall(SYS_capset, &header_, saved_);
  }
  // A copy would restore the saved sets a second time, at a moment of its own.
  WithoutAccessOverride(const WithoutAccessOverride&) = delete;
  WithoutAccessOverride& operator=(const WithoutAccessOverride&) = delete;

 private:
  // Version 3 of the interface takes two data structures, hence the arrays of two; the 0 stands
  // for the calling thread.
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool lowered_ = false;
};

// Each case in a fresh folder T: "T/" in the table stands for it.
TEST(LocateDayFile, InstalledFollowsTheXdgConfigurationFolders) {
  const struct {
    const char* title;
    const char* home;
    const char* configHome;
    const char* configDirs;
    std::vector<const char*> files;  // made before locating
    const char* unreadable;          // a file made with mode 000, or nullptr
    const char* path;
    DayFileAccess access;
    // Empty when there is nothing to make: an entry already stands at the user's path, a system
    // file was chosen, there is no place at all, or the home that the path depends on is missing.
    const char* folderToMake;
  } cases[] = {
      {"nothing anywhere: the user's path, to be written",
       "T/home",
       "",
       "T/sys",
       {},
       nullptr,
       "T/home/.config/orlimet/days.ini",
       DayFileAccess::Writable,
       "T/home/.config/orlimet"},
      {"XDG_CONFIG_HOME wins over HOME",
       "T/home",
       "T/cfg/",
       "T/sys",
       {},
       nullptr,
       "T/cfg/orlimet/days.ini",
       DayFileAccess::Writable,
       "T/cfg/orlimet"},
      {"a relative XDG_CONFIG_HOME is ignored",
       "T/home",
       "cfg",
       "T/sys",
       {},
       nullptr,
       "T/home/.config/orlimet/days.ini",
       DayFileAccess::Writable,
       "T/home/.config/orlimet"},
      {"the user's file",
       "T/home",
       "",
       "T/sys",
       {"T/home/.config/orlimet/days.ini", "T/sys/orlimet/days.ini"},
       nullptr,
       "T/home/.config/orlimet/days.ini",
       DayFileAccess::Writable,
       ""},
      {"a folder in the user's place stays the user's (and fatal)",
       "T/home",
       "",
       "T/sys",
       {"T/home/.config/orlimet/days.ini/x", "T/sys/orlimet/days.ini"},
       nullptr,
       "T/home/.config/orlimet/days.ini",
       DayFileAccess::Writable,
       ""},
      {"the first system folder that holds one, read-only",
       "T/home",
       "",
       "T/a:relative:T/b/:T/c",
       {"T/b/orlimet/days.ini", "T/c/orlimet/days.ini"},
       nullptr,
       "T/b/orlimet/days.ini",
       DayFileAccess::ReadOnly,
       ""},
      {"a system folder named days.ini holds none",
       "T/home",
       "",
       "T/a:T/b",
       {"T/a/orlimet/days.ini/x", "T/b/orlimet/days.ini"},
       nullptr,
       "T/b/orlimet/days.ini",
       DayFileAccess::ReadOnly,
       ""},
      {"an unreadable system file is skipped like a folder there",
       "T/home",
       "",
       "T/a:T/b",
       {"T/b/orlimet/days.ini"},
       "T/a/orlimet/days.ini",
       "T/b/orlimet/days.ini",
       DayFileAccess::ReadOnly,
       ""},
      {"an unreadable system file alone: the user's path, to be written",
       "T/home",
       "",
       "T/a",
       {},
       "T/a/orlimet/days.ini",
       "T/home/.config/orlimet/days.ini",
       DayFileAccess::Writable,
       "T/home/.config/orlimet"},
      {"a home that does not exist is never made",
       "T/gone",
       "",
       "T/sys",
       {},
       nullptr,
       "T/gone/.config/orlimet/days.ini",
       DayFileAccess::Writable,
       ""},
      {"the missing parts of XDG_CONFIG_HOME may be made",
       "T/gone",
       "T/cfg/a",
       "T/sys",
       {},
       nullptr,
       "T/cfg/a/orlimet/days.ini",
       DayFileAccess::Writable,
       "T/cfg/a/orlimet"},
      {"no home and no XDG_CONFIG_HOME: no place",
       "",
       "",
       "T/sys",
       {"T/sys/orlimet/days.ini"},
       nullptr,
       "",
       DayFileAccess::Writable,
       ""},
  };
  for (const auto& c : cases) {
    const test_support::TemporaryFolder folder;
    // Replaces each "T" before a slash with the temporary folder's path, then steps past the
    // inserted text so that it is not searched again. With a folder /tmp/x, "T/a:relative:T/b/"
    // becomes "/tmp/x/a:relative:/tmp/x/b/", and an empty text stays empty.
    const auto in = [&](const char* text) {
      std::string value = text;
      for (std::size_t at = value.find("T/"); at != std::string::npos; at = value.find("T/", at))
        value.replace(at, 1, folder.Text()), at += folder.Text().size();
      return value;
    };
    // The home is there in every case but the one of a missing home.
    std::filesystem::create_directory(folder.File("home"));
    for (const char* file : c.files) WriteFile(in(file), "[Mine]");
    if (c.unreadable != nullptr) {
      WriteFile(in(c.unreadable), "[Secret]");
      // The mode is taken away only after the bytes are written.
      chmod(in(c.unreadable).c_str(), 0);
    }
    // Declared after the files are made and after the temporary folder, so it is destroyed first
    // and the capabilities are back before that folder is cleared away.
    const WithoutAccessOverride asOrdinaryUser;
    const catalogue::DayFileLocation location = catalogue::LocateDayFile(
        DayFileLayout::Installed, "/opt/orlimet/", {in(c.home), in(c.configHome), in(c.configDirs)});
    EXPECT_EQ(location.Path, in(c.path)) << c.title;
    EXPECT_EQ(location.Access, c.access) << c.title;
    EXPECT_EQ(location.FolderToMake, in(c.folderToMake)) << c.title;
  }
}

// Gives the permission bits alone, following links. A path that cannot be examined gives 0, which
// differs from each mode expected below.
mode_t ModeOf(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? (status.st_mode & 0777) : 0;
}

TEST(EnsureDayFileAtALocation, MakesTheUsersFoldersPrivateAndWritesTheDefault) {
  const test_support::TemporaryFolder folder;
  const std::string home = folder.File("home");
  // The umask is applied to this mode, so the 0755 read back at the end needs one that leaves
  // these bits, such as 022.
  ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
  const catalogue::DayFileLocation location =
      catalogue::LocateDayFile(DayFileLayout::Installed, "", {home, "", folder.File("none")});
  ASSERT_EQ(catalogue::EnsureDayFile(location), EnsureResult::Success);
  std::string written;
  // Reads from the path spelled out by hand, not from location.Path, so a default written
  // elsewhere would be noticed.
  ASSERT_EQ(catalogue::ReadDayFile(home + "/.config/orlimet/days.ini", written),
            catalogue::ReadOutcome::Read);
  EXPECT_EQ(written, catalogue::DefaultDayFile());
  EXPECT_EQ(ModeOf(home + "/.config"), 0700u);
  EXPECT_EQ(ModeOf(home + "/.config/orlimet"), 0700u);
  EXPECT_EQ(ModeOf(home), 0755u) << "a folder that was there keeps its mode";
}

TEST(EnsureDayFileAtALocation, ASystemFileIsNeverWritten) {
  const test_support::TemporaryFolder folder;
  const std::string system = folder.File("sys/orlimet/days.ini");
  WriteFile(system, "[Site]\r\n8=X\r\n");
  // The home is named but not created, so the check below can tell whether anything was made for
  // the user.
  const catalogue::DayFileLocation location =
      catalogue::LocateDayFile(DayFileLayout::Installed, "", {folder.File("home"), "", folder.File("sys")});
  ASSERT_EQ(location.Access, DayFileAccess::ReadOnly);
  EXPECT_EQ(catalogue::EnsureDayFile(location), EnsureResult::Success);
  EXPECT_FALSE(std::filesystem::exists(folder.File("home"))) << "nothing made for the user";
  // The location found earlier is used again once its file is gone. It is still read-only, so the
  // second call has to fail and must not put the default there.
  std::filesystem::remove(system);
  EXPECT_EQ(catalogue::EnsureDayFile(location), EnsureResult::Failure) << "gone: never written in its place";
  EXPECT_FALSE(std::filesystem::exists(system));
}

TEST(EnsureDayFileAtALocation, AConfigFolderThatCannotBeMadeFails) {
  const test_support::TemporaryFolder folder;
  WriteFile(folder.File("file"), "not a folder");
  // The first path lies below a regular file, so the configuration folder itself cannot be made;
  // the second is that file, so the program's own folder cannot be made inside it. The home is
  // empty, which leaves no other place to fall back on.
  for (const std::string& configHome : {folder.File("file/cfg"), folder.File("file")}) {
    const catalogue::DayFileLocation location =
        catalogue::LocateDayFile(DayFileLayout::Installed, "", {"", configHome, folder.File("none")});
    EXPECT_EQ(catalogue::EnsureDayFile(location), EnsureResult::Failure) << configHome;
  }
  // A location with no path, as LocateDayFile gives when neither a home nor a configuration folder
  // is known, must fail as well.
  EXPECT_EQ(catalogue::EnsureDayFile(catalogue::DayFileLocation{}), EnsureResult::Failure) << "no place";
}

}  // namespace
