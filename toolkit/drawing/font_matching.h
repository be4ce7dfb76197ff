// SPDX-License-Identifier: MIT
// Finding the font file for a request: the file chosen when the program was
// built, or fontconfig's answer when that file is gone.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/drawing/face_file.h"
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

// A font file opened for reading, and what it is; file is null when none opened.
struct OpenedFontFile {
  std::shared_ptr<const FaceFile> file;
  FontFile description;
};

// Opens the build's file when there is one and it opens; only otherwise is
// ask called (fontconfig, for the program) and its answer opened.
OpenedFontFile OpenFontFile(const std::optional<FontFile>& buildTime,
                            const std::function<std::optional<FontFile>()>& ask);

}  // namespace toolkit
