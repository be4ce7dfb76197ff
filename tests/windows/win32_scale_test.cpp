// SPDX-License-Identifier: MIT
// The Windows window's whole factor from its monitor's DPI, and the picture
// it copies to the screen, enlarged pixel for pixel.
#include "toolkit/desktop/win32/win32_scale.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

namespace {

TEST(Win32Scale, FactorFromTheMonitorsDpi) {
  const struct {
    unsigned dpi;
    int factor;
  } cases[] = {{0, 1},   {72, 1},  {96, 1},  {120, 1}, {143, 1}, {144, 2},   {168, 2},
               {192, 2}, {239, 2}, {240, 3}, {288, 3}, {480, 3}, {100000, 3}};
  for (const auto& c : cases) EXPECT_EQ(toolkit::win32::FactorFromDpi(c.dpi), c.factor) << c.dpi;
}

// Copied into a memory bitmap at factor 2, each picture pixel is a 2 x 2 block.
TEST(Win32Scale, CopiesThePictureEnlarged) {
  toolkit::Picture picture(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      picture.Pixels()[y * 3 + x] = 0x010203u * static_cast<unsigned>(1 + x + 3 * y);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = 8;
  info.bmiHeader.biHeight = -6;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  HGDIOBJ old = SelectObject(memory, bitmap);
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (int i = 0; i < 8 * 6; ++i) pixels[i] = 0xFFFFFFu;
  toolkit::win32::CopyToDevice(memory, picture, 2);
  GdiFlush();
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      const std::uint32_t expected = (x < 6 && y < 4) ? picture.Pixels()[(y / 2) * 3 + x / 2] : 0xFFFFFFu;
      EXPECT_EQ(pixels[y * 8 + x] & 0xFFFFFFu, expected) << x << "," << y;
    }
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

}  // namespace
