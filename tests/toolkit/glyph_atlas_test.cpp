// SPDX-License-Identifier: MIT
// The glyph atlas made at build time: it holds the program's fonts, draws
// them exactly as FreeType does, and gives way to FreeType once the face
// file it was drawn from has changed or gone.
#if !defined(_WIN32)
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/temporary_folder.h"
#include "toolkit/drawing/canvas.h"
#include "toolkit/drawing/font_internals.h"
#include "toolkit/drawing/font_matching.h"

namespace toolkit {
namespace {

// Builds the request that this atlas entry should answer exactly, so the tests follow whatever
// faces the build put into the table.
FontRequest RequestOf(const AtlasFace& face) {
  return {face.face, face.cellHeight, face.bold ? FontWeight::Bold : FontWeight::Regular};
}

// Every byte on a line of its own, so no glyph is cut by the picture's edge.
Picture DrawEveryByte(std::unique_ptr<Font::Impl> impl) {
  // The font takes over the implementation, so a caller must finish reading its metrics and glyphs
  // before passing it in.
  auto font = std::make_shared<const Font>(std::move(impl));
  const int cellHeight = font->CellHeight();
  Picture picture(400, 16 * cellHeight, Rgb(0, 0, 128));
  Canvas canvas(picture);
  canvas.SetFont(font);
  canvas.SetTextColor(Rgb(202, 202, 255));
  for (int row = 0; row < 16; ++row) {
    std::string line;
    // row * 16 + column runs from 0 to 255. The bytes are appended one at a time because the first
    // is zero, which would end a C string.
    for (int column = 0; column < 16; ++column) line += static_cast<char>(row * 16 + column);
    // The 4 pixels left free on either side give room to glyphs that reach past their origin. The
    // flags keep the ampersand and the line-break bytes from being treated as markup instead of
    // drawn.
    canvas.DrawText(line, {4, row * cellHeight, 392, cellHeight}, kTextNoPrefix | kTextSingleLine);
  }
  return picture;
}

TEST(GlyphAtlasTest, HoldsTheProgramsFontsWhileTheBuildsFileIsThere) {
  // Without a font file at build time there is nothing to expect of the atlas, so the test is
  // skipped, not failed.
  if (!BuildTimeFontFile({"MS Sans Serif", 14, FontWeight::Regular}))
    GTEST_SKIP() << "no font file when built";
  const FontRequest programFonts[] = {{"MS Sans Serif", 15, FontWeight::Bold},
                                      {"MS Sans Serif", 14, FontWeight::Bold},
                                      {"MS Sans Serif", 14, FontWeight::Regular},
                                      {"MS Sans Serif", 13, FontWeight::Regular}};
  for (const FontRequest& request : programFonts) {
    EXPECT_NE(OpenAtlasFace(request, request.cellHeight), nullptr) << request.cellHeight;
    // The lookup alone does not show that the atlas is used; this checks that the ordinary way of
    // opening a font picks it too.
    EXPECT_NE(OpenFont(request)->Internals().atlas, nullptr) << request.cellHeight;
  }
  // Only an exact match counts: neither a height one above the largest held nor an unknown face
  // name may get a near substitute.
  EXPECT_EQ(OpenAtlasFace({"MS Sans Serif", 16, FontWeight::Regular}, 16), nullptr);
  EXPECT_EQ(OpenAtlasFace({"Some Other Face", 14, FontWeight::Regular}, 14), nullptr);
}

TEST(GlyphAtlasTest, DrawsEveryByteAsFreeTypeDoes) {
  if (kAtlasFaceCount == 0) GTEST_SKIP() << "no font file when built";
  for (std::size_t i = 0; i < kAtlasFaceCount; ++i) {
    const FontRequest request = RequestOf(kAtlasFaces[i]);
    std::unique_ptr<Font::Impl> atlas = OpenAtlasFace(request, request.cellHeight);
    std::unique_ptr<Font::Impl> freeType = OpenFreeTypeFace(request, request.cellHeight);
    ASSERT_NE(atlas, nullptr) << i;
    ASSERT_NE(freeType, nullptr) << i;
    // Proves that the second font really comes from FreeType; otherwise the atlas might be
    // compared with itself.
    ASSERT_EQ(freeType->atlas, nullptr);
    EXPECT_EQ(atlas->ascent, freeType->ascent) << i;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int byte = 0; byte < 256; ++byte) {
      const auto b = static_cast<std::uint8_t>(byte);
      EXPECT_EQ(atlas->Advance(b), freeType->Advance(b)) << i << " byte " << byte;
      const Glyph& fromAtlas = atlas->GlyphFor(b);
      const Glyph& drawn = freeType->GlyphFor(b);
      EXPECT_EQ(fromAtlas.left, drawn.left) << i << " byte " << byte;
      EXPECT_EQ(fromAtlas.top, drawn.top) << i << " byte " << byte;
      EXPECT_EQ(fromAtlas.width, drawn.width) << i << " byte " << byte;
      EXPECT_EQ(fromAtlas.height, drawn.height) << i << " byte " << byte;
      // Comparing glyph by glyph first lets a failure name the byte, which the whole-picture
      // comparison below cannot do.
      EXPECT_EQ(fromAtlas.coverage, drawn.coverage) << i << " byte " << byte;
    }
    // Both implementations are moved away here, so this has to stay the last use of them in the
    // loop body.
    EXPECT_TRUE(DrawEveryByte(std::move(atlas)) == DrawEveryByte(std::move(freeType))) << i;
  }
}

// A face file that is not the one the atlas was drawn from, by size or
// modification time, or that is gone, leaves the font to FreeType.
TEST(GlyphAtlasTest, AChangedOrMissingFaceFileLeavesTheFontToFreeType) {
  if (kAtlasFaceCount == 0) GTEST_SKIP() << "no font file when built";
  test_support::TemporaryFolder folder;
  const std::filesystem::path copy = folder.Path() / "face.ttf";
  std::filesystem::copy_file(kAtlasFaces[0].file, copy);
  struct stat status {};
  // The status is read after copying, since the copy can have a modification time of its own; the
  // cases need the values the file has now.
  ASSERT_EQ(::stat(copy.c_str(), &status), 0);
  // The cases hold bare pointers into these strings, so the strings are named variables that
  // outlive the loop; c_str() on a temporary would dangle.
  const std::string copyPath = copy.string(), folderPath = folder.Path().string();
  const std::string missingPath = (folder.Path() / "missing.ttf").string();
  struct Case {
    const char* what;
    const char* file;
    long long size;
    long long seconds;
    long nanoseconds;
    bool used;
  };
  // The recorded values are varied and the file stays as it is, which looks the same to the
  // comparison as a file changed after the atlas was made.
  const Case cases[] = {
      {"the same file", copyPath.c_str(), status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec,
       true},
      {"another size", copyPath.c_str(), status.st_size + 1, status.st_mtim.tv_sec, status.st_mtim.tv_nsec,
       false},
      {"touched since", copyPath.c_str(), status.st_size, status.st_mtim.tv_sec - 1, status.st_mtim.tv_nsec,
       false},
      {"touched within the second", copyPath.c_str(), status.st_size, status.st_mtim.tv_sec,
       (status.st_mtim.tv_nsec + 1) % 1000000000, false},
      {"gone", missingPath.c_str(), status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec, false},
      {"a folder now", folderPath.c_str(), 0, 0, 0, false},
  };
  const FontRequest request = RequestOf(kAtlasFaces[0]);
  for (const Case& c : cases) {
    // Name, height and weight stay those of the request, so only the file's path, size and time
    // can decide whether the entry is used.
    AtlasFace face = kAtlasFaces[0];
    face.file = c.file, face.fileSize = c.size;
    face.fileModifiedSeconds = c.seconds, face.fileModifiedNanoseconds = c.nanoseconds;
    // A table of just this one entry keeps the real faces from answering in its place.
    EXPECT_EQ(FindAtlasFace(&face, 1, request, request.cellHeight) != nullptr, c.used) << c.what;
  }
}

}  // namespace
}  // namespace toolkit
#endif
