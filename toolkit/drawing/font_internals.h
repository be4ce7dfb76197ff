// What a font keeps behind its interface: the opened FreeType face (or none,
// for the built-in fallback), its metrics, and each byte's glyph, rendered
// once as a coverage mask the canvas blends in any colour.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/drawing/face_file.h"
#include "toolkit/drawing/font.h"

namespace toolkit {

// A glyph's ink as coverage 0..255, placed relative to the pen position on
// the top edge of the cell.
struct Glyph {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;  // width * height, row after row
};

struct Font::Impl {
  std::shared_ptr<const FaceFile> file;  // holds the mapping the face reads
  FaceHolder face;                       // null: the built-in boxes
  int boldening = 0;                     // pixels of synthetic bold; 0 for a real bold face
  int cellHeight = 0;
  int ascent = 0;                     // baseline below the cell's top
  mutable int averageCharWidth = -1;  // measured on first use: only lists with tab stops ask

  int Advance(std::uint8_t byte) const;
  const Glyph& GlyphFor(std::uint8_t byte) const;

 private:
  Glyph Render(std::uint8_t byte) const;
  Glyph RenderFallbackBox(std::uint8_t byte) const;

  // Filled on first use; the font is only ever used from the UI thread.
  mutable std::array<int, 256> advances_ = MakeUnknownAdvances();
  mutable std::array<std::unique_ptr<Glyph>, 256> glyphs_;

  static std::array<int, 256> MakeUnknownAdvances() {
    std::array<int, 256> unknown{};
    unknown.fill(-1);
    return unknown;
  }
};

// The built-in face that OpenFont falls back to when the system has no usable
// font file: an outlined box per visible character. Not shared.
std::shared_ptr<const Font> OpenBuiltInFont(int cellHeight);

}  // namespace toolkit
