// SPDX-License-Identifier: MIT
// What a font keeps behind its interface: the face opened by the platform's
// text engine (FreeType on Linux, GDI on Windows; none for the built-in
// fallback), its metrics, and each byte's glyph, rendered once as a coverage
// mask the canvas blends in any colour. font.cpp holds what every engine
// shares; font_freetype.cpp and font_gdi.cpp each hold one engine.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/drawing/font.h"

#if defined(_WIN32)
namespace toolkit {
struct GdiFace;  // the GDI font and the memory bitmap its glyphs are drawn into
}
#else
#include "toolkit/drawing/face_file.h"
#include "toolkit/drawing/glyph_atlas.h"
#endif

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
#if defined(_WIN32)
  std::shared_ptr<const GdiFace> gdi;  // null: the built-in boxes
  bool HasFace() const {
    return gdi != nullptr;
  }
#else
  std::shared_ptr<const FaceFile> file;  // holds the mapping the face reads
  FaceHolder face;                       // null: the built-in boxes
  int boldening = 0;                     // pixels of synthetic bold; 0 for a real bold face
  const AtlasFace* atlas = nullptr;      // set: every answer comes from the build's atlas
  bool HasFace() const {
    return face != nullptr || atlas != nullptr;
  }
#endif
  int cellHeight = 0;
  int ascent = 0;                     // baseline below the cell's top
  mutable int averageCharWidth = -1;  // measured on first use: only lists with tab stops ask

  int Advance(std::uint8_t byte) const;
  const Glyph& GlyphFor(std::uint8_t byte) const;

 private:
  // The engine's own answers, for a font with a face.
  int FaceAdvance(std::uint8_t byte) const;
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

// The engine's face for the request at the cell height, with its metrics;
// null when the engine has none, and the font falls back to the built-in boxes.
// On Linux: the build's glyph atlas where it holds the request, else FreeType.
std::unique_ptr<Font::Impl> OpenEngineFace(const FontRequest& request, int cellHeight);

#if !defined(_WIN32)
// The atlas face's glyph of the byte.
Glyph GlyphFromAtlas(const AtlasFace& face, std::uint8_t byte);
// FreeType's face for the request, never the atlas (what the atlas is made from).
std::unique_ptr<Font::Impl> OpenFreeTypeFace(const FontRequest& request, int cellHeight);
// The atlas's face for the request, while the build's face file is unchanged; else null.
std::unique_ptr<Font::Impl> OpenAtlasFace(const FontRequest& request, int cellHeight);
#endif

// Trims a rendered 8-bit coverage bitmap to its ink; (originX, originY) is
// where the bitmap's top-left lies relative to the pen on the cell's top edge.
Glyph GlyphFromCoverage(const std::vector<std::uint8_t>& bitmap, int width, int height, int originX,
                        int originY);

// The built-in face that OpenFont falls back to when the system has no usable
// font file: an outlined box per visible character. Not shared.
std::shared_ptr<const Font> OpenBuiltInFont(int cellHeight);

}  // namespace toolkit
