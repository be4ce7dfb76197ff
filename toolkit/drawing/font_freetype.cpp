// SPDX-License-Identifier: MIT
// Text through FreeType: the face file found when the program was built (or
// fontconfig's answer), mapped and read at the largest size whose letters fit
// the requested cell height. With no usable font file, font.cpp's built-in
// face of boxes keeps text usable.
#include <algorithm>
#include <map>

#include "encoding/cp1251.h"
#include "toolkit/drawing/font_internals.h"
#include "toolkit/drawing/font_libraries.h"
#include "toolkit/drawing/font_matching.h"

namespace toolkit {

namespace {

// Sizes are searched in quarter pixels (a point at 18 dpi is a quarter of a
// pixel), so the letters can fill the cell closely.
constexpr FT_UInt kQuarterPixelDpi = 18;

// At 14 and 15 pixels on the skin's dark blues, full hinting with anti-aliased
// coverage reads best: stems snap to whole pixels and stay sharp, curves stay
// smooth. Light hinting blurs the stems over two columns; mono rendering gives
// uneven stroke widths and spacing at these sizes.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;
constexpr FT_Render_Mode kRenderMode = FT_RENDER_MODE_NORMAL;

// 26.6 fixed point to whole pixels.
int CeilPixels(FT_Pos value) {
  return static_cast<int>(((value + 63) & -64) / 64);
}

// The face's own ascent and descent at its current size, rounded up.
int FaceAscent(FT_Face face) {
  return CeilPixels(FreeType()->MulFix(face->ascender, face->size->metrics.y_scale));
}
int FaceDescent(FT_Face face) {
  return CeilPixels(FreeType()->MulFix(face->descender, face->size->metrics.y_scale));
}

// A synthetic bold widens every glyph by a tenth of the size.
int BoldeningAtSize(FT_Face face, bool syntheticBold) {
  return syntheticBold ? face->size->metrics.y_ppem / 10 : 0;
}

// Loads (hinted, not yet rendered) the glyph of a character into the face's
// slot; FreeType has already placed its bitmap. A character the face lacks
// loads the face's missing-glyph box.
bool LoadGlyph(FT_Face face, char32_t code) {
  return FreeType()->LoadGlyph(face, FreeType()->GetCharIndex(face, code), kLoadFlags) == 0;
}

// The loaded glyph's bitmap rows above the baseline (top) and below it (bottom).
struct VerticalReach {
  int top = 0;
  int bottom = 0;
};
VerticalReach ReachOfLoaded(FT_Face face) {
  const FT_GlyphSlot slot = face->glyph;
  return {slot->bitmap_top, slot->bitmap_top - static_cast<int>(slot->bitmap.rows)};
}

// How far the font's ink reaches above and below the baseline: its own
// ascent and descent, widened by the glyphs that reach furthest (descenders,
// brackets, a Cyrillic capital with a descender and one with a mark above),
// which the rounded font metrics leave a pixel short.
struct Extents {
  int above = 0;
  int below = 0;
};

Extents MeasureExtents(FT_Face face) {
  Extents extents{FaceAscent(face), -FaceDescent(face)};
  for (char32_t c : std::u32string_view(U"jy()\u0429\u0419")) {
    if (!LoadGlyph(face, c)) continue;
    const VerticalReach reach = ReachOfLoaded(face);
    extents.above = std::max(extents.above, reach.top);
    extents.below = std::max(extents.below, -reach.bottom);
  }
  return extents;
}

void SetQuarterPixelSize(FT_Face face, int quarterPixels) {
  FreeType()->SetCharSize(face, 0, static_cast<FT_F26Dot6>(quarterPixels) * 64, kQuarterPixelDpi, kQuarterPixelDpi);
}

// The largest size whose ink fits the cell height; the result's extents. The
// face comes set to openedSize. The search starts from the proportion
// measured there and then steps, as extents grow almost linearly with the
// size. Every change of size reruns the face's hinting set-up, so the size is
// changed only where a step needs it, and each size is measured once; the
// face is left at the size found.
Extents FitCellHeight(FT_Face face, int cellHeight, int openedSize) {
  int currentSize = openedSize;
  std::map<int, Extents> measured;
  auto extentsAt = [face, &currentSize, &measured](int quarterPixels) {
    if (quarterPixels != currentSize) {
      SetQuarterPixelSize(face, quarterPixels);
      currentSize = quarterPixels;
    }
    auto [entry, isNew] = measured.try_emplace(quarterPixels);
    if (isNew) entry->second = MeasureExtents(face);
    return entry->second;
  };
  auto heightAt = [&extentsAt](int quarterPixels) {
    const Extents extents = extentsAt(quarterPixels);
    return extents.above + extents.below;
  };
  const int largest = cellHeight * 8;
  const int probeHeight = std::max(1, heightAt(openedSize));
  int size = std::clamp(openedSize * cellHeight / probeHeight, 1, largest);
  while (size > 1 && heightAt(size) > cellHeight) --size;
  while (size < largest && heightAt(size + 1) <= cellHeight) ++size;
  return extentsAt(size);
}

// The file for the request, looked up once per face and weight: the cell
// heights share the file.
OpenedFontFile OpenFaceFile(const FontRequest& request) {
  static std::map<std::pair<std::string, FontWeight>, OpenedFontFile> files;
  auto [entry, isNew] = files.try_emplace({request.face, request.weight});
  if (isNew)
    entry->second = OpenFontFile(BuildTimeFontFile(request), [&request] { return FindFontFile(request); });
  return entry->second;
}

struct FittedFace {
  std::shared_ptr<const FaceFile> file;
  FaceHolder face;
  bool syntheticBold = false;
  Extents extents;
};

FittedFace OpenFittedFace(const FontRequest& request, int cellHeight) {
  FittedFace fitted;
  auto [file, description] = OpenFaceFile(request);
  if (!file) return fitted;
  FaceHolder face = file->NewFace(description.index);
  if (!face || !FT_IS_SCALABLE(face.get())) return fitted;
  const int openedSize = cellHeight * 4;
  SetQuarterPixelSize(face.get(), openedSize);
  fitted.extents = FitCellHeight(face.get(), cellHeight, openedSize);
  fitted.file = std::move(file);
  fitted.face = std::move(face);
  fitted.syntheticBold = description.syntheticBold;
  return fitted;
}

// The rendered bitmap of the face's slot as width * height coverage, widened
// by the synthetic bold: each pixel adds the one to its left, once a pixel.
std::vector<std::uint8_t> SlotCoverage(const FT_Bitmap& bitmap, int boldening, int& width) {
  width = static_cast<int>(bitmap.width) + boldening;
  const int height = static_cast<int>(bitmap.rows);
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* source = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    std::uint8_t* row = coverage.data() + static_cast<std::size_t>(y) * width;
    std::copy(source, source + bitmap.width, row);
    for (int pass = 0; pass < boldening; ++pass) {
      for (int x = width - 1; x > 0; --x)
        row[x] = static_cast<std::uint8_t>(std::min(255, row[x] + row[x - 1]));
    }
  }
  return coverage;
}

}  // namespace

int Font::Impl::FaceAdvance(std::uint8_t byte) const {
  if (!LoadGlyph(face.get(), encoding::Cp1251ToUnicode(byte))) return 0;
  return std::max(CeilPixels(face->glyph->metrics.horiAdvance) + boldening, 0);
}

Glyph Font::Impl::Render(std::uint8_t byte) const {
  const char32_t code = encoding::Cp1251ToUnicode(byte);
  // A NUL draws nothing; nor does the soft hyphen, which only marks where a
  // word may be broken (it keeps its advance).
  if (code == 0 || code == 0x00AD) return {};
  if (!LoadGlyph(face.get(), code)) return {};
  const FT_GlyphSlot slot = face->glyph;
  if (FreeType()->RenderGlyph(slot, kRenderMode) != 0 || slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return {};
  int width = 0;
  const std::vector<std::uint8_t> coverage = SlotCoverage(slot->bitmap, boldening, width);
  return GlyphFromCoverage(coverage, width, static_cast<int>(slot->bitmap.rows), slot->bitmap_left,
                           ascent - slot->bitmap_top);
}

std::unique_ptr<Font::Impl> OpenFreeTypeFace(const FontRequest& request, int cellHeight) {
  FittedFace fitted = OpenFittedFace(request, cellHeight);
  if (!fitted.face) return nullptr;
  auto impl = std::make_unique<Font::Impl>();
  impl->cellHeight = cellHeight;
  // What the ink leaves of the cell is internal leading, above the letters.
  impl->ascent = cellHeight - fitted.extents.below;
  impl->boldening = BoldeningAtSize(fitted.face.get(), fitted.syntheticBold);
  impl->file = std::move(fitted.file);
  impl->face = std::move(fitted.face);
  return impl;
}

}  // namespace toolkit
