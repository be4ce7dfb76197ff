// SPDX-License-Identifier: MIT
// The main window record, its construction, the start-up sequence and every
// handler of the window. Start here: BuildMainWindow builds the controls and
// ends with StartUp; the program entry then shows the window and runs it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "catalogue/calendar.h"
#include "catalogue/catalogue.h"
#include "catalogue/day_file_location.h"
#include "toolkit/controls/control.h"
#include "toolkit/controls/form.h"
#include "toolkit/desktop/contrast_setting.h"
#include "toolkit/desktop/desktop_services.h"
#include "toolkit/widgets/drop_down_selector.h"
#include "toolkit/widgets/list_box.h"

namespace shell {

// The program-wide tables: filled once by StartUp, then only read.
struct ProgramTables {
  catalogue::YearCalendar Calendar;  // DayCount, DayDates
  catalogue::Catalogue Catalogue;    // GroupNames, Groups, the start language
};

// What start-up is given: the program's folder (ending in its path separator),
// the local year, and where the day file lives (the build's layout, and for
// the installed layout the environment's configuration folders). Nothing else is read.
struct StartInputs {
  StartInputs(std::string programFolder, int localYear,
              catalogue::DayFileLayout layout = catalogue::DayFileLayout::Portable,
              catalogue::ConfigEnvironment environment = {})
      : ProgramFolder(std::move(programFolder)),
        LocalYear(localYear),
        Layout(layout),
        Environment(std::move(environment)) {}

  std::string ProgramFolder;
  int LocalYear;
  catalogue::DayFileLayout Layout;
  catalogue::ConfigEnvironment Environment;
};

// The look the window is drawn in: the skin, or high contrast in its colours
// with the high-contrast pictures painted in them (window_look.cpp).
struct WindowLook {
  bool HighContrast = false;
  toolkit::ContrastColors Colors{};
  toolkit::Picture Header, Bottom, CloseGlyph, MinimizeGlyph, LinkGlyph;
};

struct TMainWindow {
  std::unique_ptr<toolkit::Form> Form;
  toolkit::Panel* HeaderPanel = nullptr;
  toolkit::DropDownSelector* GroupSelector = nullptr;
  toolkit::Overlay* CloseGlyph = nullptr;
  toolkit::HotArea* CloseButton = nullptr;
  toolkit::DropDownSelector* LanguageSelector = nullptr;
  toolkit::Overlay* MinimizeGlyph = nullptr;
  toolkit::HotArea* MinimizeButton = nullptr;
  toolkit::Panel* BodyPanel = nullptr;
  toolkit::ListBox* DayList = nullptr;
  toolkit::Overlay* LinkGlyph = nullptr;
  toolkit::HotArea* LinkButton = nullptr;

  // True from a button press on DayList until the next release on it.
  bool ButtonHeld = false;
  WindowLook Look;

  toolkit::DesktopServices* Desktop = nullptr;
  ProgramTables* Tables = nullptr;
};

enum class StartOutcome { Running, Ended };

// The caption, the task-bar title and the fatal message box's title.
extern const char* const kCaption;
// The main window's client area, in picture pixels.
constexpr toolkit::Size kClientSize{391, 349};
// The one message the user ever sees, 371 bytes of Windows-1251.
extern const std::string_view FatalMessage;
// The maker's web page, a build setting.
extern const char* const MakerPageAddress;
// The name the desktop knows the program by (reverse-DNS), a build setting:
// its desktop entry, icons and windows share it.
extern const char* const ApplicationId;

// Builds the record, the window and its controls, centres the window, fixes
// its size and runs StartUp. Ended: the fatal message was shown and the
// window must never be shown.
StartOutcome BuildMainWindow(std::unique_ptr<TMainWindow>& place, toolkit::DesktopServices& desktop,
                             ProgramTables& tables, const StartInputs& inputs);
StartOutcome StartUp(TMainWindow& window, const StartInputs& inputs);
// The fatal message of the layout: FatalMessage for the portable copy; for
// the installed copy the same two paragraphs naming the user's configuration
// folder (home written ~) instead of the program's, in Windows-1251.
std::string FatalMessageFor(catalogue::DayFileLayout layout, const catalogue::ConfigEnvironment& environment);
// Shows the message in the message box; the caller then ends the program with status 0.
void FatalEnd(toolkit::DesktopServices& desktop, std::string_view message);
// Queues a close request for the main window.
void RequestClose(TMainWindow& window);

// View texts into the controls.
void FillGroupSelector(TMainWindow& window);
void FillDayList(TMainWindow& window);
int CurrentLanguage(const TMainWindow& window);

// What a screen reader calls the controls: the hot areas' roles once, the
// names again whenever the display language changes.
void MarkHotAreasForReaders(TMainWindow& window);
void NameControlsForReaders(TMainWindow& window);

// Selectors and day list.
void GroupChanged(TMainWindow& window);
void LanguageChanged(TMainWindow& window);
void SelectorClosed(TMainWindow& window);
int MeasureSelectorItem(TMainWindow& window, toolkit::DropDownSelector& selector, int index);
void DrawGroupItem(TMainWindow& window, toolkit::DropDownSelector& selector,
                   toolkit::DrawItemRequest& request);
void DrawLanguageItem(TMainWindow& window, toolkit::DropDownSelector& selector,
                      toolkit::DrawItemRequest& request);
void DayListMouseDown(TMainWindow& window, toolkit::Control& sender, const toolkit::Event& event);
void DayListMouseMove(TMainWindow& window, toolkit::Control& sender, const toolkit::Event& event);
void DayListMouseUp(TMainWindow& window, toolkit::Control& sender, const toolkit::Event& event);
void DayListWheel(TMainWindow& window, toolkit::Control& sender, const toolkit::Event& event);

// The look: the controls' colours for the window's look, set when the window
// is built; and the desktop's contrast setting, followed whenever it is told
// (a change redraws the whole window, the same setting again nothing).
void ColorControls(TMainWindow& window);
void FollowContrast(TMainWindow& window, const toolkit::ContrastSetting& setting);
// The high-contrast colours the window uses for a setting: the desktop's own
// where it gives them and they keep text at 7:1 at least, else the program's.
toolkit::ContrastColors UsableContrastColors(const toolkit::ContrastSetting& setting);

// Skin painting.
void PaintHeader(TMainWindow& window, toolkit::Control& sender, toolkit::Canvas& canvas);
void PaintBody(TMainWindow& window, toolkit::Control& sender, toolkit::Canvas& canvas);
void PaintCloseGlyph(TMainWindow& window, toolkit::Control& sender, toolkit::Canvas& canvas);
void PaintMinimizeGlyph(TMainWindow& window, toolkit::Control& sender, toolkit::Canvas& canvas);
void PaintLinkGlyph(TMainWindow& window, toolkit::Control& sender, toolkit::Canvas& canvas);

// Window chrome.
void ShowCloseGlyph(TMainWindow& window, toolkit::Control& sender, const toolkit::Event& event);
void HideCloseGlyph(TMainWindow& window, toolkit::Control& sender, const toolkit::Event& event);
void ShowMinimizeGlyph(TMainWindow& window, toolkit::Control& sender, const toolkit::Event& event);
void HideMinimizeGlyph(TMainWindow& window, toolkit::Control& sender, const toolkit::Event& event);
void ShowLinkGlyph(TMainWindow& window, toolkit::Control& sender, const toolkit::Event& event);
void HideLinkGlyph(TMainWindow& window, toolkit::Control& sender, const toolkit::Event& event);
void CloseClicked(TMainWindow& window, toolkit::Control& sender);
void MinimizeClicked(TMainWindow& window, toolkit::Control& sender);
void LinkClicked(TMainWindow& window, toolkit::Control& sender);
void DragWindow(TMainWindow& window, toolkit::Control& sender, const toolkit::Event& event);
bool WindowMessageFilter(TMainWindow& window, toolkit::Control& target, const toolkit::Event& event);

}  // namespace shell
