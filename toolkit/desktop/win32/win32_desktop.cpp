// SPDX-License-Identifier: MIT
// The Win32 desktop. The window is a popup (no caption, no sizing frame) of
// the window's outer size; every message of input is handed to the form as
// one event (Form::Receive), whichever dispatch it comes in: the platform
// sends some straight to the window procedure, several within one dispatch
// (the system's move loop). The run loop is the shared one
// (run_loop.h): once no message waits, a changed picture is composed and
// copied whole in one SetDIBitsToDevice; WM_PAINT copies it again where the
// window was uncovered. The system's move loop keeps the button's release,
// so the form hears a stand-in at the move's start (move_release.h).
//
// What this backend does and does not do:
//   icon          the program's own MAINICON resource; the picture given is not used
//   minimize      yes: SW_MINIMIZE; restored when nothing took it off the screen
//   density       a whole factor from the monitor's DPI, following WM_DPICHANGED
//   cursor shapes arrow and hand (IDC_ARROW, IDC_HAND)
//   move          the system's move loop (SC_MOVE) with the left button, the
//                 program's own with the others
//   message box   the system's own (MessageBoxW), not the program's
//   key repeat    the system's: each repeat is another WM_KEYDOWN
//   contrast      the system's high contrast and colours, followed through
//                 WM_SETTINGCHANGE and WM_SYSCOLORCHANGE
#include "toolkit/desktop/win32/win32_desktop.h"

#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "encoding/utf16.h"
#include "toolkit/accessibility/msaa/msaa_bridge.h"
#include "toolkit/desktop/double_click.h"
#include "toolkit/desktop/move_release.h"
#include "toolkit/desktop/run_loop.h"
#include "toolkit/desktop/screen_scale.h"
#include "toolkit/desktop/win32/win32_input.h"
#include "toolkit/desktop/win32/win32_scale.h"

namespace toolkit {

namespace {

constexpr wchar_t kWindowClass[] = L"OrlimetMainWindow";
// A minimized window that nothing took off the screen by then is restored (Minimize).
constexpr UINT_PTR kUntakenMinimizeTimer = 1;
constexpr UINT kUntakenMinimizeMs = 750;

Color SystemColor(int index) {
  const COLORREF color = GetSysColor(index);
  return Rgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

unsigned HeldModifiers() {
  unsigned modifiers = 0;
  if (GetKeyState(VK_SHIFT) < 0) modifiers |= kModifierShift;
  if (GetKeyState(VK_CONTROL) < 0) modifiers |= kModifierCtrl;
  if (GetKeyState(VK_MENU) < 0) modifiers |= kModifierAlt;
  return modifiers;
}

}  // namespace

ContrastSetting SystemContrast() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  ContrastSetting setting;
  setting.high = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
                 (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
  if (setting.high) {
    setting.colors =
        ContrastColors{SystemColor(COLOR_WINDOW), SystemColor(COLOR_WINDOWTEXT), SystemColor(COLOR_HIGHLIGHT),
                       SystemColor(COLOR_HIGHLIGHTTEXT), SystemColor(COLOR_HOTLIGHT)};
  }
  return setting;
}

struct Win32Desktop::State {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HWND window = nullptr;
  SIZE fixedSize{};  // the window's outer size, kept whatever the screen's
  bool classRegistered = false;
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
  CursorShape cursor = CursorShape::Arrow;
  Form* form = nullptr;  // while Run runs
  bool ended = false;    // the session ended
  bool trackingLeave = false;
  bool comReady = false;
  win32::WheelNotches wheel;
  win32::CharacterDecoder characters;
  ClickCounter clicks{GetDoubleClickTime()};
  MoveRelease moveRelease;
  // A move with the right or the middle button, run here: the button, and
  // where the pointer and the window were as it began.
  MouseButton moving = MouseButton::None;
  POINT moveFrom{};
  POINT windowFrom{};
  bool escapeTyped = false;  // the Esc that cancelled a move types nothing
  int factor = win32::FactorFromDpi(win32::PrimaryScreenDpi());  // the window's enlargement

  Point InPicture(LPARAM lParam) const { return PictureFromScreen(win32::PointFromLParam(lParam), factor); }
  void FollowDpi(unsigned dpi, const RECT* suggested);
  std::unique_ptr<win32::MsaaBridge> reader;  // from a screen reader's first question, while Run runs
  ContrastHandler onContrast;
  std::function<ContrastSetting()> askContrast;
  std::optional<ContrastSetting> contrast;  // as last told

  void FollowContrast();

  bool RegisterWindowClass();
  bool EnsureCom();
  LRESULT AnswerReader(WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool KeepSize(UINT message, LPARAM lParam) const;
  bool FollowMove(UINT message, WPARAM wParam, LPARAM lParam);
  void ShowCursorShape() const;
};

namespace {

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* state = reinterpret_cast<Win32Desktop::State*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (state == nullptr || state->window != window) return DefWindowProcW(window, message, wParam, lParam);
  return state->Handle(message, wParam, lParam);
}

}  // namespace

bool Win32Desktop::State::RegisterWindowClass() {
  if (classRegistered) return true;
  bigIcon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                          GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
  smallIcon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                            GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = 0;  // no CS_DBLCLKS: the toolkit counts the clicks, alike on every desktop
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = bigIcon;
  windowClass.hIconSm = smallIcon;
  windowClass.hCursor = nullptr;  // WM_SETCURSOR shows the form's shape
  windowClass.lpszClassName = kWindowClass;
  classRegistered = RegisterClassExW(&windowClass) != 0;
  return classRegistered;
}

void Win32Desktop::State::ShowCursorShape() const {
  ::SetCursor(LoadCursorW(nullptr, cursor == CursorShape::Hand ? IDC_HAND : IDC_ARROW));
}

bool Win32Desktop::State::EnsureCom() {
  if (!comReady) {
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    comReady = SUCCEEDED(result);
  }
  return comReady;
}

// A screen reader asks for the client area's object: the first question
// loads what MSAA needs and makes the form tell what changes from now on.
LRESULT Win32Desktop::State::AnswerReader(WPARAM wParam, LPARAM lParam) {
  if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT) {
    return DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
  }
  if (reader == nullptr && EnsureCom()) {
    reader = std::make_unique<win32::MsaaBridge>(window, *form, win32::NotifyWinEventSink(window));
    reader->SetScale(factor);
  }
  const LRESULT answer = reader != nullptr ? reader->AnswerClientQuery(wParam) : 0;
  return answer != 0 ? answer : DefWindowProcW(window, WM_GETOBJECT, wParam, lParam);
}

// The window's size stays its own on every screen: never smaller on a small
// screen, nor larger when maximized. A desktop that takes a window larger
// than the screen for a full-screen one sizes it to the screen; that size is
// refused too. Answers whether the message was one of these.
bool Win32Desktop::State::KeepSize(UINT message, LPARAM lParam) const {
  if (message == WM_GETMINMAXINFO) {
    auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
    limits->ptMaxSize = limits->ptMinTrackSize = limits->ptMaxTrackSize = {fixedSize.cx, fixedSize.cy};
    return true;
  }
  if (message == WM_WINDOWPOSCHANGING) {
    auto* place = reinterpret_cast<WINDOWPOS*>(lParam);
    if ((place->flags & SWP_NOSIZE) == 0 && !IsIconic(window)) {
      place->cx = fixedSize.cx;
      place->cy = fixedSize.cy;
    }
  }
  return false;
}

// The program's own move: answers whether the message was the move's.
bool Win32Desktop::State::FollowMove(UINT message, WPARAM wParam, LPARAM lParam) {
  if (escapeTyped && (message == WM_CHAR || message == WM_KEYDOWN || message == WM_SYSKEYDOWN)) {
    escapeTyped = false;
    if (message == WM_CHAR && wParam == VK_ESCAPE) return true;
  }
  if (moving == MouseButton::None) return false;
  const win32::MoveStep step = win32::OwnMoveStep(message, wParam, lParam, window, moving);
  if (step == win32::MoveStep::Follow) {
    POINT pointer{};
    if (GetCursorPos(&pointer)) {
      SetWindowPos(window, nullptr, windowFrom.x + pointer.x - moveFrom.x,
                   windowFrom.y + pointer.y - moveFrom.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return true;
  }
  if (step == win32::MoveStep::Cancel) {
    SetWindowPos(window, nullptr, windowFrom.x, windowFrom.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    escapeTyped = true;
  }
  if (step == win32::MoveStep::End || step == win32::MoveStep::Cancel) moving = MouseButton::None;
  // The moving button's release and a capture taken away go on as usual:
  // the release is dropped (the form heard it as the move began).
  return step == win32::MoveStep::Swallow || step == win32::MoveStep::Cancel ||
         (step == win32::MoveStep::End && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN));
}

LRESULT Win32Desktop::State::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  if (KeepSize(message, lParam)) return 0;
  if (form != nullptr && FollowMove(message, wParam, lParam)) return 0;
  if (message == WM_DPICHANGED) {  // before the run too
    FollowDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
    return 0;
  }
  if (form == nullptr) {
    if (message == WM_PAINT) {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }
  if (const auto button = win32::TranslateButtonMessage(message)) {
    const Point point = InPicture(lParam);
    if (button->action == win32::ButtonAction::Release) {
      // The capture taken at the press keeps the release ours outside the
      // window too; an open list keeps it until it closes.
      if ((wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0 && form->PopupOwner() == nullptr)
        ReleaseCapture();
      if (moveRelease.Drops(button->button)) return 0;
      form->Receive([&] { form->InputMouseUp(button->button, point); });
    } else {
      moveRelease.Pressed();
      SetCapture(window);
      const Point client = win32::PointFromLParam(lParam);
      POINT onScreen{client.x, client.y};
      ClientToScreen(window, &onScreen);
      const int count = clicks.Press(button->button, {onScreen.x, onScreen.y},
                                     static_cast<std::uint32_t>(GetMessageTime()));
      form->Receive([&] { form->InputMouseDown(button->button, point, count); });
    }
    return 0;
  }
  switch (message) {
    case WM_MOUSEMOVE:
      if (!trackingLeave) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window, 0};
        trackingLeave = TrackMouseEvent(&track) != FALSE;
      }
      form->Receive([&] { form->InputPointerMove(InPicture(lParam)); });
      return 0;
    case WM_MOUSELEAVE:
      trackingLeave = false;
      form->Receive([&] { form->InputPointerLeftWindow(); });
      return 0;
    case WM_MOUSEWHEEL: {
      // The wheel's point is on the screen.
      const Point onScreen = win32::PointFromLParam(lParam);
      POINT point = {onScreen.x, onScreen.y};
      ScreenToClient(window, &point);
      if (const int notches = wheel.Add(GET_WHEEL_DELTA_WPARAM(wParam))) {
        form->Receive([&] { form->InputWheel(PictureFromScreen({point.x, point.y}, factor), notches); });
      }
      return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      form->Receive([&] { form->InputKeyDown(win32::KeyFromVirtualKey(wParam), HeldModifiers()); });
      // Alt+F4 and the other system keys keep their platform meaning.
      if (message == WM_SYSKEYDOWN) return DefWindowProcW(window, message, wParam, lParam);
      return 0;
    case WM_CHAR:
      if (const auto character = characters.Add(static_cast<wchar_t>(wParam))) {
        form->Receive([&] { form->InputCharacter(*character); });
      }
      return 0;
    case WM_SETFOCUS:
      form->Receive([&] { form->InputWindowActivated(); });
      return 0;
    case WM_KILLFOCUS:
      form->Receive([&] { form->InputWindowDeactivated(); });
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse from the open list: it closes, as the
      // classic one does.
      if (reinterpret_cast<HWND>(lParam) != window && form->PopupOwner() != nullptr) {
        form->Receive([&] { form->InputPopupTakenAway(); });
      }
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        ShowCursorShape();
        return TRUE;
      }
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      win32::CopyToDevice(dc, form->ScreenPicture(), factor);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_TIMER:
      if (wParam != kUntakenMinimizeTimer) break;
      KillTimer(window, kUntakenMinimizeTimer);
      if (IsIconic(window) && GetForegroundWindow() == window) ShowWindow(window, SW_RESTORE);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the picture covers every pixel
    case WM_CLOSE:
      // Ends the run loop; the window goes when the program ends.
      form->Receive([&] { form->PostClose(); });
      return 0;
    case WM_GETOBJECT:
      return AnswerReader(wParam, lParam);
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
      // The new look is drawn as after any input.
      if (form != nullptr) form->Receive([&] { FollowContrast(); });
      break;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wParam != FALSE) ended = true;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Told only what changed: most setting changes are not the contrast's.
void Win32Desktop::State::FollowContrast() {
  if (!onContrast) return;
  const ContrastSetting now = askContrast ? askContrast() : SystemContrast();
  if (contrast && *contrast == now) return;
  contrast = now;
  onContrast(now);
}

// Moved to a monitor of another density: the window takes that monitor's
// whole factor, at the place Windows suggests.
void Win32Desktop::State::FollowDpi(unsigned dpi, const RECT* suggested) {
  const int width = fixedSize.cx / factor;
  const int height = fixedSize.cy / factor;
  factor = win32::FactorFromDpi(dpi);
  if (reader != nullptr) reader->SetScale(factor);
  fixedSize = {width * factor, height * factor};
  RECT now{};
  GetWindowRect(window, &now);
  const POINT at = suggested != nullptr ? POINT{suggested->left, suggested->top} : POINT{now.left, now.top};
  SetWindowPos(window, nullptr, at.x, at.y, fixedSize.cx, fixedSize.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(window, nullptr, FALSE);
}

Win32Desktop::Win32Desktop() : state_(std::make_unique<State>()) {}

Win32Desktop::~Win32Desktop() {
  if (state_->window != nullptr) DestroyWindow(state_->window);
  if (state_->classRegistered) UnregisterClassW(kWindowClass, state_->instance);
  if (state_->bigIcon != nullptr) DestroyIcon(state_->bigIcon);
  if (state_->smallIcon != nullptr) DestroyIcon(state_->smallIcon);
  if (state_->comReady) CoUninitialize();
}

Size Win32Desktop::ScreenSize() {
  // In the picture's pixels.
  return {GetSystemMetrics(SM_CXSCREEN) / state_->factor, GetSystemMetrics(SM_CYSCREEN) / state_->factor};
}

bool Win32Desktop::CreateMainWindow(std::string_view caption, Rect outer) {
  if (state_->window != nullptr || !state_->RegisterWindowClass()) return false;
  const std::wstring title = encoding::Cp1251ToUtf16<wchar_t>(caption);
  // The system menu and the minimize box give the task-bar button its
  // restore and close; a popup shows neither.
  const int factor = state_->factor;
  const Point at = ScreenPlace({outer.x, outer.y}, {outer.width, outer.height},
                               {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, factor);
  HWND window = CreateWindowExW(WS_EX_APPWINDOW, kWindowClass, title.c_str(),
                                WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, at.x, at.y, outer.width * factor,
                                outer.height * factor, nullptr, nullptr, state_->instance, state_.get());
  if (window == nullptr) return false;
  // Until now the window procedure left every message to the platform.
  state_->window = window;
  state_->fixedSize = {outer.width * factor, outer.height * factor};
  // Made on another monitor than the primary one: that monitor's factor.
  const unsigned dpi = win32::WindowDpi(window);
  if (win32::FactorFromDpi(dpi) != factor) state_->FollowDpi(dpi, nullptr);
  return true;
}

void Win32Desktop::SetIcon(const Picture&) {
  if (state_->window == nullptr) return;
  if (state_->bigIcon != nullptr)
    SendMessageW(state_->window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(state_->bigIcon));
  if (state_->smallIcon != nullptr) {
    SendMessageW(state_->window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(state_->smallIcon));
  }
}

void Win32Desktop::Show() {
  if (state_->window == nullptr) return;
  ShowWindow(state_->window, SW_SHOWNORMAL);
  UpdateWindow(state_->window);
}

// Windows gives another window the activation as it minimizes this one, and
// a window manager under Wine does once it has iconified it. Under Wine with
// no window manager nothing takes the window off the screen: it stays, still
// active, while Wine routes every click to the desktop behind it. So a window
// still minimized and active a moment later is restored, and takes input again.
void Win32Desktop::Minimize() {
  HWND window = state_->window;
  if (window == nullptr) return;
  ShowWindow(window, SW_MINIMIZE);
  SetTimer(window, kUntakenMinimizeTimer, kUntakenMinimizeMs, nullptr);
}

// The move a press on a caption makes, posted: the platform (or under Wine
// the window manager) moves the window until the left button is released;
// with another button the program moves it until that one is released.
void Win32Desktop::StartMove(MouseButton button) {
  State& s = *state_;
  if (s.window == nullptr || button == MouseButton::None) return;
  RECT place{};
  if (button != MouseButton::Left && GetCursorPos(&s.moveFrom) && GetWindowRect(s.window, &place)) {
    // The system's move ends at the left button's release only: the other
    // buttons move the window here, holding the capture of their press.
    s.moving = button;
    s.windowFrom = {place.left, place.top};
    if (GetCapture() != s.window) SetCapture(s.window);
  } else {
    ReleaseCapture();
    PostMessageW(s.window, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
  }
  POINT pointer{};
  if (s.form == nullptr || !GetCursorPos(&pointer)) return;
  ScreenToClient(s.window, &pointer);
  s.moveRelease.Started(*s.form, button, PictureFromScreen({pointer.x, pointer.y}, s.factor));
}

// The shell's default action on the address, as a normal window with no
// owner, no parameters and no working folder; its answer is not looked at.
void Win32Desktop::OpenAddress(const std::string& address) {
  state_->EnsureCom();
  const std::wstring wide = encoding::Cp1251ToUtf16<wchar_t>(address);
  ShellExecuteW(nullptr, nullptr, wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void Win32Desktop::ShowMessageBox(std::string_view title, std::string_view text) {
  const std::wstring wideTitle = encoding::Cp1251ToUtf16<wchar_t>(title);
  const std::wstring wideText = encoding::Cp1251ToUtf16<wchar_t>(text);
  MessageBoxW(nullptr, wideText.c_str(), wideTitle.c_str(), MB_OK);
}

void Win32Desktop::SetCursor(CursorShape cursor) {
  state_->cursor = cursor;
  // Shown now only while the pointer is over the window's client area.
  POINT pointer;
  if (state_->window != nullptr && GetCursorPos(&pointer) && WindowFromPoint(pointer) == state_->window) {
    state_->ShowCursorShape();
  }
}

void Win32Desktop::Present(const Picture& picture) {
  if (state_->window == nullptr) return;
  if (HDC dc = GetDC(state_->window)) {
    win32::CopyToDevice(dc, picture, state_->factor);
    ReleaseDC(state_->window, dc);
  }
  ValidateRect(state_->window, nullptr);
}

namespace {

// The thread's messages for the shared run loop, and the system as the
// form's host.
class Win32Messages : public EventSource {
 public:
  Win32Messages(Win32Desktop& desktop, Win32Desktop::State& state) : desktop_(desktop), state_(state) {}

  NextEvent HandleNext() override {
    MSG message;
    if (state_.ended) return NextEvent::SessionEnded;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return NextEvent::NoneWaiting;
    if (message.message == WM_QUIT) return NextEvent::SessionEnded;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return state_.ended ? NextEvent::SessionEnded : NextEvent::Handled;
  }
  void Present(Form& form) override { desktop_.Present(form.ScreenPicture()); }
  // The messages' own wait, in the registry's place: nothing registers here.
  bool Wait(DescriptorRegistry&, std::optional<std::uint32_t> timeoutMs) override {
    const DWORD waited = MsgWaitForMultipleObjectsEx(
        0, nullptr, timeoutMs ? static_cast<DWORD>(*timeoutMs) : INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    return waited != WAIT_FAILED;
  }
  // The clock of the messages' own times (GetMessageTime).
  std::uint32_t NowMs() override { return GetTickCount(); }
  // The keyboard's delay setting, 0 to 3: 250 ms to a second.
  std::uint32_t KeyRepeatDelayMs() override {
    UINT keyboardDelay = 1;
    if (!SystemParametersInfoW(SPI_GETKEYBOARDDELAY, 0, &keyboardDelay, 0))
      return EventSource::KeyRepeatDelayMs();
    return 250 * (std::min<UINT>(keyboardDelay, 3) + 1);
  }
  void CursorChanged(CursorShape shape) override { desktop_.SetCursor(shape); }
  // While a list is open it holds the mouse: a press anywhere, outside the
  // window too, reaches it and closes it.
  void PopupChanged(bool open) override {
    HWND window = state_.window;
    if (open) {
      SetCapture(window);
    } else if (GetCapture() == window && GetKeyState(VK_LBUTTON) >= 0 && GetKeyState(VK_RBUTTON) >= 0 &&
               GetKeyState(VK_MBUTTON) >= 0) {
      ReleaseCapture();
    }
  }

 private:
  Win32Desktop& desktop_;
  Win32Desktop::State& state_;
};

}  // namespace

void Win32Desktop::Run(Form& form) {
  if (state_->window == nullptr) return;
  state_->form = &form;
  state_->ended = false;
  state_->FollowContrast();
  Win32Messages messages(*this, *state_);
  RunForm(form, messages);
  state_->reader.reset();
  state_->form = nullptr;
}

void Win32Desktop::WatchContrast(ContrastHandler onSetting, std::function<ContrastSetting()> ask) {
  state_->onContrast = std::move(onSetting);
  state_->askContrast = std::move(ask);
  state_->contrast.reset();
}

}  // namespace toolkit
