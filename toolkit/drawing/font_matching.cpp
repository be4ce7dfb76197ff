// SPDX-License-Identifier: MIT
// Face lookup. The build asked fontconfig once (cmake/find_font_files.cmake)
// and recorded its answer, so a normal start opens that file directly. At run
// time fontconfig is asked the same question: one match for the requested
// family followed by "sans-serif", so a missing face falls back to
// fontconfig's own choice of a plain sans-serif face at the same weight.
#include "toolkit/drawing/font_matching.h"

#include <memory>

#include "toolkit/drawing/build_time_font_files.h"
#include "toolkit/drawing/font_libraries.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORLIMET_ADDRESS_SANITIZER 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define ORLIMET_ADDRESS_SANITIZER 1
#endif

#ifdef ORLIMET_ADDRESS_SANITIZER
// fontconfig keeps a few bytes of its parsed configuration out of reach for
// the life of the process; that is the library's, not ours. Every program
// that opens a font links this file, so the one suppression lives here.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
#endif

namespace toolkit {

namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { Fontconfig()->PatternDestroy(pattern); }
};
using PatternHolder = std::unique_ptr<FcPattern, PatternDeleter>;

PatternHolder Match(const std::string& family, FontWeight weight) {
  PatternHolder pattern(Fontconfig()->PatternCreate());
  if (!pattern) return nullptr;
  Fontconfig()->PatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  Fontconfig()->PatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  Fontconfig()->PatternAddInteger(pattern.get(), FC_WEIGHT,
                      weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  Fontconfig()->PatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  Fontconfig()->PatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  Fontconfig()->ConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  Fontconfig()->DefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  return PatternHolder(Fontconfig()->FontMatch(nullptr, pattern.get(), &result));
}

std::optional<FontFile> Describe(FcPattern* match, FontWeight weight) {
  FcChar8* path = nullptr;
  if (Fontconfig()->PatternGetString(match, FC_FILE, 0, &path) != FcResultMatch || path == nullptr) return std::nullopt;
  FontFile file;
  file.path = reinterpret_cast<const char*>(path);
  Fontconfig()->PatternGetInteger(match, FC_INDEX, 0, &file.index);
  int matchedWeight = FC_WEIGHT_REGULAR;
  Fontconfig()->PatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight);
  file.syntheticBold = weight == FontWeight::Bold && matchedWeight < FC_WEIGHT_DEMIBOLD;
  return file;
}

}  // namespace

std::optional<FontFile> BuildTimeFontFile(const FontRequest& request) {
  if (request.face != build_time_fonts::kFace) return std::nullopt;
  const build_time_fonts::File& file =
      request.weight == FontWeight::Bold ? build_time_fonts::kBold : build_time_fonts::kRegular;
  if (file.path[0] == '\0') return std::nullopt;
  return FontFile{file.path, file.index, file.syntheticBold};
}

std::optional<FontFile> FindFontFile(const FontRequest& request) {
  if (Fontconfig() == nullptr || !Fontconfig()->Init()) return std::nullopt;
  PatternHolder match = Match(request.face, request.weight);
  if (!match) return std::nullopt;
  return Describe(match.get(), request.weight);
}

OpenedFontFile OpenFontFile(const std::optional<FontFile>& buildTime,
                            const std::function<std::optional<FontFile>()>& ask) {
  if (buildTime) {
    if (std::shared_ptr<const FaceFile> file = FaceFile::Open(buildTime->path))
      return {std::move(file), *buildTime};
  }
  std::optional<FontFile> answer = ask();
  if (!answer) return {};
  return {FaceFile::Open(answer->path), *answer};
}

}  // namespace toolkit
