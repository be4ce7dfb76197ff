// SPDX-License-Identifier: MIT
#include "shell/program_inputs.h"

#include <sys/auxv.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace shell {

namespace {

// The name the program was started by with every link resolved: the same
// file as /proc/self/exe names, at a fraction of the cost of that link's
// first reading (the process's entries there are only made then). Empty
// where the name does not resolve (the file was deleted since) or is a
// descriptor's (started through one; the descriptor is closed by now).
std::string ResolvedStartName() {
  const char* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (started == nullptr || std::strncmp(started, "/dev/fd/", 8) == 0 ||
      std::strncmp(started, "/proc/", 6) == 0)
    return std::string();
  char* resolved = realpath(started, nullptr);
  if (resolved == nullptr) return std::string();
  std::string name(resolved);
  std::free(resolved);
  return name;
}

std::string ExecutableLink() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return std::string();
    if (static_cast<std::size_t>(length) < buffer.size())
      return std::string(buffer.data(), static_cast<std::size_t>(length));
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

std::string ProgramFolder() {
  std::string fileName = ResolvedStartName();
  if (fileName.empty()) fileName = ExecutableLink();
  const std::size_t separator = fileName.find_last_of('/');
  return separator == std::string::npos ? std::string() : fileName.substr(0, separator + 1);
}

catalogue::ConfigEnvironment ConfigEnvironment() {
  const auto value = [](const char* name) {
    const char* text = std::getenv(name);
    // A std::string must not be built from a null pointer, which getenv returns for an unset name.
    return std::string(text != nullptr ? text : "");
  };
  return {value("HOME"), value("XDG_CONFIG_HOME"), value("XDG_CONFIG_DIRS")};
}

catalogue::CalendarDate LocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  catalogue::CalendarDate date;
  // Falls back to 1 January 1970, a Thursday: weekdays count from Sunday as 0.
  if (localtime_r(&now, &local) == nullptr) return {1970, 1, 1, 4};
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
  date.year = local.tm_year + 1900;
  date.month = local.tm_mon + 1;
  date.day = local.tm_mday;
  date.weekday = local.tm_wday;
  return date;
}

// POSIX streams don't translate line ends, so there is nothing to switch.
void WriteStandardOutputAsBytes() {}

std::vector<std::string> CommandArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace shell
