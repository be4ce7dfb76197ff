// SPDX-License-Identifier: MIT
// Writes the glyph atlas (toolkit/drawing/glyph_atlas.h) as C++ source:
//   glyph_atlas_maker OUTPUT FACE:CELL_HEIGHT:regular|bold...
// Each font is drawn by FreeType from the face file the build found for it,
// exactly as the program would draw it, with the file's size and
// modification time. A font whose build-time file is missing is left out:
// the program draws it with FreeType.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "toolkit/drawing/font_internals.h"
#include "toolkit/drawing/font_matching.h"

namespace toolkit {
// The maker draws with FreeType alone: it has no atlas of its own.
extern const AtlasFace* const kAtlasFaces = nullptr;
extern const std::size_t kAtlasFaceCount = 0;
}  // namespace toolkit

namespace {

using toolkit::FontRequest;
using toolkit::FontWeight;

bool ParseFont(const std::string& text, FontRequest& request) {
  const std::size_t weightAt = text.rfind(':');
  const std::size_t heightAt = weightAt == std::string::npos ? weightAt : text.rfind(':', weightAt - 1);
  if (heightAt == std::string::npos) return false;
  request.face = text.substr(0, heightAt);
  request.cellHeight = std::stoi(text.substr(heightAt + 1, weightAt - heightAt - 1));
  const std::string weight = text.substr(weightAt + 1);
  if (weight != "regular" && weight != "bold") return false;
  request.weight = weight == "bold" ? FontWeight::Bold : FontWeight::Regular;
  return true;
}

std::string CString(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// One face's definitions, named by its index; false when it cannot be made.
bool WriteFace(std::ostream& out, int index, const FontRequest& request, std::string& entry) {
  const std::optional<toolkit::FontFile> file = toolkit::BuildTimeFontFile(request);
  struct stat status {};
  if (!file || ::stat(file->path.c_str(), &status) != 0 || !toolkit::FaceFile::Open(file->path)) return false;
  const std::unique_ptr<toolkit::Font::Impl> font = toolkit::OpenFreeTypeFace(request, request.cellHeight);
  if (!font || font->atlas != nullptr) return false;
  std::vector<std::uint8_t> coverage;
  std::ostringstream places, advances;
  for (int byte = 0; byte < 256; ++byte) {
    const toolkit::Glyph& glyph = font->GlyphFor(static_cast<std::uint8_t>(byte));
    if (glyph.width > 255 || glyph.height > 255) return false;
    places << "{" << glyph.left << "," << glyph.top << "," << glyph.width << "," << glyph.height << ","
           << coverage.size() << "},";
    coverage.insert(coverage.end(), glyph.coverage.begin(), glyph.coverage.end());
    advances << font->Advance(static_cast<std::uint8_t>(byte)) << ",";
    if (byte % 16 == 15) places << "\n", advances << "\n";
  }
  out << "const std::uint8_t coverage" << index << "[] = {";
  for (std::size_t i = 0; i < coverage.size(); ++i) out << (i % 24 == 0 ? "\n" : "") << int(coverage[i]) << ",";
  out << "0};\n\n";
  std::ostringstream face;
  face << "{" << CString(request.face) << ", " << request.cellHeight << ", "
       << (request.weight == FontWeight::Bold ? "true" : "false") << ", " << font->ascent << ",\n "
       << CString(file->path) << ", " << status.st_size << ", " << status.st_mtim.tv_sec << ", "
       << status.st_mtim.tv_nsec << ",\n {" << advances.str() << "},\n {" << places.str() << "},\n coverage"
       << index << "}";
  entry = face.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: glyph_atlas_maker OUTPUT FACE:CELL_HEIGHT:regular|bold...\n");
    return 2;
  }
  std::ostringstream out;
  out << "// Written by tools/glyph_atlas_maker.cpp when the program was built; do not edit.\n"
         "#include \"toolkit/drawing/glyph_atlas.h\"\n\nnamespace toolkit {\nnamespace {\n\n";
  std::vector<std::string> entries;
  for (int i = 2; i < argc; ++i) {
    FontRequest request;
    if (!ParseFont(argv[i], request)) {
      std::fprintf(stderr, "glyph_atlas_maker: not FACE:CELL_HEIGHT:regular|bold: %s\n", argv[i]);
      return 2;
    }
    std::string entry;
    if (WriteFace(out, static_cast<int>(entries.size()), request, entry))
      entries.push_back(entry);
    else
      std::fprintf(stderr, "glyph_atlas_maker: %s is left to FreeType (no face file when built)\n", argv[i]);
  }
  if (entries.empty()) {
    out << "}  // namespace\n\nextern const AtlasFace* const kAtlasFaces = nullptr;\n";
  } else {
    out << "const AtlasFace faces[] = {\n";
    for (const std::string& entry : entries) out << entry << ",\n";
    out << "};\n\n}  // namespace\n\nextern const AtlasFace* const kAtlasFaces = faces;\n";
  }
  out << "extern const std::size_t kAtlasFaceCount = " << entries.size() << ";\n\n}  // namespace toolkit\n";
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << out.str();
  return file.good() ? 0 : 1;
}
