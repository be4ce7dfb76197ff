// Pictures from bytes: 8-bit palette BMPs, uncompressed and RLE8, made by a
// small encoder here; icons with a 24- or 32-bit image; resource lookup by
// name without regard to case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/embedded_resources.h"
#include "toolkit/drawing/picture.h"

namespace toolkit {
namespace {

enum class BmpCompression { None, Rle8 };

void PutLe(std::string& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// One row of palette indexes as RLE8: runs of two or more as encoded runs,
// three or more differing bytes in absolute mode (padded to a word), the rest
// as runs of one; then end of line.
void AppendRle8Row(std::string& out, const std::vector<std::uint8_t>& row) {
  std::size_t i = 0;
  while (i < row.size()) {
    std::size_t run = 1;
    while (i + run < row.size() && row[i + run] == row[i] && run < 255) ++run;
    if (run >= 2) {
      out += static_cast<char>(run);
      out += static_cast<char>(row[i]);
      i += run;
      continue;
    }
    std::size_t literal = 1;
    while (i + literal < row.size() && literal < 255 &&
           (i + literal + 1 >= row.size() || row[i + literal] != row[i + literal + 1])) {
      ++literal;
    }
    if (literal >= 3) {
      out += '\0';
      out += static_cast<char>(literal);
      for (std::size_t k = 0; k < literal; ++k) out += static_cast<char>(row[i + k]);
      if (literal % 2 != 0) out += '\0';
    } else {
      for (std::size_t k = 0; k < literal; ++k) {
        out += '\x01';
        out += static_cast<char>(row[i + k]);
      }
    }
    i += literal;
  }
  out += std::string("\0\0", 2);
}

// A bottom-up 8-bit BMP of rows of palette indexes (top row first).
std::string EncodeBmp8(const std::vector<Color>& palette, const std::vector<std::vector<std::uint8_t>>& rows,
                       BmpCompression compression) {
  const int height = static_cast<int>(rows.size());
  const int width = static_cast<int>(rows[0].size());
  std::string pixels;
  for (int y = height - 1; y >= 0; --y) {
    if (compression == BmpCompression::Rle8) {
      AppendRle8Row(pixels, rows[y]);
    } else {
      for (std::uint8_t index : rows[y]) pixels += static_cast<char>(index);
      while (pixels.size() % 4 != 0) pixels += '\0';
    }
  }
  if (compression == BmpCompression::Rle8) pixels += std::string("\0\1", 2);
  const std::uint32_t pixelOffset = 14 + 40 + 4 * static_cast<std::uint32_t>(palette.size());
  std::string out = "BM";
  PutLe(out, pixelOffset + static_cast<std::uint32_t>(pixels.size()), 4);
  PutLe(out, 0, 4);
  PutLe(out, pixelOffset, 4);
  PutLe(out, 40, 4);
  PutLe(out, width, 4);
  PutLe(out, height, 4);
  PutLe(out, 1, 2);
  PutLe(out, 8, 2);
  PutLe(out, compression == BmpCompression::Rle8 ? 1 : 0, 4);
  PutLe(out, static_cast<std::uint32_t>(pixels.size()), 4);
  PutLe(out, 2835, 4);
  PutLe(out, 2835, 4);
  PutLe(out, static_cast<std::uint32_t>(palette.size()), 4);
  PutLe(out, 0, 4);
  for (Color c : palette) {
    out += static_cast<char>(c.b);
    out += static_cast<char>(c.g);
    out += static_cast<char>(c.r);
    out += '\0';
  }
  return out + pixels;
}

const std::vector<Color> kPalette = {Rgb(73, 145, 197), Rgb(33, 123, 126), Rgb(42, 139, 155), Rgb(255, 0, 7)};
// Five wide (rows need padding), with runs and absolute stretches.
const std::vector<std::vector<std::uint8_t>> kRows = {
    {0, 0, 0, 1, 1},
    {1, 2, 3, 0, 2},
    {3, 3, 2, 2, 0},
};

TEST(BitmapTest, EightBitBmpsDecodeToTheirPaletteColours) {
  for (BmpCompression compression : {BmpCompression::None, BmpCompression::Rle8}) {
    SCOPED_TRACE(compression == BmpCompression::Rle8 ? "RLE8" : "uncompressed");
    std::optional<Picture> picture = DecodeBmp(EncodeBmp8(kPalette, kRows, compression));
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->Dimensions(), (Size{5, 3}));
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) EXPECT_EQ(picture->PixelAt(x, y), kPalette[kRows[y][x]]) << x << "," << y;
    }
    EXPECT_EQ(picture->Pixels()[2 + 1 * 5], 0xFF0007u);  // 0x00RRGGBB, nothing in the top byte
  }
}

TEST(BitmapTest, BytesThatAreNoBmpGiveNothing) {
  const std::string good = EncodeBmp8(kPalette, kRows, BmpCompression::None);
  EXPECT_FALSE(DecodeBmp("").has_value());
  EXPECT_FALSE(DecodeBmp("not a bitmap at all").has_value());
  EXPECT_FALSE(DecodeBmp(std::string_view(good).substr(0, 30)).has_value());
}

TEST(BitmapTest, ResourcesAreFoundWithoutRegardToCase) {
  const resources::EmbeddedResource* exact = resources::FindResource("days_ini", "RT_RCDATA");
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(resources::FindResource("DAYS_INI", "rt_rcdata"), exact);
  EXPECT_EQ(resources::FindResource("Days_Ini", "Rt_RcData"), exact);
  EXPECT_EQ(resources::FindResource("days_ini", "RT_BITMAP"), nullptr);
  EXPECT_EQ(LoadBitmapResource("no such picture"), nullptr);
  EXPECT_EQ(LoadBitmapResource("days_ini"), nullptr);  // wrong type
  EXPECT_FALSE(LoadIconResource("no such icon").has_value());
}

TEST(BitmapTest, SkinPicturesLoadOnceUnderAnySpelling) {
  if (resources::FindResource("BACK", "RT_BITMAP") == nullptr) GTEST_SKIP() << "no skin pictures built in";
  const Picture* back = LoadBitmapResource("BACK");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Dimensions(), (Size{391, 59}));
  EXPECT_EQ(LoadBitmapResource("back"), back);
  EXPECT_EQ(LoadBitmapResource("Back"), back);
  std::optional<Picture> icon = LoadIconResource("mainicon");
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->Dimensions(), (Size{32, 32}));
}

// An ICO with one image: a BITMAPINFOHEADER DIB, bottom-up, height doubled,
// followed by its AND mask.
std::string EncodeIco(const std::vector<std::vector<Color>>& rows, int bitCount) {
  const int height = static_cast<int>(rows.size());
  const int width = static_cast<int>(rows[0].size());
  std::string dib;
  PutLe(dib, 40, 4);
  PutLe(dib, width, 4);
  PutLe(dib, 2 * height, 4);
  PutLe(dib, 1, 2);
  PutLe(dib, bitCount, 2);
  PutLe(dib, 0, 4);
  for (int i = 0; i < 5; ++i) PutLe(dib, 0, 4);  // image size, resolution, colours
  for (int y = height - 1; y >= 0; --y) {
    std::size_t rowStart = dib.size();
    for (Color c : rows[y]) {
      dib += static_cast<char>(c.b);
      dib += static_cast<char>(c.g);
      dib += static_cast<char>(c.r);
      if (bitCount == 32) dib += '\xFF';
    }
    while ((dib.size() - rowStart) % 4 != 0) dib += '\0';
  }
  dib += std::string(static_cast<std::size_t>(4 * height), '\0');  // AND mask: all opaque
  std::string out;
  PutLe(out, 0, 2);
  PutLe(out, 1, 2);
  PutLe(out, 1, 2);
  out += static_cast<char>(width);
  out += static_cast<char>(height);
  out += std::string("\0\0", 2);
  PutLe(out, 1, 2);
  PutLe(out, bitCount, 2);
  PutLe(out, static_cast<std::uint32_t>(dib.size()), 4);
  PutLe(out, 6 + 16, 4);
  return out + dib;
}

const std::vector<std::vector<Color>> kIconRows = {
    {Rgb(1, 2, 3), Rgb(40, 50, 60), Rgb(255, 254, 253)},
    {Rgb(0, 0, 128), Rgb(33, 123, 126), Rgb(9, 8, 7)},
};

TEST(BitmapTest, IconImagesDecodeTopRowFirst) {
  for (int bitCount : {24, 32}) {
    SCOPED_TRACE(bitCount);
    std::optional<Picture> icon = DecodeIco(EncodeIco(kIconRows, bitCount));
    ASSERT_TRUE(icon.has_value());
    ASSERT_EQ(icon->Dimensions(), (Size{3, 2}));
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) EXPECT_EQ(icon->PixelAt(x, y), kIconRows[y][x]) << x << "," << y;
    }
  }
}

TEST(BitmapTest, ThirtyTwoByThirtyTwoIcon) {
  std::vector<std::vector<Color>> rows(32, std::vector<Color>(32));
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) rows[y][x] = Rgb(x * 8, y * 8, 100);
  }
  std::optional<Picture> icon = DecodeIco(EncodeIco(rows, 24));
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->Dimensions(), (Size{32, 32}));
  EXPECT_EQ(icon->PixelAt(31, 0), Rgb(248, 0, 100));
  EXPECT_EQ(icon->PixelAt(0, 31), Rgb(0, 248, 100));
}

TEST(BitmapTest, DamagedIconsGiveNothing) {
  const std::string good = EncodeIco(kIconRows, 24);
  std::string wrongType = good;
  wrongType[2] = 2;  // a cursor file
  std::string badOffset = good;
  badOffset[18] = '\x7F';
  std::string eightBit = good;
  eightBit[6 + 16 + 14] = 8;
  const std::string cases[] = {"",        good.substr(0, 21), good.substr(0, good.size() - 20),
                               wrongType, badOffset,          eightBit};
  for (const std::string& bytes : cases) EXPECT_FALSE(DecodeIco(bytes).has_value()) << bytes.size();
}

}  // namespace
}  // namespace toolkit
