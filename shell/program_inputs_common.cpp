// SPDX-License-Identifier: MIT
// The program's inputs that the standard library answers alike on every system.
#include <cstdlib>
#include <ctime>

#include "shell/program_inputs.h"

namespace shell {

int LocalYear() {
  return LocalDate().year;
}

std::optional<std::string> SourceDateEpoch() {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  if (text == nullptr || *text == '\0') return std::nullopt;
  return std::string(text);
}

std::int64_t UtcSecondsNow() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace shell
