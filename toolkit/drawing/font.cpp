// Fonts: the face fontconfig finds, opened with SDL_ttf at the largest size
// whose letters fit the requested cell height, its glyphs rendered once per
// byte. With no usable font file, a built-in face of boxes keeps text usable.
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

#include "toolkit/drawing/font_internals.h"
#include "toolkit/drawing/font_matching.h"

namespace toolkit {

namespace {

// Sizes are searched in quarter pixels (a point at 18 dpi is a quarter of a
// pixel), so the letters can fill the cell closely.
constexpr unsigned kQuarterPixelDpi = 18;

// At 14 and 15 pixels on the skin's dark blues, full hinting with anti-aliased
// (blended) coverage reads best: stems snap to whole pixels and stay sharp,
// curves stay smooth. Light hinting blurs the stems over two columns; mono
// rendering gives uneven stroke widths and spacing at these sizes.
constexpr int kHinting = TTF_HINTING_NORMAL;
constexpr bool kAntiAliased = true;

bool TtfReady() {
  static const bool ready = TTF_WasInit() > 0 || TTF_Init() == 0;
  return ready;
}

// How far the font's ink reaches above and below the baseline: its own
// ascent and descent, widened by the glyphs that reach furthest (descenders,
// brackets, a Cyrillic capital with a descender and one with a mark above),
// which the rounded font metrics leave a pixel short.
struct Extents {
  int above = 0;
  int below = 0;
};

Extents MeasureExtents(TTF_Font* font) {
  Extents extents{TTF_FontAscent(font), -TTF_FontDescent(font)};
  for (char32_t c : std::u32string_view(U"jy()\u0429\u0419")) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, &advance) != 0) continue;
    extents.above = std::max(extents.above, maxY);
    extents.below = std::max(extents.below, -minY);
  }
  return extents;
}

// The largest size whose ink fits the cell height; the result's extents. The
// font comes opened at openedSize. The search starts from the proportion
// measured there and then steps, as extents grow almost linearly with the
// size. Every change of size reruns the face's hinting set-up, so the size is
// changed only where a step needs it, and each size is measured once.
Extents FitCellHeight(TTF_Font* font, int cellHeight, int openedSize) {
  int currentSize = openedSize;
  std::map<int, Extents> measured;
  auto extentsAt = [font, &currentSize, &measured](int quarterPixels) {
    if (quarterPixels != currentSize) {
      TTF_SetFontSizeDPI(font, quarterPixels, kQuarterPixelDpi, kQuarterPixelDpi);
      currentSize = quarterPixels;
    }
    auto [entry, isNew] = measured.try_emplace(quarterPixels);
    if (isNew) entry->second = MeasureExtents(font);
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

TTF_Font* OpenFittedFace(const FontRequest& request, int cellHeight, Extents& extents) {
  if (!TtfReady()) return nullptr;
  // Looked up once per face and weight: the cell heights share the file.
  static std::map<std::pair<std::string, FontWeight>, std::optional<FontFile>> files;
  auto [entry, isNew] = files.try_emplace({request.face, request.weight});
  if (isNew) entry->second = FindFontFile(request);
  const std::optional<FontFile>& file = entry->second;
  if (!file) return nullptr;
  const int openedSize = cellHeight * 4;
  TTF_Font* font =
      TTF_OpenFontIndexDPI(file->path.c_str(), openedSize, file->index, kQuarterPixelDpi, kQuarterPixelDpi);
  if (font == nullptr) return nullptr;
  TTF_SetFontHinting(font, kHinting);
  TTF_SetFontKerning(font, 0);  // glyphs are placed one byte at a time
  if (file->syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  extents = FitCellHeight(font, cellHeight, openedSize);
  return font;
}

// As the dialog base unit is derived from a font.
int ComputeAverageCharWidth(const Font::Impl& font) {
  int width = 0;
  for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) {
    width += font.Advance(static_cast<std::uint8_t>(c));
  }
  return (width / 26 + 1) / 2;
}

// Trims a rendered glyph surface to its ink; (originX, originY) is where the
// surface's top-left lies relative to the pen on the cell's top edge.
Glyph GlyphFromSurface(SDL_Surface* surface, int originX, int originY) {
  auto coverageAt = [surface](int x, int y) -> std::uint8_t {
    const auto* row =
        static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
    if (surface->format->BytesPerPixel == 1) return row[x] != 0 ? 255 : 0;
    return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
  };
  int left = surface->w, right = -1, top = surface->h, bottom = -1;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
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

}  // namespace

void TtfFontCloser::operator()(TTF_Font* font) const {
  TTF_CloseFont(font);
}

int Font::Impl::Advance(std::uint8_t byte) const {
  int& advance = advances_[byte];
  if (advance >= 0) return advance;
  if (!ttf) {
    advance = byte < 0x20 ? 0 : std::max(2, (cellHeight + 1) / 2);
    return advance;
  }
  int minX = 0, maxX = 0, minY = 0, maxY = 0, glyphAdvance = 0;
  if (TTF_GlyphMetrics32(ttf.get(), Cp1251ToUnicode(byte), &minX, &maxX, &minY, &maxY, &glyphAdvance) != 0) {
    glyphAdvance = 0;
  }
  advance = std::max(glyphAdvance, 0);
  return advance;
}

const Glyph& Font::Impl::GlyphFor(std::uint8_t byte) const {
  std::unique_ptr<Glyph>& glyph = glyphs_[byte];
  if (!glyph) glyph = std::make_unique<Glyph>(ttf ? Render(byte) : RenderFallbackBox(byte));
  return *glyph;
}

Glyph Font::Impl::Render(std::uint8_t byte) const {
  const char32_t code = Cp1251ToUnicode(byte);
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(ttf.get(), code, &minX, &maxX, &minY, &maxY, &advance) != 0) return {};
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = kAntiAliased ? TTF_RenderGlyph32_Blended(ttf.get(), code, white)
                                      : TTF_RenderGlyph32_Solid(ttf.get(), code, white);
  if (surface == nullptr) return {};
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  // The surface's top row is SDL_ttf's ascent line, or the glyph's top when it rises above it.
  const int surfaceTop = (ascent - faceAscent) - std::max(0, maxY - faceAscent);
  Glyph glyph = GlyphFromSurface(surface, std::min(0, minX), surfaceTop);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return glyph;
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

// ttf may be null: the built-in boxes at the cell height.
std::shared_ptr<const Font> MakeFont(TTF_Font* ttf, Extents extents, int cellHeight) {
  auto impl = std::make_unique<Font::Impl>();
  impl->ttf.reset(ttf);
  impl->cellHeight = cellHeight;
  // What the ink leaves of the cell is internal leading, above the letters.
  impl->ascent = ttf ? cellHeight - extents.below : cellHeight * 4 / 5;
  impl->faceAscent = ttf ? TTF_FontAscent(ttf) : impl->ascent;
  return std::make_shared<const Font>(std::move(impl));
}

}  // namespace

std::shared_ptr<const Font> OpenBuiltInFont(int cellHeight) {
  return MakeFont(nullptr, {}, std::clamp(cellHeight, 1, 512));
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
  Extents extents;
  TTF_Font* ttf = OpenFittedFace(request, cellHeight, extents);
  auto font = MakeFont(ttf, extents, cellHeight);
  opened.emplace(key, font);
  return font;
}

}  // namespace toolkit
