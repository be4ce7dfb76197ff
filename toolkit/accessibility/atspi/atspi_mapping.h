// SPDX-License-Identifier: MIT
// The toolkit's accessibility model in AT-SPI2's terms: role numbers, the
// state set's two words, the interfaces each role offers, and the object
// paths the bridge serves.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/controls/accessibility.h"

namespace toolkit::atspi {

constexpr const char* kRootPath = "/org/a11y/atspi/accessible/root";
constexpr const char* kObjectPrefix = "/org/a11y/atspi/accessible";
constexpr const char* kNullPath = "/org/a11y/atspi/null";
constexpr const char* kCachePath = "/org/a11y/atspi/cache";

std::uint32_t RoleNumber(AccessibleRole role);
const char* RoleText(AccessibleRole role);  // AT-SPI's role name, e.g. "combo box"
// The two 32-bit words of AT-SPI's state set.
std::array<std::uint32_t, 2> StateWords(AccessibleRole role, unsigned states);
std::vector<std::string> Interfaces(AccessibleRole role);

std::string PathOf(std::int32_t id);
// The node id a path names; nullopt for the application's root and for
// paths that name nothing of ours.
std::optional<std::int32_t> IdOfPath(const std::string& path);

}  // namespace toolkit::atspi
