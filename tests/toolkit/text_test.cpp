// SPDX-License-Identifier: MIT
// Windows-1251 text: font metrics, and the layout rules
// of text drawing (prefixes, tab stops, clipping, background modes, lines),
// checked on pictures against the same text drawn in a simpler way.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/temporary_folder.h"
#include "toolkit/drawing/canvas.h"
#include "toolkit/drawing/font_internals.h"
#if !defined(_WIN32)
#include "toolkit/drawing/face_file.h"
#include "toolkit/drawing/font_matching.h"
#endif

namespace toolkit {
namespace {

constexpr Color kBackground = Rgb(33, 123, 126);
constexpr Color kText = Rgb(159, 207, 255);

FontRequest ListFont() {
  return {"MS Sans Serif", 14, FontWeight::Regular};
}

TEST(FontTest, MetricsFitTheRequestedCell) {
  for (int cellHeight : {14, 15}) {
    for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
      auto font = OpenFont({"MS Sans Serif", cellHeight, weight});
      ASSERT_NE(font, nullptr);
      EXPECT_LE(font->CellHeight(), cellHeight);
      EXPECT_GE(font->CellHeight(), cellHeight - 1);
      EXPECT_GT(font->Ascent(), cellHeight / 2);
      EXPECT_LT(font->Ascent(), font->CellHeight());
      EXPECT_GE(font->AverageCharWidth(), 4);
      EXPECT_LE(font->AverageCharWidth(), 10);
    }
  }
}

// At the program's sizes the fitting fills the cell exactly and every
// character's ink stays inside it.
TEST(FontTest, EveryGlyphFitsTheCellAtTheProgramsSizes) {
  for (int cellHeight : {14, 15}) {
    for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
      SCOPED_TRACE(testing::Message() << cellHeight << (weight == FontWeight::Bold ? " bold" : ""));
      auto font = OpenFont({"MS Sans Serif", cellHeight, weight});
      EXPECT_EQ(font->CellHeight(), cellHeight);
      for (int byte = 0x21; byte < 0x100; ++byte) {
        const Glyph& glyph = font->Internals().GlyphFor(static_cast<std::uint8_t>(byte));
        if (glyph.height == 0) continue;
        EXPECT_GE(glyph.top, 0) << byte;
        EXPECT_LE(glyph.top + glyph.height, cellHeight) << byte;
        EXPECT_EQ(glyph.coverage.size(), static_cast<std::size_t>(glyph.width) * glyph.height) << byte;
      }
    }
  }
}

// Bytes that show no ink: NUL, the spaces, and the soft hyphen, which only
// marks where a word may break and keeps the hyphen's width.
TEST(FontTest, InvisibleBytesDrawNoInk) {
  auto font = OpenFont(ListFont());
  for (std::uint8_t byte : {0x00, 0x20, 0xA0, 0xAD}) {
    const Glyph& glyph = font->Internals().GlyphFor(byte);
    EXPECT_EQ(glyph.width * glyph.height, 0) << int{byte};
  }
  EXPECT_GT(font->Internals().GlyphFor('-').width, 0);
  EXPECT_EQ(font->TextWidth("\xad"), font->TextWidth("-"));
  EXPECT_GT(font->TextWidth(" "), 0);
}

TEST(FontTest, FontsAreSharedAndTextWidthsAdd) {
  auto font = OpenFont(ListFont());
  EXPECT_EQ(OpenFont(ListFont()), font);
  auto bold = OpenFont({"MS Sans Serif", 14, FontWeight::Bold});
  EXPECT_NE(bold, font);
  EXPECT_EQ(font->TextWidth(""), 0);
  EXPECT_GT(font->TextWidth("W"), font->TextWidth("i"));
  EXPECT_EQ(font->TextWidth("Wi\xc4"), font->TextWidth("W") + font->TextWidth("i") + font->TextWidth("\xc4"));
  EXPECT_GE(bold->TextWidth("Orlimet"), font->TextWidth("Orlimet"));
  EXPECT_NE(OpenFont({"No Such Face At All", 14, FontWeight::Regular}), nullptr);
}

TEST(FontTest, BuiltInFaceDrawsBoxesInTheCell) {
  auto font = OpenBuiltInFont(14);
  EXPECT_EQ(font->CellHeight(), 14);
  EXPECT_EQ(font->TextWidth("ab"), 2 * font->TextWidth("a"));
  EXPECT_GT(font->AverageCharWidth(), 0);
  Picture picture(40, 20, kBackground);
  Canvas canvas(picture);
  canvas.SetFont(font);
  canvas.SetTextColor(kText);
  canvas.SetBackgroundMode(BackgroundMode::Transparent);
  canvas.DrawText("\xc4 x", {2, 3, 40, 20}, kTextNoPrefix);
  int inked = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      Color c = picture.PixelAt(x, y);
      if (c == kBackground) continue;
      ++inked;
      EXPECT_EQ(c, kText);
      EXPECT_TRUE(y >= 3 && y < 3 + 14) << y;
    }
  }
  EXPECT_GT(inked, 0);
}

#if !defined(_WIN32)
// The FreeType engine's font files. Linux only: the Windows build draws
// through GDI, which finds its face itself.

// The font file the program would use, as fontconfig answers now.
std::optional<FontFile> SystemFontFile() {
  return FindFontFile(ListFont());
}

TEST(FaceFileTest, OnlyReadableFontFilesOpenAsFaces) {
  const std::optional<FontFile> font = SystemFontFile();
  if (!font) GTEST_SKIP() << "no font on this system";
  test_support::TemporaryFolder folder;
  const std::string empty = (folder.Path() / "empty.ttf").string();
  const std::string text = (folder.Path() / "text.ttf").string();
  std::ofstream(empty).close();
  std::ofstream(text) << "no font here";
  struct Case {
    std::string path;
    bool opens;
    bool hasFace;
  };
  const Case cases[] = {
      {font->path, true, true},
      {text, true, false},
      {empty, false, false},
      {folder.Path().string(), false, false},
      {(folder.Path() / "missing.ttf").string(), false, false},
  };
  for (const Case& c : cases) {
    std::shared_ptr<const FaceFile> file = FaceFile::Open(c.path);
    EXPECT_EQ(file != nullptr, c.opens) << c.path;
    if (file) {
      EXPECT_EQ(file->NewFace(font->index) != nullptr, c.hasFace) << c.path;
    }
  }
  EXPECT_EQ(FaceFile::Open(font->path)->NewFace(999), nullptr);  // no such face in the file
}

// The build's file is opened directly; fontconfig is asked only when there
// is none or it has gone, and its answer is opened instead.
TEST(FaceFileTest, FontconfigIsAskedOnlyWhenTheBuildsFileIsGone) {
  const std::optional<FontFile> font = SystemFontFile();
  if (!font) GTEST_SKIP() << "no font on this system";
  const FontFile gone{"/nonexistent/orlimet/face.ttf", 0, false};
  const FontFile goneBold{"/nonexistent/orlimet/bold.ttf", 0, true};
  struct Case {
    const char* what;
    std::optional<FontFile> buildTime;
    std::optional<FontFile> answer;
    bool asked;
    bool opened;
    bool syntheticBold;
  };
  const Case cases[] = {
      {"the build's file", *font, gone, false, true, false},
      {"the build's file gone", gone, *font, true, true, false},
      {"no file from the build", std::nullopt, *font, true, true, false},
      {"fontconfig's answer is what counts", goneBold, *font, true, true, false},
      {"fontconfig knows none", gone, std::nullopt, true, false, false},
      {"both gone", gone, gone, true, false, false},
  };
  for (const Case& c : cases) {
    int asked = 0;
    OpenedFontFile opened = OpenFontFile(c.buildTime, [&] {
      ++asked;
      return c.answer;
    });
    EXPECT_EQ(asked, c.asked ? 1 : 0) << c.what;
    EXPECT_EQ(opened.file != nullptr, c.opened) << c.what;
    if (c.opened) {
      EXPECT_EQ(opened.description.path, font->path) << c.what;
      EXPECT_EQ(opened.description.syntheticBold, c.syntheticBold) << c.what;
    }
  }
}

// The build recorded a file for the program's face at both weights, and only
// for that face; fontconfig at run time agrees on it.
TEST(FaceFileTest, TheBuildRecordedTheProgramsFontFiles) {
  EXPECT_FALSE(BuildTimeFontFile({"No Such Face At All", 14, FontWeight::Regular}).has_value());
  for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
    const FontRequest request{"MS Sans Serif", 14, weight};
    const std::optional<FontFile> built = BuildTimeFontFile(request);
    const std::optional<FontFile> asked = FindFontFile(request);
    if (!built || !asked) GTEST_SKIP() << "no font file when built or now";
    EXPECT_EQ(built->path, asked->path);
    EXPECT_EQ(built->index, asked->index);
    EXPECT_EQ(built->syntheticBold, asked->syntheticBold);
    EXPECT_NE(FaceFile::Open(built->path), nullptr);
  }
}

#endif

struct TextSetup {
  BackgroundMode mode = BackgroundMode::Transparent;
  Rect clip{0, 0, 200, 60};
};

Picture Render(std::string_view text, Rect rect, unsigned flags, const std::vector<int>& tabStops = {},
               TextSetup setup = {}) {
  Picture picture(200, 60, kBackground);
  Canvas canvas(picture);
  canvas.SetClip(setup.clip);
  canvas.SetFont(OpenFont(ListFont()));
  canvas.SetTextColor(kText);
  canvas.SetTextBackground(Rgb(255, 255, 255));
  canvas.SetBackgroundMode(setup.mode);
  canvas.DrawText(text, rect, flags, tabStops);
  return picture;
}

// The bounding box of every pixel that is not the background.
Rect InkBounds(const Picture& picture) {
  int left = picture.Width(), top = picture.Height(), right = -1, bottom = -1;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (picture.PixelAt(x, y) == kBackground) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  return Rect::FromEdges(left, top, right + 1, bottom + 1);
}

const Rect kLine{10, 5, 180, 20};

TEST(TextTest, TransparentTextOnlyBlendsTextColourOverTheBackground) {
  Picture picture = Render("Day of the Byte", kLine, kTextNoPrefix);
  Rect ink = InkBounds(picture);
  ASSERT_FALSE(ink.Empty());
  EXPECT_GE(ink.x, kLine.x);
  EXPECT_GE(ink.y, kLine.y);
  EXPECT_LE(ink.Bottom(), kLine.y + OpenFont(ListFont())->CellHeight());
  bool fullInk = false;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      Color c = picture.PixelAt(x, y);
      fullInk |= c == kText;
      // Each channel lies between the background's and the text colour's.
      EXPECT_TRUE(c.r >= kBackground.r && c.r <= kText.r && c.g >= kBackground.g && c.g <= kText.g &&
                  c.b >= kBackground.b && c.b <= kText.b)
          << x << "," << y;
    }
  }
  EXPECT_TRUE(fullInk);
}

TEST(TextTest, OpaqueTextFillsItsCellsWithTheTextBackground) {
  auto font = OpenFont(ListFont());
  Picture picture = Render("Byte", kLine, kTextNoPrefix, {}, {BackgroundMode::Opaque});
  Rect cells{kLine.x, kLine.y, font->TextWidth("Byte"), font->CellHeight()};
  EXPECT_EQ(InkBounds(picture), cells);
  EXPECT_EQ(picture.PixelAt(cells.x, cells.y), Rgb(255, 255, 255));
  EXPECT_EQ(picture.PixelAt(cells.Right() - 1, cells.Bottom() - 1), Rgb(255, 255, 255));
}

TEST(TextTest, PrefixesUnderlineOrShowAnAmpersand) {
  const Picture plainAmpersand = Render("a&b", kLine, kTextNoPrefix);
  EXPECT_EQ(Render("a&&b", kLine, 0), plainAmpersand);
  EXPECT_EQ(Render("ab&", kLine, kTextNoPrefix), Render("ab&", kLine, 0));  // a lone "&" at the end shows
  EXPECT_NE(Render("a&b", kLine, 0), plainAmpersand);

  // "&b" draws "b" with one underlined row, the width of the "b".
  const Picture plain = Render("ab", kLine, 0);
  const Picture underlined = Render("a&b", kLine, 0);
  auto font = OpenFont(ListFont());
  int changed = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (plain.PixelAt(x, y) == underlined.PixelAt(x, y)) continue;
      ++changed;
      EXPECT_EQ(underlined.PixelAt(x, y), kText);
      EXPECT_EQ(y, kLine.y + font->Ascent() + 1);
      EXPECT_GE(x, kLine.x + font->TextWidth("a"));
      EXPECT_LT(x, kLine.x + font->TextWidth("ab"));
    }
  }
  EXPECT_GT(changed, 0);
}

// The text as drawn from another place: the same picture shifted.
Picture RenderAt(std::string_view text, int x, int y) {
  return Render(text, {x, y, 200, 20}, kTextNoPrefix);
}

TEST(TextTest, TabsMoveToTheGivenStopsThenToEightAverageWidths) {
  auto font = OpenFont(ListFont());
  const int interval = 8 * font->AverageCharWidth();
  EXPECT_EQ(Render("\tX", kLine, kTextExpandTabs, {40, 90}), RenderAt("X", kLine.x + 40, kLine.y));
  EXPECT_EQ(Render("\t\tX", kLine, kTextExpandTabs, {40, 90}), RenderAt("X", kLine.x + 90, kLine.y));
  // Past the last stop: the next multiple of eight average widths after it.
  const int pastLast = (10 / interval + 1) * interval;
  EXPECT_EQ(Render("\t\tX", kLine, kTextExpandTabs, {10}), RenderAt("X", kLine.x + pastLast, kLine.y));
  EXPECT_EQ(Render("\tX", kLine, kTextExpandTabs), RenderAt("X", kLine.x + interval, kLine.y));
  // A stop already passed is skipped.
  const int wide = font->TextWidth("WWW");
  EXPECT_EQ(Render("WWW\tX", kLine, kTextExpandTabs, {wide - 1, wide + 30}),
            Render("WWW\tX", kLine, kTextExpandTabs, {wide + 30}));
}

TEST(TextTest, ClippedTextStopsAtTheRectangleUnlessNoClip) {
  const Rect narrow{10, 5, 12, 20};
  EXPECT_LE(InkBounds(Render("WWWWWW", narrow, kTextNoPrefix)).Right(), narrow.Right());
  EXPECT_GT(InkBounds(Render("WWWWWW", narrow, kTextNoPrefix | kTextNoClip)).Right(), narrow.Right());
  // The canvas clip holds either way.
  TextSetup clipped;
  clipped.clip = {0, 0, 15, 60};
  EXPECT_LE(InkBounds(Render("WWWWWW", narrow, kTextNoPrefix | kTextNoClip, {}, clipped)).Right(), 15);
}

TEST(TextTest, VerticalCentringOnlyOnASingleLine) {
  auto font = OpenFont(ListFont());
  const Rect tall{10, 5, 180, 40};
  const int centred = tall.y + (tall.height - font->CellHeight()) / 2;
  EXPECT_EQ(Render("Mon", tall, kTextNoPrefix | kTextSingleLine | kTextVerticalCentre),
            RenderAt("Mon", 10, centred));
  EXPECT_EQ(Render("Mon", tall, kTextNoPrefix | kTextVerticalCentre), RenderAt("Mon", 10, tall.y));
}

TEST(TextTest, LineBreaksUnlessSingleLine) {
  auto font = OpenFont(ListFont());
  Picture twoLines = Render("ab\r\ncd", {10, 5, 180, 50}, kTextNoPrefix);
  Picture expected = RenderAt("ab", 10, 5);
  Canvas canvas(expected);
  canvas.SetFont(font);
  canvas.SetTextColor(kText);
  canvas.SetBackgroundMode(BackgroundMode::Transparent);
  canvas.DrawText("cd", {10, 5 + font->CellHeight(), 180, 20}, kTextNoPrefix);
  EXPECT_EQ(twoLines, expected);
  // On a single line the break is just another character: all of it in one row of cells.
  Rect single = InkBounds(Render("ab\ncd", {10, 5, 180, 50}, kTextNoPrefix | kTextSingleLine));
  EXPECT_LE(single.Bottom(), 5 + font->CellHeight());
  EXPECT_GT(single.Right(), InkBounds(RenderAt("abc", 10, 5)).Right());
}

}  // namespace
}  // namespace toolkit
