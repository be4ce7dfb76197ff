// SPDX-License-Identifier: MIT
// The skin pictures and the icon of resources/, decoded when the program is
// built (tools/decode_pictures.py) into the pixels a picture keeps.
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

}  // namespace resources
