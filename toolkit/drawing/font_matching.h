// Finding the font file for a request through fontconfig.
#pragma once

#include <optional>
#include <string>

#include "toolkit/drawing/font.h"

namespace toolkit {

struct FontFile {
  std::string path;
  int index = 0;               // face within the file
  std::string family;          // what fontconfig matched
  bool syntheticBold = false;  // bold asked, but the file's face is not bold
};

// The requested face when the system has it; otherwise the best plain
// sans-serif face. Empty when fontconfig knows no font file at all.
std::optional<FontFile> FindFontFile(const FontRequest& request);

}  // namespace toolkit
