// Finding the font file for a request: the file chosen when the program was
// built, or fontconfig's answer when that file is gone.
#pragma once

#include <optional>
#include <string>

#include "toolkit/drawing/font.h"

namespace toolkit {

struct FontFile {
  std::string path;
  int index = 0;               // face within the file
  bool syntheticBold = false;  // bold asked, but the file's face is not bold
};

// The file fontconfig chose for the program's face and the weight when the
// program was built; nullopt for any other face, or when the build found none.
std::optional<FontFile> BuildTimeFontFile(const FontRequest& request);

// Asks fontconfig: the requested face when the system has it, otherwise the
// best plain sans-serif face. Empty when fontconfig knows no font file at all.
std::optional<FontFile> FindFontFile(const FontRequest& request);

}  // namespace toolkit
