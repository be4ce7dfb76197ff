// SPDX-License-Identifier: MIT
// The skin pictures and the icon of resources/, decoded when the program is
// built (tools/decode_pictures.py) into the pixels a picture keeps, and the
// high-contrast look's pictures into their pixels' roles.
#pragma once

#include <cstddef>
#include <cstdint>

namespace resources {

struct DecodedPicture {
  const char* name;  // "BACK", "MAINICON", ...: the file's name without its extension
  const char* type;  // "RT_BITMAP" or "RT_GROUP_ICON"
  int width;
  int height;
  const std::uint32_t* pixels;  // 0x00RRGGBB, width * height, top row first
};

extern const DecodedPicture kDecodedPictures[];
extern const std::size_t kDecodedPictureCount;

// A picture of the high-contrast look: each pixel its role, painted in the
// look's colours (0 the ground, 1 text and glyphs, 2 a link).
struct DecodedRolePicture {
  const char* name;  // "CONTRASTBACK", ...
  int width;
  int height;
  const std::uint8_t* roles;  // width * height, top row first
};

extern const DecodedRolePicture kDecodedRolePictures[];
extern const std::size_t kDecodedRolePictureCount;

}  // namespace resources
