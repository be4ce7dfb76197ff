// SPDX-License-Identifier: MIT
// The program's built-in resources: the files of resources/, embedded at build
// time, found by name and type as the classic desktop's resource services find them.
#pragma once

#include <cstddef>
#include <string_view>

namespace resources {

struct EmbeddedResource {
  const char* name;  // "days_ini", "BACK", "MAINICON", ...
  const char* type;  // "RT_RCDATA", "RT_BITMAP" or "RT_GROUP_ICON"
  const unsigned char* data;
  std::size_t size;
};

// The resource of that name and type, names and types compared without regard
// to ASCII case; nullptr when there is none.
const EmbeddedResource* FindResource(std::string_view name, std::string_view type);

// The bytes of a resource as a view; empty when it is missing.
std::string_view ResourceBytes(std::string_view name, std::string_view type);

}  // namespace resources
