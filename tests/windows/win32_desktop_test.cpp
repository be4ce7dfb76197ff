// SPDX-License-Identifier: MIT
// The Win32 desktop on a real window (under Wine, on a virtual display):
// posted window messages reach the form as its input, in order; the close
// and the session's end end the run; the picture reaches the window.
#include "toolkit/desktop/win32/win32_desktop.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/controls/form.h"
#include "toolkit/widgets/drop_down_selector.h"

namespace {

using toolkit::Event;
using toolkit::EventKind;

std::string Describe(const Event& e) {
  switch (e.kind) {
    case EventKind::MouseDown:
      return "down " + std::to_string(static_cast<int>(e.button)) + " " + std::to_string(e.position.x) + "," +
             std::to_string(e.position.y);
    case EventKind::MouseUp:
      return "up " + std::to_string(static_cast<int>(e.button));
    case EventKind::DoubleClick:
      return "double " + std::to_string(static_cast<int>(e.button));
    case EventKind::Wheel:
      return "wheel " + std::to_string(e.wheelNotches) + " at " + std::to_string(e.position.x) + "," +
             std::to_string(e.position.y);
    case EventKind::KeyDown:
      return "key " + std::to_string(static_cast<int>(e.key));
    case EventKind::Character:
      return "char " + std::to_string(e.character);
    case EventKind::PointerMove:
    case EventKind::PointerLeave:
    case EventKind::Timer:
      break;
  }
  return "";
}

class Win32DesktopTest : public testing::Test {
 protected:
  void SetUp() override {
    form_.messageFilter = [this](toolkit::Control&, const Event& event) {
      const std::string text = Describe(event);
      if (!text.empty()) events_.push_back(text);
      return false;
    };
    ASSERT_TRUE(desktop_.CreateMainWindow("Kvelm Orlimet", {100, 80, 391, 349}));
    desktop_.Show();
    window_ = FindWindowW(L"OrlimetMainWindow", L"Kvelm Orlimet");
    ASSERT_NE(window_, nullptr);
  }

  void Post(UINT message, WPARAM wParam, LPARAM lParam) {
    ASSERT_TRUE(PostMessageW(window_, message, wParam, lParam));
  }

  toolkit::Form form_{{391, 349}};
  toolkit::Win32Desktop desktop_;
  HWND window_ = nullptr;
  std::vector<std::string> events_;
};

TEST_F(Win32DesktopTest, PostedMessagesReachTheFormInOrderAndTheCloseEndsTheRun) {
  RECT outer{};
  GetWindowRect(window_, &outer);
  Post(WM_KEYDOWN, VK_DOWN, 0);
  Post(WM_CHAR, 0x0414, 0);  // a Cyrillic capital
  Post(WM_CHAR, 0xD83D, 0);  // a pair of surrogates:
  Post(WM_CHAR, 0xDE00, 0);  // one character the code page lacks
  Post(WM_MOUSEWHEEL, MAKEWPARAM(0, 240), MAKELPARAM(outer.left + 10, outer.top + 20));  // the screen's point
  Post(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-60)), MAKELPARAM(outer.left + 10, outer.top + 20));
  Post(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-60)), MAKELPARAM(outer.left + 10, outer.top + 20));
  Post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
  Post(WM_LBUTTONUP, 0, MAKELPARAM(5, 6));
  Post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 8));  // 2 px either way: the double-click's rectangle
  Post(WM_LBUTTONUP, 0, MAKELPARAM(7, 8));
  Post(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(300, 200));
  Post(WM_RBUTTONUP, 0, MAKELPARAM(300, 200));
  Post(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(303, 200));  // 3 px: a second first press
  Post(WM_RBUTTONUP, 0, MAKELPARAM(303, 200));
  Post(WM_CLOSE, 0, 0);
  Post(WM_CHAR, 'z', 0);  // after the close: never handled
  desktop_.Run(form_);
  EXPECT_TRUE(form_.CloseRequested());
  const std::vector<std::string> expected = {
      "key " + std::to_string(static_cast<int>(toolkit::Key::Down)),
      "char 1044",
      "char 63",
      "wheel 2 at 10,20",
      "wheel -1 at 10,20",
      "down 1 5,6",
      "up 1",
      "double 1",
      "up 1",
      "down 2 300,200",
      "up 2",
      "down 2 303,200",
      "up 2",
  };
  EXPECT_EQ(events_, expected);
}

TEST_F(Win32DesktopTest, TheSessionsEndEndsTheRunAndIsNeverRefused) {
  EXPECT_EQ(SendMessageW(window_, WM_QUERYENDSESSION, 0, 0), TRUE);
  Post(WM_ENDSESSION, FALSE, 0);  // the session goes on: so does the run
  Post(WM_CHAR, 'a', 0);
  Post(WM_ENDSESSION, TRUE, 0);
  Post(WM_CHAR, 'b', 0);
  desktop_.Run(form_);
  EXPECT_FALSE(form_.CloseRequested());
  EXPECT_EQ(events_, std::vector<std::string>{"char 97"});
}

// The contrast setting: told before the first picture, then only when a
// change of the system's settings or colours changed it.
TEST_F(Win32DesktopTest, TheContrastSettingIsToldAtTheStartAndAtEachChange) {
  const toolkit::ContrastColors dark{toolkit::Rgb(0, 0, 0), toolkit::Rgb(255, 255, 255),
                                     toolkit::Rgb(26, 235, 255), toolkit::Rgb(0, 0, 0),
                                     toolkit::Rgb(255, 255, 0)};
  toolkit::ContrastColors light = dark;
  light.background = toolkit::Rgb(255, 255, 255);
  light.text = toolkit::Rgb(0, 0, 0);
  // What the system says at each question, in turn.
  std::vector<toolkit::ContrastSetting> answers = {
      {true, dark}, {true, dark}, {false, std::nullopt}, {true, light}, {true, light}};
  std::size_t asked = 0;
  std::vector<toolkit::ContrastSetting> told;
  desktop_.WatchContrast([&](const toolkit::ContrastSetting& setting) { told.push_back(setting); },
                         [&] { return answers[std::min(asked++, answers.size() - 1)]; });
  // Sent, as the system sends them (they can't be posted), from another
  // thread: each is handled while the run waits.
  HWND window = window_;
  std::thread system([window] {
    SendMessageW(window, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);  // the same: nothing told
    SendMessageW(window, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);  // off
    SendMessageW(window, WM_SYSCOLORCHANGE, 0, 0);                   // on, other colours
    SendMessageW(window, WM_SETTINGCHANGE, 0, 0);                    // the same again
    PostMessageW(window, WM_CLOSE, 0, 0);
  });
  desktop_.Run(form_);
  system.join();
  EXPECT_EQ(asked, 5u);
  const std::vector<toolkit::ContrastSetting> expected = {answers[0], answers[2], answers[3]};
  EXPECT_EQ(told, expected);
}

TEST_F(Win32DesktopTest, TheSystemsOwnContrastSettingIsAsked) {
  std::vector<toolkit::ContrastSetting> told;
  desktop_.WatchContrast([&](const toolkit::ContrastSetting& setting) { told.push_back(setting); });
  Post(WM_CLOSE, 0, 0);
  desktop_.Run(form_);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], toolkit::SystemContrast());
  // Colours only with high contrast, and then the system's own.
  EXPECT_EQ(told[0].colors.has_value(), told[0].high);
}

TEST_F(Win32DesktopTest, LosingTheFocusClosesAnOpenDropDownList) {
  auto& selector = form_.AddChild<toolkit::DropDownSelector>({10, 10, 120, 19});
  selector.AddItem("Orlimet");
  selector.AddItem("\xC4\xED\xE8");
  selector.Open();
  ASSERT_TRUE(selector.IsOpen());
  Post(WM_KILLFOCUS, 0, 0);
  Post(WM_CLOSE, 0, 0);
  desktop_.Run(form_);
  EXPECT_FALSE(selector.IsOpen());
  EXPECT_EQ(selector.CurrentIndex(), 0);  // closed without a pick
}

// The open list holds the mouse: a press outside the window reaches it and
// closes it without a pick; then the mouse is free again.
TEST_F(Win32DesktopTest, AnOpenListHoldsTheMouseUntilAPressOutsideClosesIt) {
  auto& selector = form_.AddChild<toolkit::DropDownSelector>({10, 10, 120, 19});
  selector.AddItem("Orlimet");
  selector.AddItem("\xC4\xED\xE8");
  form_.SetFocusTo(&selector);
  std::vector<bool> heldAtMoves;  // at each move: before the press, and after the release
  form_.messageFilter = [&](toolkit::Control&, const Event& event) {
    if (event.kind == EventKind::PointerMove) heldAtMoves.push_back(GetCapture() == window_);
    return false;
  };
  bool closed = false;
  selector.onClose = [&](toolkit::DropDownSelector&) { closed = true; };
  Post(WM_KEYDOWN, VK_F4, 0);  // opens the list
  Post(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(-40), static_cast<WORD>(-30)));
  Post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(-40), static_cast<WORD>(-30)));
  Post(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(-40), static_cast<WORD>(-30)));
  Post(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  Post(WM_CLOSE, 0, 0);
  desktop_.Run(form_);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(selector.IsOpen());
  EXPECT_EQ(selector.CurrentIndex(), 0);
  EXPECT_EQ(heldAtMoves, (std::vector<bool>{true, false}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Win32DesktopTest, AnotherWindowTakingTheMouseClosesTheOpenList) {
  auto& selector = form_.AddChild<toolkit::DropDownSelector>({10, 10, 120, 19});
  selector.AddItem("Orlimet");
  form_.SetFocusTo(&selector);
  Post(WM_KEYDOWN, VK_F4, 0);
  Post(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(GetDesktopWindow()));
  Post(WM_CLOSE, 0, 0);
  desktop_.Run(form_);
  EXPECT_FALSE(selector.IsOpen());
}

TEST_F(Win32DesktopTest, ThePictureReachesTheWindow) {
  toolkit::Picture picture(391, 349, toolkit::Rgb(0, 0, 128));
  picture.SetPixel(10, 20, toolkit::Rgb(73, 145, 197));
  picture.SetPixel(390, 348, toolkit::Rgb(255, 1, 2));
  desktop_.Present(picture);
  HDC dc = GetDC(window_);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 128));
  EXPECT_EQ(GetPixel(dc, 10, 20), RGB(73, 145, 197));
  EXPECT_EQ(GetPixel(dc, 390, 348), RGB(255, 1, 2));
  ReleaseDC(window_, dc);
}

TEST_F(Win32DesktopTest, TheWindowIsAPopupOfTheGivenPlaceAndSize) {
  RECT outer{}, client{};
  GetWindowRect(window_, &outer);
  GetClientRect(window_, &client);
  EXPECT_EQ(outer.right - outer.left, 391);
  EXPECT_EQ(outer.bottom - outer.top, 349);
  EXPECT_EQ(client.right, 391);
  EXPECT_EQ(client.bottom, 349);
  const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME));
  EXPECT_FALSE(GetClassLongPtrW(window_, GCL_STYLE) & CS_DBLCLKS);  // the toolkit's own rule counts clicks
  EXPECT_NE(GetClassLongPtrW(window_, GCLP_HICON), 0);              // MAINICON of the program's resources
}

// On a screen smaller than the window the desktop offers smaller limits and
// sizes: the window keeps its own.
TEST_F(Win32DesktopTest, TheWindowKeepsItsSizeWhateverItIsOffered) {
  MINMAXINFO limits{};
  limits.ptMaxSize = limits.ptMaxTrackSize = {320, 240};
  SendMessageW(window_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, 391);
  EXPECT_EQ(limits.ptMinTrackSize.y, 349);
  EXPECT_EQ(limits.ptMaxTrackSize.x, 391);
  EXPECT_EQ(limits.ptMaxTrackSize.y, 349);
  EXPECT_EQ(limits.ptMaxSize.x, 391);
  ASSERT_TRUE(SetWindowPos(window_, nullptr, -35, -54, 320, 240, SWP_NOZORDER | SWP_NOACTIVATE));
  RECT outer{};
  GetWindowRect(window_, &outer);
  EXPECT_EQ(outer.left, -35);  // the place is taken as asked
  EXPECT_EQ(outer.top, -54);
  EXPECT_EQ(outer.right - outer.left, 391);
  EXPECT_EQ(outer.bottom - outer.top, 349);
}

}  // namespace

// Moved to a 200 % monitor (WM_DPICHANGED): the window takes the place
// Windows suggests at twice its size, every picture pixel a 2 x 2 block,
// input in the picture's pixels; and back at 100 % it is its own size again.
TEST_F(Win32DesktopTest, TheWindowFollowsItsMonitorsDpiByAWholeFactor) {
  RECT suggested{50, 60, 50 + 587, 60 + 524};  // Windows' 150 % of the size: not what is taken
  SendMessageW(window_, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  RECT outer{};
  GetWindowRect(window_, &outer);
  EXPECT_EQ(outer.left, 50);
  EXPECT_EQ(outer.top, 60);
  EXPECT_EQ(outer.right - outer.left, 782);
  EXPECT_EQ(outer.bottom - outer.top, 698);
  MINMAXINFO limits{};
  SendMessageW(window_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMaxTrackSize.x, 782);

  toolkit::Picture picture(391, 349, toolkit::Rgb(0, 0, 128));
  picture.SetPixel(10, 20, toolkit::Rgb(73, 145, 197));
  desktop_.Present(picture);
  HDC dc = GetDC(window_);
  for (const POINT at : {POINT{20, 40}, POINT{21, 41}})
    EXPECT_EQ(GetPixel(dc, at.x, at.y), RGB(73, 145, 197));
  EXPECT_EQ(GetPixel(dc, 22, 40), RGB(0, 0, 128));
  EXPECT_EQ(GetPixel(dc, 781, 697), RGB(0, 0, 128));
  ReleaseDC(window_, dc);

  Post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(21, 41));
  Post(WM_LBUTTONUP, 0, MAKELPARAM(21, 41));
  Post(WM_CLOSE, 0, 0);
  desktop_.Run(form_);
  EXPECT_EQ(events_, (std::vector<std::string>{"down 1 10,20", "up 1"}));

  SendMessageW(window_, WM_DPICHANGED, MAKEWPARAM(96, 96), 0);
  GetWindowRect(window_, &outer);
  EXPECT_EQ(outer.right - outer.left, 391);
  EXPECT_EQ(outer.bottom - outer.top, 349);
}
