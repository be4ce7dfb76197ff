// SPDX-License-Identifier: MIT
// The glyph atlas: every glyph of the program's own fonts, drawn by FreeType
// when the program was built (tools/glyph_atlas_maker.cpp) from the face
// file the build found. The window's text is Windows-1251, so a font's
// glyphs are its 256 bytes. At run time the atlas answers for a font while
// the face file it was drawn from is unchanged (size and modification time
// as recorded), with no FreeType and no font file opened; for any other
// request, or once the file has changed or gone, FreeType draws.
#pragma once

#include <cstddef>
#include <cstdint>

namespace toolkit {

struct FontRequest;

// A glyph's ink box relative to the pen on the cell's top edge, and where its
// coverage (width * height bytes, row after row) starts in the face's coverage.
struct AtlasGlyphPlace {
  std::int16_t left;
  std::int16_t top;
  std::uint8_t width;
  std::uint8_t height;
  std::uint32_t offset;
};

struct AtlasFace {
  const char* face;  // the requested face name
  int cellHeight;
  bool bold;
  int ascent;
  const char* file;  // the face file the glyphs were drawn from, and its identity then
  long long fileSize;
  long long fileModifiedSeconds;
  long fileModifiedNanoseconds;
  std::int16_t advances[256];
  AtlasGlyphPlace glyphs[256];
  const std::uint8_t* coverage;
};

// The build's atlas (generated); empty where the build found no face file.
extern const AtlasFace* const kAtlasFaces;
extern const std::size_t kAtlasFaceCount;

// True while the face's file has the size and modification time recorded.
bool AtlasFileUnchanged(const AtlasFace& face);

// The face of the table for the request at the cell height whose file is
// unchanged; null when there is none.
const AtlasFace* FindAtlasFace(const AtlasFace* faces, std::size_t count, const FontRequest& request,
                               int cellHeight);

}  // namespace toolkit
