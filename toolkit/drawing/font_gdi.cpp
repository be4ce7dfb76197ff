// SPDX-License-Identifier: MIT
// Text through GDI, the engine of the Windows build: the face asked for by
// name at the cell height with the Russian character set, each byte drawn as
// the Unicode character the code page gives it (ExtTextOutW), so Cyrillic
// reads right whatever the system's own code page is. Every glyph is drawn
// once, white on black, into a memory bitmap; its coverage is trimmed and
// placed relative to the pen on the cell's top edge, as FreeType's are.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "encoding/cp1251.h"
#include "encoding/utf16.h"
#include "toolkit/drawing/font_internals.h"

namespace toolkit {

struct GdiFace {
  HDC dc = nullptr;
  HFONT font = nullptr;
  HGDIOBJ previousFont = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previousBitmap = nullptr;
  std::uint32_t* pixels = nullptr;  // the bitmap's, top-down rows of width pixels
  int width = 0;
  int height = 0;
  int margin = 0;  // room around the pen for ink that reaches out of the cell

  GdiFace() = default;
  GdiFace(const GdiFace&) = delete;
  GdiFace& operator=(const GdiFace&) = delete;
  ~GdiFace() {
    if (previousBitmap != nullptr) SelectObject(dc, previousBitmap);
    if (previousFont != nullptr) SelectObject(dc, previousFont);
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (font != nullptr) DeleteObject(font);
    if (dc != nullptr) DeleteDC(dc);
  }
};

namespace {

std::wstring FaceName(const std::string& face) {
  return encoding::Cp1251ToUtf16<wchar_t>(face).substr(0, LF_FACESIZE - 1);
}

// The memory bitmap for the glyphs: a cell and a margin around it on every side.
bool PrepareBitmap(GdiFace& face, const TEXTMETRICW& metrics) {
  face.margin = std::max<int>(metrics.tmHeight, 4);
  face.width = metrics.tmMaxCharWidth + metrics.tmOverhang + 2 * face.margin;
  face.height = metrics.tmHeight + 2 * face.margin;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = face.width;
  info.bmiHeader.biHeight = -face.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  face.bitmap = CreateDIBSection(face.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (face.bitmap == nullptr || bits == nullptr) return false;
  face.pixels = static_cast<std::uint32_t*>(bits);
  face.previousBitmap = SelectObject(face.dc, face.bitmap);
  SetTextColor(face.dc, RGB(255, 255, 255));
  SetBkMode(face.dc, TRANSPARENT);
  SetTextAlign(face.dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
  return true;
}

}  // namespace

int Font::Impl::FaceAdvance(std::uint8_t byte) const {
  const wchar_t character = static_cast<wchar_t>(encoding::Cp1251ToUnicode(byte));
  SIZE size{};
  if (!GetTextExtentPoint32W(gdi->dc, &character, 1, &size)) return 0;
  return std::max<int>(size.cx, 0);
}

Glyph Font::Impl::Render(std::uint8_t byte) const {
  const char32_t code = encoding::Cp1251ToUnicode(byte);
  // A NUL draws nothing; nor does the soft hyphen, which only marks where a
  // word may be broken (it keeps its advance).
  if (code == 0 || code == 0x00AD) return {};
  const GdiFace& face = *gdi;
  std::memset(face.pixels, 0, static_cast<std::size_t>(face.width) * face.height * sizeof(std::uint32_t));
  const wchar_t character = static_cast<wchar_t>(code);
  ExtTextOutW(face.dc, face.margin, face.margin, 0, nullptr, &character, 1, nullptr);
  GdiFlush();
  // White on black: any channel is the coverage; green is never filtered.
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(face.width) * face.height);
  for (std::size_t i = 0; i < coverage.size(); ++i)
    coverage[i] = static_cast<std::uint8_t>(face.pixels[i] >> 8);
  return GlyphFromCoverage(coverage, face.width, face.height, -face.margin, -face.margin);
}

std::unique_ptr<Font::Impl> OpenEngineFace(const FontRequest& request, int cellHeight) {
  auto face = std::make_shared<GdiFace>();
  face->dc = CreateCompatibleDC(nullptr);
  if (face->dc == nullptr) return nullptr;
  // A positive height asks for the cell height, internal leading included.
  face->font = CreateFontW(cellHeight, 0, 0, 0, request.weight == FontWeight::Bold ? FW_BOLD : FW_NORMAL,
                           FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, FaceName(request.face).c_str());
  if (face->font == nullptr) return nullptr;
  face->previousFont = SelectObject(face->dc, face->font);
  TEXTMETRICW metrics{};
  if (!GetTextMetricsW(face->dc, &metrics) || !PrepareBitmap(*face, metrics)) return nullptr;

  auto impl = std::make_unique<Font::Impl>();
  impl->cellHeight = cellHeight;
  // The face's own cell starts at the top of ours; a bitmap face whose
  // nearest size is smaller leaves the rest below.
  impl->ascent = std::min<int>(metrics.tmAscent, cellHeight);
  impl->gdi = std::move(face);
  return impl;
}

}  // namespace toolkit
