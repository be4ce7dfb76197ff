// SPDX-License-Identifier: MIT
#include "toolkit/desktop/win32/win32_scale.h"

#include <cstdint>
#include <vector>

#include "toolkit/desktop/screen_scale.h"

namespace toolkit::win32 {

// Finds the whole factor for a screen's DPI and draws a picture enlarged by it. The window's own
// DPI is preferred, then the primary screen's, then the system default, so the factor is worked
// out from a positive DPI. Drawing hands GDI the picture's own pixels or an enlarged copy that
// lives only for the call.
int FactorFromDpi(unsigned dpi) {
  return ClampScaleFactor(ScaleFactorFromDpi(static_cast<double>(dpi)));
}

unsigned PrimaryScreenDpi() {
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return USER_DEFAULT_SCREEN_DPI;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<unsigned>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

unsigned WindowDpi(HWND window) {
  // Looked up, not linked: Windows 7 and 8 have no GetDpiForWindow.
  using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
  // Being static, the lookup runs once, on the first call, and its result is kept even when null.
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowCall>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpiForWindow != nullptr && window != nullptr) {
    // GetDpiForWindow returns 0 for an invalid window, which falls through to the primary screen.
    if (const UINT dpi = getDpiForWindow(window)) return dpi;
  }
  return PrimaryScreenDpi();
}

void CopyToDevice(HDC dc, const Picture& picture, int factor) {
  if (picture.Width() <= 0 || picture.Height() <= 0 || factor < 1) return;
  const int width = picture.Width() * factor;
  const int height = picture.Height() * factor;
  std::vector<std::uint32_t> enlarged;
  // At factor 1 the pixels go out uncopied, so the rows must follow each other without a gap: GDI
  // steps by biWidth.
  const void* pixels = picture.Pixels();
  if (factor > 1) {
    // A 100 x 50 picture at factor 2 needs 200 x 100 = 20000 pixels.
    enlarged.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    EnlargeInto(picture, factor, enlarged.data(), width);
    pixels = enlarged.data();
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down, as the picture's rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;  // 0x00RRGGBB is the DIB's blue, green, red, unused
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                    static_cast<UINT>(height), pixels, &info, DIB_RGB_COLORS);
}

}  // namespace toolkit::win32
