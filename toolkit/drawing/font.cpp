// SPDX-License-Identifier: MIT
// Fonts, whatever engine draws them: the per-byte caches of advances and
// glyphs, the built-in face of boxes, the metrics the widgets ask for, and
// one font per face, height and weight for the whole program.
#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

#include "toolkit/drawing/font_internals.h"

namespace toolkit {

namespace {

// As the dialog base unit is derived from a font.
int ComputeAverageCharWidth(const Font::Impl& font) {
  int width = 0;
  for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) {
    width += font.Advance(static_cast<std::uint8_t>(c));
  }
  // There are 52 letters, so dividing by 26 gives twice the average, and the final halving rounds
  // to the nearest pixel: a sum of 390 gives 15, then (15 + 1) / 2 = 8.
  return (width / 26 + 1) / 2;
}

}  // namespace

Glyph GlyphFromCoverage(const std::vector<std::uint8_t>& bitmap, int width, int height, int originX,
                        int originY) {
  auto coverageAt = [&bitmap, width](int x, int y) {
    return bitmap[static_cast<std::size_t>(y) * width + x];
  };
  // The box starts inside out, so the first inked pixel sets all four edges; right stays -1 when
  // there is no ink.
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
  // With an origin of -14, ink that starts in column 16 lands 2 pixels right of the pen.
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

int Font::Impl::Advance(std::uint8_t byte) const {
#if !defined(_WIN32)
  if (atlas != nullptr) return atlas->advances[byte];
#endif
  int& advance = advances_[byte];
  // Negative marks a byte not measured yet. Both engines clamp their advances to zero or more, so
  // a zero advance is cached too. Without a face, a 14-pixel cell gives 7 pixels per character,
  // and control bytes take no room.
  if (advance < 0)
    advance = HasFace() ? FaceAdvance(byte) : byte < 0x20 ? 0 : std::max(2, (cellHeight + 1) / 2);
  return advance;
}

// A filled slot is never replaced, so the returned reference stays valid as long as the font does.
const Glyph& Font::Impl::GlyphFor(std::uint8_t byte) const {
  std::unique_ptr<Glyph>& glyph = glyphs_[byte];
  if (!glyph) {
#if !defined(_WIN32)
    if (atlas != nullptr) glyph = std::make_unique<Glyph>(GlyphFromAtlas(*atlas, byte));
#endif
    if (!glyph) glyph = std::make_unique<Glyph>(HasFace() ? Render(byte) : RenderFallbackBox(byte));
  }
  return *glyph;
}

// The built-in face: an outlined box per visible character.
Glyph Font::Impl::RenderFallbackBox(std::uint8_t byte) const {
  Glyph glyph;
  if (byte <= 0x20 || byte == 0xA0) return glyph;
  // One pixel less than the advance keeps neighbouring boxes apart. A 14-pixel cell has ascent 11,
  // so its box is 6 wide and 9 high, from row 2 down to the baseline.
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
// Defined here because Impl is incomplete in font.h, and unique_ptr needs the full type to delete
// it.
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

std::shared_ptr<const Font> OpenBuiltInFont(int cellHeight) {
  auto impl = std::make_unique<Font::Impl>();
  impl->cellHeight = std::clamp(cellHeight, 1, 512);
  impl->ascent = impl->cellHeight * 4 / 5;
  return std::make_shared<const Font>(std::move(impl));
}

std::shared_ptr<const Font> OpenFont(const FontRequest& request) {
  using Key = std::tuple<std::string, int, FontWeight>;
  static std::mutex guard;
  static std::map<Key, std::shared_ptr<const Font>> opened;
  // Clamped before the key is built, so heights 0 and 1 share one entry.
  const int cellHeight = std::clamp(request.cellHeight, 1, 512);
  // Held while the face is opened, so two callers with the same request cannot both open it.
  std::lock_guard<std::mutex> lock(guard);
  Key key{request.face, cellHeight, request.weight};
  auto found = opened.find(key);
  if (found != opened.end()) return found->second;
  std::unique_ptr<Font::Impl> face = OpenEngineFace(request, cellHeight);
  auto font = face ? std::make_shared<const Font>(std::move(face)) : OpenBuiltInFont(cellHeight);
  // The fallback is stored under the requested key as well, so a face that failed to open is not
  // tried again. Entries are never removed.
  opened.emplace(key, font);
  return font;
}

}  // namespace toolkit
