// Pictures from the resources the build decoded: a lookup by name and a copy
// of the pixels, kept once made. Nothing is decoded here.
#include <map>
#include <memory>
#include <string>

#include "encoding/ascii_case.h"
#include "resources/decoded_pictures.h"
#include "toolkit/drawing/picture.h"

namespace toolkit {

namespace {

const resources::DecodedPicture* FindPicture(std::string_view name, std::string_view type) {
  for (std::size_t i = 0; i < resources::kDecodedPictureCount; ++i) {
    const resources::DecodedPicture& picture = resources::kDecodedPictures[i];
    if (picture.type == type && encoding::EqualIgnoringAsciiCase(picture.name, name)) return &picture;
  }
  return nullptr;
}

std::optional<Picture> CopyPicture(std::string_view name, std::string_view type) {
  const resources::DecodedPicture* decoded = FindPicture(name, type);
  if (decoded == nullptr) return std::nullopt;
  return Picture(decoded->width, decoded->height, decoded->pixels);
}

}  // namespace

const Picture* LoadBitmapResource(std::string_view name) {
  // Copied once: the skin pictures never change while the program runs.
  static std::map<std::string, std::unique_ptr<Picture>> loaded;
  std::string key = encoding::FoldAsciiCase(name);
  auto found = loaded.find(key);
  if (found != loaded.end()) return found->second.get();
  std::optional<Picture> picture = CopyPicture(name, "RT_BITMAP");
  if (!picture) return nullptr;
  auto& slot = loaded[key];
  slot = std::make_unique<Picture>(std::move(*picture));
  return slot.get();
}

std::optional<Picture> LoadIconResource(std::string_view name) {
  return CopyPicture(name, "RT_GROUP_ICON");
}

}  // namespace toolkit
