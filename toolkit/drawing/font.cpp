// Fonts: the face file found when the program was built (or fontconfig's
// answer), mapped and read by FreeType at the largest size whose letters fit
// the requested cell height, its glyphs rendered once per byte. With no
// usable font file, a built-in face of boxes keeps text usable.
#include <ft2build.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>
#include FT_FREETYPE_H

#include "toolkit/drawing/font_internals.h"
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
  return CeilPixels(FT_MulFix(face->ascender, face->size->metrics.y_scale));
}
int FaceDescent(FT_Face face) {
  return CeilPixels(FT_MulFix(face->descender, face->size->metrics.y_scale));
}

// A synthetic bold widens every glyph by a tenth of the size.
int BoldeningAtSize(FT_Face face, bool syntheticBold) {
  return syntheticBold ? face->size->metrics.y_ppem / 10 : 0;
}

// Loads (hinted, not yet rendered) the glyph of a character into the face's
// slot; FreeType has already placed its bitmap. A character the face lacks
// loads the face's missing-glyph box.
bool LoadGlyph(FT_Face face, char32_t code) {
  return FT_Load_Glyph(face, FT_Get_Char_Index(face, code), kLoadFlags) == 0;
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
  FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(quarterPixels) * 64, kQuarterPixelDpi, kQuarterPixelDpi);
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

// As the dialog base unit is derived from a font.
int ComputeAverageCharWidth(const Font::Impl& font) {
  int width = 0;
  for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) {
    width += font.Advance(static_cast<std::uint8_t>(c));
  }
  return (width / 26 + 1) / 2;
}

// Trims a rendered 8-bit coverage bitmap to its ink; (originX, originY) is
// where the bitmap's top-left lies relative to the pen on the cell's top edge.
Glyph GlyphFromCoverage(const std::vector<std::uint8_t>& bitmap, int width, int height, int originX,
                        int originY) {
  auto coverageAt = [&bitmap, width](int x, int y) {
    return bitmap[static_cast<std::size_t>(y) * width + x];
  };
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (coverageAt(x, y) == 0) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  Glyph glyph;
  if (right < 0) return glyph;
  glyph.left = originX + left;
  glyph.top = originY + top;
  glyph.width = right - left + 1;
  glyph.height = bottom - top + 1;
  glyph.coverage.reserve(static_cast<std::size_t>(glyph.width) * glyph.height);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) glyph.coverage.push_back(coverageAt(x, y));
  }
  return glyph;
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

int Font::Impl::Advance(std::uint8_t byte) const {
  int& advance = advances_[byte];
  if (advance >= 0) return advance;
  if (!face) {
    advance = byte < 0x20 ? 0 : std::max(2, (cellHeight + 1) / 2);
    return advance;
  }
  advance = 0;
  if (LoadGlyph(face.get(), Cp1251ToUnicode(byte))) {
    advance = std::max(CeilPixels(face->glyph->metrics.horiAdvance) + boldening, 0);
  }
  return advance;
}

const Glyph& Font::Impl::GlyphFor(std::uint8_t byte) const {
  std::unique_ptr<Glyph>& glyph = glyphs_[byte];
  if (!glyph) glyph = std::make_unique<Glyph>(face ? Render(byte) : RenderFallbackBox(byte));
  return *glyph;
}

Glyph Font::Impl::Render(std::uint8_t byte) const {
  const char32_t code = Cp1251ToUnicode(byte);
  // A NUL draws nothing; nor does the soft hyphen, which only marks where a
  // word may be broken (it keeps its advance).
  if (code == 0 || code == 0x00AD) return {};
  if (!LoadGlyph(face.get(), code)) return {};
  const FT_GlyphSlot slot = face->glyph;
  if (FT_Render_Glyph(slot, kRenderMode) != 0 || slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return {};
  int width = 0;
  const std::vector<std::uint8_t> coverage = SlotCoverage(slot->bitmap, boldening, width);
  return GlyphFromCoverage(coverage, width, static_cast<int>(slot->bitmap.rows), slot->bitmap_left,
                           ascent - slot->bitmap_top);
}

// The built-in face: an outlined box per visible character.
Glyph Font::Impl::RenderFallbackBox(std::uint8_t byte) const {
  Glyph glyph;
  if (byte <= 0x20 || byte == 0xA0) return glyph;
  glyph.width = std::max(1, Advance(byte) - 1);
  glyph.top = cellHeight / 5;
  glyph.height = std::max(1, ascent - glyph.top);
  glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      bool edge = x == 0 || y == 0 || x == glyph.width - 1 || y == glyph.height - 1;
      if (edge) glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] = 255;
    }
  }
  return glyph;
}

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

int Font::CellHeight() const {
  return impl_->cellHeight;
}
int Font::Ascent() const {
  return impl_->ascent;
}
int Font::AverageCharWidth() const {
  if (impl_->averageCharWidth < 0) impl_->averageCharWidth = ComputeAverageCharWidth(*impl_);
  return impl_->averageCharWidth;
}

int Font::TextWidth(std::string_view cp1251) const {
  int width = 0;
  for (char c : cp1251) width += impl_->Advance(static_cast<std::uint8_t>(c));
  return width;
}

namespace {

// An empty fitted face gives the built-in boxes at the cell height.
std::shared_ptr<const Font> MakeFont(FittedFace fitted, int cellHeight) {
  auto impl = std::make_unique<Font::Impl>();
  impl->cellHeight = cellHeight;
  if (fitted.face) {
    // What the ink leaves of the cell is internal leading, above the letters.
    impl->ascent = cellHeight - fitted.extents.below;
    impl->boldening = BoldeningAtSize(fitted.face.get(), fitted.syntheticBold);
  } else {
    impl->ascent = cellHeight * 4 / 5;
  }
  impl->file = std::move(fitted.file);
  impl->face = std::move(fitted.face);
  return std::make_shared<const Font>(std::move(impl));
}

}  // namespace

std::shared_ptr<const Font> OpenBuiltInFont(int cellHeight) {
  return MakeFont({}, std::clamp(cellHeight, 1, 512));
}

std::shared_ptr<const Font> OpenFont(const FontRequest& request) {
  using Key = std::tuple<std::string, int, FontWeight>;
  static std::mutex guard;
  static std::map<Key, std::shared_ptr<const Font>> opened;
  const int cellHeight = std::clamp(request.cellHeight, 1, 512);
  std::lock_guard<std::mutex> lock(guard);
  Key key{request.face, cellHeight, request.weight};
  auto found = opened.find(key);
  if (found != opened.end()) return found->second;
  auto font = MakeFont(OpenFittedFace(request, cellHeight), cellHeight);
  opened.emplace(key, font);
  return font;
}

}  // namespace toolkit
