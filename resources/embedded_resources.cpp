// Lookup in the table that the build generates from the files of resources/.
#include "resources/embedded_resources.h"

namespace resources {

extern const EmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;

namespace {

char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

const EmbeddedResource* FindResource(std::string_view name, std::string_view type) {
  for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i) {
    const EmbeddedResource& resource = kEmbeddedResources[i];
    if (EqualIgnoringAsciiCase(resource.name, name) && EqualIgnoringAsciiCase(resource.type, type)) {
      return &resource;
    }
  }
  return nullptr;
}

std::string_view ResourceBytes(std::string_view name, std::string_view type) {
  const EmbeddedResource* resource = FindResource(name, type);
  if (resource == nullptr) return {};
  return {reinterpret_cast<const char*>(resource->data), resource->size};
}

}  // namespace resources
