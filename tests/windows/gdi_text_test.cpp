// SPDX-License-Identifier: MIT
// Text through GDI: the face at the asked cell height, each Windows-1251 byte
// drawn as its Unicode character, and every glyph's coverage placed in the
// picture exactly where GDI itself puts the same text.
#include <gtest/gtest.h>
#include <windows.h>
// windows.h's DrawText macro would rename the canvas's.
#undef DrawText

#include <algorithm>
#include <string>
#include <vector>

#include "encoding/utf16.h"
#include "toolkit/drawing/canvas.h"
#include "toolkit/drawing/font.h"

namespace {

using toolkit::FontRequest;
using toolkit::FontWeight;

// The coverage GDI itself gives the whole text, white on black, with the pen
// at (x, y): one byte a pixel (the green channel).
std::vector<int> GdiCoverage(const FontRequest& request, const std::wstring& text, int width, int height,
                             int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HFONT font =
      CreateFontW(request.cellHeight, 0, 0, 0, request.weight == FontWeight::Bold ? FW_BOLD : FW_NORMAL,
                  FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  ExtTextOutW(dc, x, y, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr);
  GdiFlush();
  std::vector<int> coverage(static_cast<std::size_t>(width) * height);
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  for (std::size_t i = 0; i < coverage.size(); ++i) coverage[i] = static_cast<int>((pixels[i] >> 8) & 0xFF);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(font);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return coverage;
}

std::vector<int> CanvasCoverage(const FontRequest& request, const std::string& cp1251, int width, int height,
                                int x, int y) {
  toolkit::Picture picture(width, height, toolkit::Rgb(0, 0, 0));
  toolkit::Canvas canvas(picture);
  canvas.SetFont(toolkit::OpenFont(request));
  canvas.SetTextColor(toolkit::Rgb(255, 255, 255));
  canvas.SetBackgroundMode(toolkit::BackgroundMode::Transparent);
  canvas.DrawText(cp1251, {x, y, 0, 0},
                  toolkit::kTextNoPrefix | toolkit::kTextNoClip | toolkit::kTextSingleLine);
  std::vector<int> coverage;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) coverage.push_back(picture.PixelAt(column, row).g);
  }
  return coverage;
}

TEST(GdiText, GlyphsLieWhereGdiDrawsTheSameText) {
  const struct {
    const char* title;
    int cellHeight;
    FontWeight weight;
    const char* text;
  } cases[] = {
      {"Latin, list face", 14, FontWeight::Regular, "Day of the Byte 256"},
      // "Дни заядлых математиков" and "1 янв, Чт"
      {"Cyrillic, list face", 14, FontWeight::Regular,
       "\xC4\xED\xE8 \xE7\xE0\xFF\xE4\xEB\xFB\xF5 \xEC\xE0\xF2\xE5\xEC\xE0\xF2\xE8\xEA\xEE\xE2"},
      {"Cyrillic, bold selector face", 15, FontWeight::Bold, "1 \xFF\xED\xE2, \xD7\xF2"},
      {"signs of the code page", 14, FontWeight::Regular, "tg1\xB0 \xB9 \xAB\x97\xBB"},
  };
  for (const auto& c : cases) {
    constexpr int kWidth = 260, kHeight = 30, kX = 7, kY = 5;
    const FontRequest request{"MS Sans Serif", c.cellHeight, c.weight};
    const std::vector<int> ours = CanvasCoverage(request, c.text, kWidth, kHeight, kX, kY);
    const std::vector<int> gdi =
        GdiCoverage(request, encoding::Cp1251ToUtf16<wchar_t>(c.text), kWidth, kHeight, kX, kY);
    int inked = 0, worst = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
      inked += gdi[i] > 0;
      worst = std::max(worst, std::abs(ours[i] - gdi[i]));
    }
    EXPECT_GT(inked, 20) << c.title;
    // Blending rounds once per glyph; GDI's own overlap of neighbouring glyphs may differ by a step.
    EXPECT_LE(worst, 2) << c.title;
  }
}

TEST(GdiText, CellHeightIsTheAskedOneAndTheInkFitsIt) {
  for (int cellHeight : {14, 15}) {
    for (FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
      const auto font = toolkit::OpenFont({"MS Sans Serif", cellHeight, weight});
      EXPECT_EQ(font->CellHeight(), cellHeight);
      EXPECT_GT(font->Ascent(), cellHeight / 2);
      EXPECT_LE(font->Ascent(), cellHeight);
      // Every letter of both alphabets inside the cell.
      std::string letters = "AZaz()jyQ\xC0\xDF\xE0\xFF\xD9\xC9\xA8";
      const std::vector<int> coverage =
          CanvasCoverage({"MS Sans Serif", cellHeight, weight}, letters, 200, cellHeight + 20, 3, 10);
      for (int y = 0; y < cellHeight + 20; ++y) {
        for (int x = 0; x < 200; ++x) {
          if (coverage[static_cast<std::size_t>(y) * 200 + x] == 0) continue;
          EXPECT_TRUE(y >= 10 && y < 10 + cellHeight) << "ink at row " << y << " for " << cellHeight;
        }
      }
    }
  }
}

// Tab stops and dialog units come from the average width as Windows derives
// the dialog base unit: the Latin letters' extent, halved, rounded up.
TEST(GdiText, AverageWidthIsThatOfTheDialogBaseUnit) {
  for (int cellHeight : {14, 15}) {
    const FontRequest request{"MS Sans Serif", cellHeight, FontWeight::Regular};
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT gdiFont =
        CreateFontW(cellHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
    HGDIOBJ old = SelectObject(dc, gdiFont);
    SIZE size{};
    const wchar_t letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    ASSERT_TRUE(GetTextExtentPoint32W(dc, letters, 52, &size));
    SelectObject(dc, old);
    DeleteObject(gdiFont);
    DeleteDC(dc);
    EXPECT_EQ(toolkit::OpenFont(request)->AverageCharWidth(), (size.cx / 26 + 1) / 2) << cellHeight;
  }
}

}  // namespace
