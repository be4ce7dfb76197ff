// SPDX-License-Identifier: MIT
// Lookup in the table that the build generates from the files of resources/.
#include "resources/embedded_resources.h"

#include "encoding/ascii_case.h"

namespace resources {

// Finds a built-in resource by walking the generated table from its first entry, so the earlier of
// two equal entries wins. The byte view rests on the same lookup and copies nothing.
extern const EmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;

const EmbeddedResource* FindResource(std::string_view name, std::string_view type) {
  for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i) {
    const EmbeddedResource& resource = kEmbeddedResources[i];
    if (encoding::EqualIgnoringAsciiCase(resource.name, name) &&
        encoding::EqualIgnoringAsciiCase(resource.type, type)) {
      return &resource;
    }
  }
  return nullptr;
}

std::string_view ResourceBytes(std::string_view name, std::string_view type) {
  const EmbeddedResource* resource = FindResource(name, type);
  if (resource == nullptr) return {};
  // Points into the table's own data; the stored size sets the length, so a zero byte inside does
  // not end it.
  return {reinterpret_cast<const char*>(resource->data), resource->size};
}

}  // namespace resources
