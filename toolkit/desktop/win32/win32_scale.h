// SPDX-License-Identifier: MIT
// Dense screens on Windows: the program is per-monitor DPI aware (its
// manifest), so Windows scales nothing for it; the window is enlarged by the
// same whole factor the Linux backends use, found from its monitor's DPI
// (96 is 100 %), and follows WM_DPICHANGED when it moves to another monitor.
#pragma once

#include <windows.h>

#include "toolkit/drawing/picture.h"

namespace toolkit::win32 {

// The whole factor of a DPI as Windows reports it: 96 gives 1, 192 gives 2
// (under 144: 1; under 240: 2; else 3; nothing sensible: 1).
int FactorFromDpi(unsigned dpi);

// The DPI of the primary screen, where the window is placed at first.
unsigned PrimaryScreenDpi();

// The DPI of the window's monitor (GetDpiForWindow where Windows has it,
// Windows 10 1607 and later; else the primary screen's).
unsigned WindowDpi(HWND window);

// Copies the picture, enlarged factor times pixel for pixel, to the device at (0, 0).
void CopyToDevice(HDC dc, const Picture& picture, int factor);

}  // namespace toolkit::win32
