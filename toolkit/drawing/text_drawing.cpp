// SPDX-License-Identifier: MIT
// Text on the canvas as the classic desktop's DrawText lays it out: lines broken at
// CR/LF unless single-line, "&" prefixes, TAB stops, an opaque or transparent
// background, and each glyph's coverage blended over what lies beneath.
#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "toolkit/drawing/canvas.h"
#include "toolkit/drawing/font_internals.h"

namespace toolkit {

namespace {

struct PlacedByte {
  std::uint8_t byte;
  int x;  // pen position from the start of the line
  bool underlined;
};

struct LineLayout {
  std::vector<PlacedByte> bytes;
  int width = 0;
};

// Past the given stops, TAB moves to the next multiple of eight average
// character widths.
int NextTabStop(int x, const std::vector<int>& tabStops, int averageCharWidth) {
  for (int stop : tabStops) {
    if (stop > x) return stop;
  }
  const int interval = std::max(1, 8 * averageCharWidth);
  return (x / interval + 1) * interval;
}

LineLayout LayOutLine(std::string_view line, const Font& font, unsigned flags,
                      const std::vector<int>& tabStops) {
  const Font::Impl& face = font.Internals();
  const bool prefixes = (flags & kTextNoPrefix) == 0;
  LineLayout layout;
  int x = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    auto byte = static_cast<std::uint8_t>(line[i]);
    bool underlined = false;
    // "&&" is one "&"; "&x" underlines x; a lone "&" at the end shows itself.
    if (prefixes && byte == '&' && i + 1 < line.size()) {
      byte = static_cast<std::uint8_t>(line[++i]);
      underlined = byte != '&';
    }
    if (byte == '\t' && (flags & kTextExpandTabs) != 0) {
      x = NextTabStop(x, tabStops, font.AverageCharWidth());
      continue;
    }
    layout.bytes.push_back({byte, x, underlined});
    x += face.Advance(byte);
  }
  layout.width = x;
  return layout;
}

std::vector<std::string_view> SplitLines(std::string_view text, unsigned flags) {
  std::vector<std::string_view> lines;
  if ((flags & kTextSingleLine) != 0) {
    lines.push_back(text);
    return lines;
  }
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// Each channel (over * coverage + under * (255 - coverage) + 127) / 255,
// red and blue side by side in one word's 16-bit halves, and the division
// by 255 as (v + 1 + (v >> 8)) >> 8, which is exact for every v these sums
// reach (at most 255 * 255 + 127).
inline std::uint32_t Blend(std::uint32_t under, std::uint32_t over, unsigned coverage) {
  const unsigned rest = 255 - coverage;
  std::uint32_t redBlue = (over & 0xFF00FFu) * coverage + (under & 0xFF00FFu) * rest + 0x7F007Fu;
  redBlue = ((redBlue + 0x10001u + ((redBlue >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  std::uint32_t green = (((over >> 8) & 0xFFu) * coverage + ((under >> 8) & 0xFFu) * rest + 127u);
  green = ((green + 1 + (green >> 8)) >> 8) & 0xFFu;
  return redBlue | (green << 8);
}

// One row of a glyph over the picture: a pixel of no coverage stays as it
// was, one of full coverage becomes the ink (the blend gives the ink
// there), every other the blend. Where SSE2 is there, four pixels at a time,
// each channel in a 16-bit lane with the same sums and shifts.
void BlendRow(std::uint32_t* row, const std::uint8_t* coverage, int count, std::uint32_t ink) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i ink16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(ink)), zero);
  const __m128i full = _mm_set1_epi16(255);
  const __m128i half = _mm_set1_epi16(127);
  const __m128i one = _mm_set1_epi16(1);
  const __m128i colours = _mm_set1_epi32(0x00FFFFFF);
  const auto blend = [&](__m128i under, __m128i cover) {
    const __m128i sum = _mm_add_epi16(
        _mm_add_epi16(_mm_mullo_epi16(ink16, cover), _mm_mullo_epi16(under, _mm_sub_epi16(full, cover))),
        half);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(sum, one), _mm_srli_epi16(sum, 8)), 8);
  };
  for (; x + 4 <= count; x += 4) {
    std::uint32_t four = 0;
    std::memcpy(&four, coverage + x, sizeof four);
    if (four == 0) continue;
    // Each pixel's coverage in all four bytes of its word.
    __m128i cover = _mm_cvtsi32_si128(static_cast<int>(four));
    cover = _mm_unpacklo_epi8(cover, cover);
    cover = _mm_unpacklo_epi16(cover, cover);
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const __m128i blended =
        _mm_and_si128(_mm_packus_epi16(blend(_mm_unpacklo_epi8(under, zero), _mm_unpacklo_epi8(cover, zero)),
                                       blend(_mm_unpackhi_epi8(under, zero), _mm_unpackhi_epi8(cover, zero))),
                      colours);
    const __m128i untouched = _mm_cmpeq_epi32(cover, zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                     _mm_or_si128(_mm_and_si128(untouched, under), _mm_andnot_si128(untouched, blended)));
  }
#endif
  for (; x < count; ++x) {
    const unsigned alpha = coverage[x];
    if (alpha == 255) {
      row[x] = ink;
    } else if (alpha != 0) {
      row[x] = Blend(row[x], ink, alpha);
    }
  }
}

}  // namespace

void Canvas::DrawText(std::string_view cp1251, Rect rect, unsigned flags, const std::vector<int>& tabStops) {
  std::shared_ptr<const Font> font = font_ ? font_ : OpenFont(FontRequest{});
  const Font::Impl& face = font->Internals();
  const int cellHeight = font->CellHeight();

  const Rect savedClip = clip_;
  if ((flags & kTextNoClip) == 0) clip_ = clip_.Intersect(rect);

  int top = rect.y;
  if ((flags & kTextSingleLine) != 0 && (flags & kTextVerticalCentre) != 0) {
    top = rect.y + (rect.height - cellHeight) / 2;
  }
  const std::uint32_t ink = PackColor(textColor_);
  for (std::string_view line : SplitLines(cp1251, flags)) {
    // Glyphs are rendered only where they can show: not for a line above or
    // below the clip, nor past its right edge (no glyph's ink starts a whole
    // cell left of its pen position).
    if (top >= clip_.Bottom() || top + cellHeight <= clip_.y) {
      top += cellHeight;
      continue;
    }
    LineLayout layout = LayOutLine(line, *font, flags, tabStops);
    if (backgroundMode_ == BackgroundMode::Opaque) {
      FillRect({rect.x, top, layout.width, cellHeight}, textBackground_);
    }
    for (const PlacedByte& placed : layout.bytes) {
      if (rect.x + placed.x - cellHeight >= clip_.Right()) break;
      const Glyph& glyph = face.GlyphFor(placed.byte);
      const Rect inkBox{rect.x + placed.x + glyph.left, top + glyph.top, glyph.width, glyph.height};
      const Rect area = inkBox.Intersect(clip_);
      for (int y = area.y; y < area.Bottom(); ++y) {
        const std::uint8_t* coverage = glyph.coverage.data() +
                                       static_cast<std::size_t>(y - inkBox.y) * glyph.width +
                                       (area.x - inkBox.x);
        BlendRow(RowAt(y) + area.x, coverage, area.width, ink);
      }
      if (placed.underlined) {
        const int underlineRow = top + std::min(face.ascent + 1, cellHeight - 1);
        FillRect({rect.x + placed.x, underlineRow, face.Advance(placed.byte), 1}, textColor_);
      }
    }
    top += cellHeight;
  }
  clip_ = savedClip;
}

}  // namespace toolkit
