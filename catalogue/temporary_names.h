// SPDX-License-Identifier: MIT
// The names of the day file's temporary files, alike on every system:
// "NAME.tmp-PID-SECONDS-ATTEMPT" beside the file. A later start knows a
// killed copy's file by this pattern and its process number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace catalogue {

inline std::string TemporaryPrefix(const std::string& path) {
  return path + ".tmp-";
}

inline std::string TemporaryName(const std::string& path, unsigned long long process, long long seconds,
                                 int attempt) {
  return TemporaryPrefix(path) + std::to_string(process) + "-" + std::to_string(seconds) + "-" +
         std::to_string(attempt);
}

// The process number in a name of exactly that pattern (its prefix already
// the file's own, in the system's characters); none for any other name.
// Each number has 1 to 18 digits, so none overflows; the caller checks the
// process number against its system's range.
template <typename Char>
std::optional<unsigned long long> ProcessOfTemporaryName(std::basic_string_view<Char> name,
                                                         std::basic_string_view<Char> prefix) {
  if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
  std::basic_string_view<Char> rest = name.substr(prefix.size());
  unsigned long long process = 0;
  for (int part = 0; part < 3; ++part) {
    const std::size_t dash = rest.find(Char('-'));
    if ((dash == std::basic_string_view<Char>::npos) != (part == 2)) return std::nullopt;
    const std::basic_string_view<Char> digits = rest.substr(0, dash);
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    unsigned long long number = 0;
    for (Char c : digits) {
      if (c < Char('0') || c > Char('9')) return std::nullopt;
      number = number * 10 + static_cast<unsigned>(c - Char('0'));
    }
    if (part == 0) process = number;
    rest = part == 2 ? std::basic_string_view<Char>() : rest.substr(dash + 1);
  }
  return process;
}

}  // namespace catalogue
