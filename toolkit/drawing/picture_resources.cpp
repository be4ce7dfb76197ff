// SPDX-License-Identifier: MIT
// Pictures from the resources the build decoded: a lookup by name; the skin
// pictures are views of the program's own constant pixels, the icon a copy,
// a picture of roles painted anew. Nothing is decoded or copied at start.
#include <string>
#include <vector>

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
  // Views, never written: only const pictures are handed out.
  static const std::vector<Picture> views = [] {
    std::vector<Picture> all;
    all.reserve(resources::kDecodedPictureCount);
    for (std::size_t i = 0; i < resources::kDecodedPictureCount; ++i) {
      const resources::DecodedPicture& decoded = resources::kDecodedPictures[i];
      all.push_back(Picture::View(decoded.width, decoded.height, decoded.width,
                                  const_cast<std::uint32_t*>(decoded.pixels)));
    }
    return all;
  }();
  const resources::DecodedPicture* decoded = FindPicture(name, "RT_BITMAP");
  if (decoded == nullptr) return nullptr;
  return &views[static_cast<std::size_t>(decoded - resources::kDecodedPictures)];
}

std::optional<Picture> PaintRolePicture(std::string_view name, const std::vector<Color>& colors) {
  for (std::size_t i = 0; i < resources::kDecodedRolePictureCount; ++i) {
    const resources::DecodedRolePicture& roles = resources::kDecodedRolePictures[i];
    if (!encoding::EqualIgnoringAsciiCase(roles.name, name)) continue;
    Picture painted(roles.width, roles.height);
    for (int y = 0; y < roles.height; ++y) {
      std::uint32_t* row = painted.Row(y);
      for (int x = 0; x < roles.width; ++x) {
        const std::size_t role = roles.roles[static_cast<std::size_t>(y) * roles.width + x];
        if (role >= colors.size()) return std::nullopt;
        row[x] = PackColor(colors[role]);
      }
    }
    return painted;
  }
  return std::nullopt;
}

std::optional<Picture> LoadIconResource(std::string_view name) {
  return CopyPicture(name, "RT_GROUP_ICON");
}

}  // namespace toolkit
