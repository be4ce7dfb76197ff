// Face lookup: fontconfig is asked for the requested family; when its best
// match is another family (it always answers something), the request falls
// back to fontconfig's own choice for "sans-serif" at the same weight.
#include "font_matching.h"

#include <fontconfig/fontconfig.h>

#include <memory>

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
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternHolder = std::unique_ptr<FcPattern, PatternDeleter>;

bool SameFamily(const char* a, const std::string& b) {
  return FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(a),
                            reinterpret_cast<const FcChar8*>(b.c_str())) == 0;
}

PatternHolder Match(const std::string& family, FontWeight weight) {
  PatternHolder pattern(FcPatternCreate());
  if (!pattern) return nullptr;
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                      weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  return PatternHolder(FcFontMatch(nullptr, pattern.get(), &result));
}

// True when any of the match's family names is the one asked for.
bool HasFamily(FcPattern* match, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (SameFamily(reinterpret_cast<const char*>(name), family)) return true;
  }
  return false;
}

std::optional<FontFile> Describe(FcPattern* match, FontWeight weight) {
  FcChar8* path = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &path) != FcResultMatch || path == nullptr) return std::nullopt;
  FontFile file;
  file.path = reinterpret_cast<const char*>(path);
  FcPatternGetInteger(match, FC_INDEX, 0, &file.index);
  FcChar8* family = nullptr;
  if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
    file.family = reinterpret_cast<const char*>(family);
  }
  int matchedWeight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight);
  file.syntheticBold = weight == FontWeight::Bold && matchedWeight < FC_WEIGHT_DEMIBOLD;
  return file;
}

}  // namespace

std::optional<FontFile> FindFontFile(const FontRequest& request) {
  if (!FcInit()) return std::nullopt;
  PatternHolder match = Match(request.face, request.weight);
  if (!match || !HasFamily(match.get(), request.face)) match = Match("sans-serif", request.weight);
  if (!match) return std::nullopt;
  return Describe(match.get(), request.weight);
}

}  // namespace toolkit
