// SPDX-License-Identifier: MIT
// The system's high contrast switched for the end-to-end cases, as the
// desktop's own settings would switch it (every window told):
//   high_contrast on|off
// then prints the system colours the high-contrast look takes, one "R,G,B"
// a line: window, window text, highlight, highlight text, hot-tracking (link).
// Ends with 77 where the system cannot switch it.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

int main(int argc, char** argv) {
  if (argc != 2 || (std::strcmp(argv[1], "on") != 0 && std::strcmp(argv[1], "off") != 0)) {
    std::fprintf(stderr, "usage: high_contrast on|off\n");
    return 2;
  }
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  contrast.dwFlags = std::strcmp(argv[1], "on") == 0 ? HCF_HIGHCONTRASTON : 0;
  if (!SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof contrast, &contrast,
                             SPIF_UPDATEINIFILE | SPIF_SENDCHANGE)) {
    const DWORD error = GetLastError();
    std::fprintf(stderr, "high_contrast: SPI_SETHIGHCONTRAST failed (%lu)\n", error);
    // Wine (8.0) knows the setting only as always off.
    return error == ERROR_INVALID_SPI_VALUE ? 77 : 1;
  }
  for (int index : {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_HOTLIGHT}) {
    const COLORREF color = GetSysColor(index);
    std::printf("%d,%d,%d\n", GetRValue(color), GetGValue(color), GetBValue(color));
  }
  return 0;
}
