// SPDX-License-Identifier: MIT
// Fonts from the build's glyph atlas, and the choice between the atlas and
// FreeType for each font the program opens.
#include "toolkit/drawing/glyph_atlas.h"

#include <sys/stat.h>

#include <cstring>

#include "toolkit/drawing/font_internals.h"

namespace toolkit {

// Decides for each font whether glyphs drawn at build time can serve or FreeType must open the
// face. OpenEngineFace tries OpenAtlasFace first, which asks FindAtlasFace for a table entry whose
// recorded file still matches on disk. A null from either falls through to OpenFreeTypeFace, so a
// missing or stale entry is no error.
bool AtlasFileUnchanged(const AtlasFace& face) {
  struct stat status {};
  // stat follows symbolic links, so a linked font is judged by the file the link leads to.
  if (::stat(face.file, &status) != 0 || !S_ISREG(status.st_mode)) return false;
  return status.st_size == face.fileSize && status.st_mtim.tv_sec == face.fileModifiedSeconds &&
         status.st_mtim.tv_nsec == face.fileModifiedNanoseconds;
}

const AtlasFace* FindAtlasFace(const AtlasFace* faces, std::size_t count, const FontRequest& request,
                               int cellHeight) {
  for (std::size_t i = 0; i < count; ++i) {
    const AtlasFace& face = faces[i];
    if (face.cellHeight != cellHeight || face.bold != (request.weight == FontWeight::Bold) ||
        request.face != face.face)
      continue;
    // The first entry that matches settles the search: if its file has changed the answer is null,
    // and later entries are not tried.
    return AtlasFileUnchanged(face) ? &face : nullptr;
  }
  return nullptr;
}

Glyph GlyphFromAtlas(const AtlasFace& face, std::uint8_t byte) {
  const AtlasGlyphPlace& place = face.glyphs[byte];
  Glyph glyph;
  // A place without ink gives the default glyph, and its offset is not read.
  if (place.width == 0 || place.height == 0) return glyph;
  glyph.left = place.left;
  glyph.top = place.top;
  glyph.width = place.width;
  glyph.height = place.height;
  const std::uint8_t* start = face.coverage + place.offset;
  glyph.coverage.assign(start, start + static_cast<std::size_t>(place.width) * place.height);
  return glyph;
}

std::unique_ptr<Font::Impl> OpenAtlasFace(const FontRequest& request, int cellHeight) {
  const AtlasFace* face = FindAtlasFace(kAtlasFaces, kAtlasFaceCount, request, cellHeight);
  if (face == nullptr) return nullptr;
  auto impl = std::make_unique<Font::Impl>();
  impl->cellHeight = cellHeight;
  impl->ascent = face->ascent;
  // Only a pointer to the table's entry is kept, so the entry must outlive the font.
  impl->atlas = face;
  return impl;
}

std::unique_ptr<Font::Impl> OpenEngineFace(const FontRequest& request, int cellHeight) {
  if (std::unique_ptr<Font::Impl> atlas = OpenAtlasFace(request, cellHeight)) return atlas;
  return OpenFreeTypeFace(request, cellHeight);
}

}  // namespace toolkit
