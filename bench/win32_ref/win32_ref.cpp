// SPDX-License-Identifier: MIT
// The floor of a Win32 window program, built as orlimet.exe is: a 391 x 349
// popup centred on the screen, painted with a fill and a bar on WM_PAINT,
// then waiting in its message loop until it is closed.
#include <windows.h>

namespace {

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      const RECT all{0, 0, 391, 349}, bar{10, 10, 381, 34};
      HBRUSH background = CreateSolidBrush(RGB(0, 0, 128));
      HBRUSH foreground = CreateSolidBrush(RGB(73, 145, 197));
      FillRect(dc, &all, background);
      FillRect(dc, &bar, foreground);
      DeleteObject(background);
      DeleteObject(foreground);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int main() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = L"Win32Reference";
  if (!RegisterClassExW(&windowClass)) return 1;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - 391) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - 349) / 2;
  HWND window = CreateWindowExW(WS_EX_APPWINDOW, L"Win32Reference", L"win32_ref",
                                WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, x, y, 391, 349, nullptr, nullptr,
                                instance, nullptr);
  if (window == nullptr) return 1;
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
